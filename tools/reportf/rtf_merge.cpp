#include "reportf/rtf_merge.h"

#include "core/storage/errors.h"
#include "core/text/rtf_text.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace reportf {
namespace {

const QString kRowBegin = QStringLiteral("<<#ROW>>");
const QString kRowEnd = QStringLiteral("<<#END>>");
constexpr qsizetype kRowWordSize = 4;  // "\row"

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

bool isLetter(QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); }

// What the merge needs to know of a template, found in one pass over it: the repeat markers in
// order (true for a start), where table rows start (\trowd) and end (\row).
struct Landmarks {
    std::vector<std::pair<qsizetype, bool>> markers;
    std::vector<qsizetype> rowStarts;
    std::vector<qsizetype> rowEnds;
};

Landmarks landmarks(QStringView source)
{
    if (source.isEmpty())
        throw AppError(QStringLiteral("он пуст"));
    qsizetype start = 0;
    while (start < source.size() && source[start].isSpace())
        ++start;
    if (!source.mid(start).startsWith(QLatin1String("{\\rtf")))
        throw AppError(QStringLiteral("это не документ RTF"));

    Landmarks found;
    int depth = 0;
    for (qsizetype i = start; i < source.size();) {
        const QChar c = source[i];
        if (c == QLatin1Char('\\')) {
            qsizetype end = i + 1;
            while (end < source.size() && isLetter(source[end]))
                ++end;
            const QStringView word = source.mid(i + 1, end - i - 1);
            if (word == QLatin1String("trowd"))
                found.rowStarts.push_back(i);
            else if (word == QLatin1String("row"))
                found.rowEnds.push_back(i);
            i = word.isEmpty() ? i + 2 : end;  // a control symbol is the backslash and one character
        } else if (c == QLatin1Char('{')) {
            ++depth;
            ++i;
        } else if (c == QLatin1Char('}')) {
            if (--depth < 0)
                break;
            ++i;
        } else if (c == QLatin1Char('<') && source.mid(i).startsWith(kRowBegin)) {
            found.markers.emplace_back(i, true);
            i += kRowBegin.size();
        } else if (c == QLatin1Char('<') && source.mid(i).startsWith(kRowEnd)) {
            found.markers.emplace_back(i, false);
            i += kRowEnd.size();
        } else {
            ++i;
        }
    }
    if (depth != 0)
        throw AppError(QStringLiteral("его группы RTF не сходятся: документ RTF испорчен"));

    for (std::size_t k = 0; k < found.markers.size(); ++k) {
        const bool begins = found.markers[k].second;
        if (begins && k % 2 == 1)
            throw AppError(QStringLiteral("%1 стоит внутри другой повторяемой части").arg(kRowBegin));
        if (!begins && k % 2 == 0)
            throw AppError(QStringLiteral("%1 стоит без своего %2").arg(kRowEnd, kRowBegin));
    }
    if (found.markers.size() % 2 == 1)
        throw AppError(QStringLiteral("нет конца повторяемой части %1").arg(kRowEnd));
    return found;
}

// The first position of the list at or after from, or -1.
qsizetype firstFrom(const std::vector<qsizetype>& positions, qsizetype from)
{
    const auto it = std::lower_bound(positions.begin(), positions.end(), from);
    return it == positions.end() ? -1 : *it;
}

// The last position of the list before the given one, or -1.
qsizetype lastBefore(const std::vector<qsizetype>& positions, qsizetype before)
{
    const auto it = std::lower_bound(positions.begin(), positions.end(), before);
    return it == positions.begin() ? -1 : *(it - 1);
}

struct Part {
    qsizetype begin;  // first character repeated
    qsizetype end;    // past the last
};

// The part to repeat for the markers at begin and end, grown to whole table rows when the start
// marker stands in a row.
Part repeatedPart(const QString& source, const Landmarks& marks, qsizetype done, qsizetype begin, qsizetype end)
{
    Part part{begin, end + kRowEnd.size()};
    const qsizetype trowd = lastBefore(marks.rowStarts, begin);
    if (trowd >= done) {
        const qsizetype closed = firstFrom(marks.rowEnds, trowd);
        if (closed < 0 || closed > begin) {
            const qsizetype row = firstFrom(marks.rowEnds, part.end);
            if (row < 0)
                throw AppError(QStringLiteral("повторяемая строка таблицы не закончена"));
            part = {trowd, row + kRowWordSize};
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
        throw AppError(QStringLiteral("повторяемая часть разрывает группы RTF"));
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
    const Landmarks marks = landmarks(source);
    QString out;
    qsizetype done = 0;
    for (std::size_t k = 0; k < marks.markers.size(); k += 2) {
        const qsizetype begin = marks.markers[k].first;
        if (begin < done)
            throw AppError(QStringLiteral("%1 стоит в строках таблицы другой повторяемой части").arg(kRowBegin));
        const Part part = repeatedPart(source, marks, done, begin, marks.markers[k + 1].first);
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
