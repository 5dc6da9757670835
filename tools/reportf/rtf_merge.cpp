#include "reportf/rtf_merge.h"

#include "core/storage/errors.h"
#include "core/text/rtf_text.h"

#include <QRegularExpression>

namespace reportf {
namespace {

const QString kRowBegin = QStringLiteral("<<#ROW>>");
const QString kRowEnd = QStringLiteral("<<#END>>");

// The template is handled as Latin-1, so every byte stays as it is; placeholders and escaped values
// are ASCII.
QString fill(QStringView part, const Fields& header, const Fields* record)
{
    static const QRegularExpression placeholder(QStringLiteral("<<([A-Za-z0-9_]+)>>"));
    QString out;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(part)) {
        out += part.mid(done, match.capturedStart() - done);
        const QString key = match.captured(1);
        const QString value = record && record->contains(key) ? record->value(key) : header.value(key);
        out += QString::fromLatin1(rtf::rtfText(value));
        done = match.capturedEnd();
    }
    out += part.mid(done);
    return out;
}

// Group depth at the end of the text, counted from 0; escaped braces do not count.
int depthChange(QStringView text)
{
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\'))
            ++i;
        else if (text[i] == QLatin1Char('{'))
            ++depth;
        else if (text[i] == QLatin1Char('}'))
            --depth;
    }
    return depth;
}

struct Part {
    qsizetype begin;  // first character repeated
    qsizetype end;    // past the last
};

// The part to repeat for the markers at begin and end, grown to whole table rows when the start
// marker stands in a row.
Part repeatedPart(const QString& source, qsizetype done, qsizetype begin, qsizetype end)
{
    static const QRegularExpression rowStart(QStringLiteral(R"(\\trowd(?![a-z]))"));
    static const QRegularExpression rowEnd(QStringLiteral(R"(\\row(?![a-z]))"));

    Part part{begin, end + kRowEnd.size()};
    const qsizetype trowd = source.lastIndexOf(rowStart, begin);
    if (trowd >= done) {
        const qsizetype closed = source.indexOf(rowEnd, trowd);
        if (closed < 0 || closed > begin) {
            const qsizetype row = source.indexOf(rowEnd, part.end);
            if (row < 0)
                throw AppError(QStringLiteral("В шаблоне отчёта не закончена повторяемая строка таблицы"));
            part = {trowd, row + 4};
        }
    }
    // A word processor may close the row inside a group of its own: take the group whole.
    int depth = depthChange(QStringView(source).mid(part.begin, part.end - part.begin));
    while (depth > 0 && part.end < source.size()) {
        const QChar ch = source[part.end++];
        if (ch == QLatin1Char('\\'))
            ++part.end;
        else if (ch == QLatin1Char('{'))
            ++depth;
        else if (ch == QLatin1Char('}'))
            --depth;
    }
    if (depth != 0)
        throw AppError(QStringLiteral("Повторяемая часть шаблона отчёта разрывает группы RTF"));
    return part;
}

QString withoutMarkers(QStringView text)
{
    return text.toString().remove(kRowBegin).remove(kRowEnd);
}

}  // namespace

QByteArray mergeTemplate(const QByteArray& rtf, const ReportData& data)
{
    const QString source = QString::fromLatin1(rtf);
    QString out;
    qsizetype done = 0;
    for (;;) {
        const qsizetype begin = source.indexOf(kRowBegin, done);
        if (begin < 0)
            break;
        const qsizetype end = source.indexOf(kRowEnd, begin + kRowBegin.size());
        if (end < 0)
            throw AppError(QStringLiteral("В шаблоне отчёта нет конца повторяемой части %1").arg(kRowEnd));
        const Part part = repeatedPart(source, done, begin, end);
        out += fill(QStringView(source).mid(done, part.begin - done), data.header, nullptr);
        const QString repeated = withoutMarkers(QStringView(source).mid(part.begin, part.end - part.begin));
        for (const Fields& record : data.records)
            out += fill(repeated, data.header, &record);
        done = part.end;
    }
    out += fill(QStringView(source).mid(done), data.header, nullptr);
    return out.toLatin1();
}

}  // namespace reportf
