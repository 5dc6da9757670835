#include "core/reports/report_fields.h"

#include "core/text/date_value.h"

#include <algorithm>

namespace otchet {

namespace {

constexpr int MaxPart = 80;

// Cuts `head` at the last blank among its first 80 characters; the blank ends the head and
// begins the tail, and both are trimmed. No blank there: nothing is cut.
void cutAtBlank(QString& head, QString& tail)
{
    for (int p = MaxPart; p >= 1; --p) {
        if (head.at(p - 1) == QLatin1Char(' ')) {
            tail = trimmed(head.mid(p - 1));
            head = trimmed(head.left(p));
            return;
        }
    }
}

}  // namespace

QString trimmed(const QString& s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && s.at(end - 1).unicode() <= 32)
        --end;
    return s.mid(begin, end - begin);
}

NameParts splitName(const QString& name)
{
    // Leading blanks would split the name before the surname.
    qsizetype begin = 0;
    while (begin < name.size() && name.at(begin).unicode() <= 32)
        ++begin;
    const QString n = name.mid(begin);
    const qsizetype blank = n.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {trimmed(n), std::nullopt};
    // The second part runs from the blank to the last character that is not blank.
    const qsizetype length = trimmed(n).size();
    return {n.left(blank + 1), n.mid(blank, std::max<qsizetype>(length - blank, 0))};
}

ContentsParts splitContents(const QString& contents)
{
    ContentsParts parts{trimmed(contents), {}, {}};
    if (parts.fabula.size() > MaxPart)
        cutAtBlank(parts.fabula, parts.fab1);
    if (parts.fab1.size() > MaxPart)
        cutAtBlank(parts.fab1, parts.fab2);
    return parts;
}

QString controlText(int kontrol)
{
    switch (kontrol) {
    case 0:
        return QStringLiteral("Снять");
    case 1:
        return QStringLiteral("Поставить");
    case 2:
        return QStringLiteral("К сведению");
    default:
        return {};
    }
}

std::optional<QString> deadlineNote(double kontrolDate, const QDate& today)
{
    if (datevalue::isEmpty(kontrolDate))
        return std::nullopt;
    const double d = datevalue::dayOf(kontrolDate);
    const double t = datevalue::fromDate(today);
    if (t > d)
        return QStringLiteral("Прошла");
    if (t == d)
        return QStringLiteral("Сегодня");
    if (t + 1 == d)
        return QStringLiteral("Завтра");
    return QStringLiteral("Грядущее");
}

}  // namespace otchet
