#pragma once
// A report data file as the registry writes it (Windows-1251, CR LF):
//   "|0:key:value" lines  - fields of the whole report (a card, an envelope, a list's header)
//   "|1:key:value|1:..."  - one line of segments per record of a list
// The registry escapes nothing, so a value may run over line breaks: a line that starts with
// neither prefix continues the value before it.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace reportf {

using Fields = QHash<QString, QString>;  // key (case-sensitive) -> value, line breaks as "\n"

struct ReportData {
    Fields header;
    QList<Fields> records;
};

ReportData parseReportData(const QByteArray& windows1251);

}  // namespace reportf
