#include "reportf/report_data.h"

#include "core/text/cp1251.h"

#include <QStringList>

namespace reportf {
namespace {

const QString kLinePrefix = QStringLiteral("|0:");
const QString kSegmentPrefix = QStringLiteral("|1:");

// "key:value"; a text without a colon is a key with an empty value.
std::pair<QString, QString> splitField(QStringView field)
{
    const qsizetype colon = field.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return {field.toString(), {}};
    return {field.left(colon).toString(), field.mid(colon + 1).toString()};
}

class Reader {
public:
    void line(const QString& text)
    {
        if (text.startsWith(kLinePrefix)) {
            auto [key, value] = splitField(QStringView(text).mid(kLinePrefix.size()));
            data_.header.insert(key, value);
            target_ = Target::Header;
            lastKey_ = key;
        } else if (text.startsWith(kSegmentPrefix)) {
            data_.records.append(Fields());
            target_ = Target::Record;
            segments(QStringView(text).mid(kSegmentPrefix.size()));
        } else if (target_ == Target::Header) {
            QString& value = data_.header[lastKey_];
            value += QLatin1Char('\n');
            value += text;
        } else if (target_ == Target::Record) {
            // The rest of a broken value, possibly followed by the record's later segments.
            const qsizetype next = text.indexOf(kSegmentPrefix);
            QString& value = data_.records.last()[lastKey_];
            value += QLatin1Char('\n');
            value += next < 0 ? text : text.left(next);
            if (next >= 0)
                segments(QStringView(text).mid(next + kSegmentPrefix.size()));
        }
        // Text before the first key belongs to nothing and is dropped.
    }

    ReportData take() { return std::move(data_); }

private:
    enum class Target { None, Header, Record };

    // Segments of the current record, the first prefix already taken off.
    void segments(QStringView text)
    {
        for (QStringView segment : text.split(kSegmentPrefix)) {
            auto [key, value] = splitField(segment);
            data_.records.last().insert(key, value);
            lastKey_ = key;
        }
    }

    ReportData data_;
    Target target_ = Target::None;
    QString lastKey_;
};

}  // namespace

ReportData parseReportData(const QByteArray& windows1251)
{
    QString text = cp1251::decode(windows1251);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The empty lines that close a card or a list.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    Reader reader;
    for (const QString& line : lines)
        reader.line(line);
    return reader.take();
}

}  // namespace reportf
