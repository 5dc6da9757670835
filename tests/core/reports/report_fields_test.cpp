/*
 * Tests the helpers that turn card fields into report text. splitName cuts a name into a surname
 * part and an initials part. splitContents spreads contents over Fabula, Fab1 and Fab2, cutting at
 * blanks near 80 characters. controlText maps a control state to its text, and deadlineNote
 * compares a control date with a given day. The lines seen in the card and list tests follow these
 * same splits.
 */
#include "core/reports/report_fields.h"

#include "core/text/date_value.h"

#include "report_fixtures.h"

#include <gtest/gtest.h>

namespace {

using reportfixtures::day;

TEST(ReportFields, NameSplit)
{
    // io is nullopt when no "io:" line is wanted, and an empty string when the line is written
    // with no value.
    struct Case {
        QString name;
        QString familia;
        std::optional<QString> io;
    };
    // Outer blanks are dropped first, and the cut falls at the first blank after the surname. The
    // surname keeps that blank and the initials part starts with it. When only blanks follow the
    // surname, the initials part is an empty string, not nullopt.
    const Case cases[] = {
        {QStringLiteral("Иванов И.И."), QStringLiteral("Иванов "), QStringLiteral(" И.И.")},
        {QStringLiteral("   Иванов Иван Иванович  "), QStringLiteral("Иванов "), QStringLiteral(" Иван Иванович")},
        {QStringLiteral("Иванов"), QStringLiteral("Иванов"), std::nullopt},
        // Blanks only at the end: the surname keeps the first of them, "io:" is empty.
        {QStringLiteral("Иванов   "), QStringLiteral("Иванов "), QString()},
        {QStringLiteral("  Петров "), QStringLiteral("Петров "), QString()},
        {QStringLiteral("Петров И.И.   "), QStringLiteral("Петров "), QStringLiteral(" И.И.")},
        {QStringLiteral("   "), QString(), std::nullopt},
        {QStringLiteral("\tПетров\r\n"), QStringLiteral("Петров"), std::nullopt},
    };
    // The tab and CR LF are trimmed but leave no blank on the surname, so the last case gets
    // nullopt like a name without any blank.
    for (const Case& c : cases) {
        const otchet::NameParts parts = otchet::splitName(c.name);
        EXPECT_EQ(parts.familia, c.familia) << c.name.toStdString();
        EXPECT_EQ(parts.io, c.io) << c.name.toStdString();
    }
}

TEST(ReportFields, ContentsSplit)
{
    const QString a80 = QString(80, QChar(u'а'));
    const QString b79 = QString(79, QChar(u'б'));
    // This text is 200 characters whose only blank is at index 120, past the first 80. Nothing can
    // be cut, so it all stays in fabula.
    const QString noBlank200 = QString(120, QChar(u'в')) + QStringLiteral(" ") + QString(79, QChar(u'г'));
    struct Case {
        QString text;
        QString fabula, fab1, fab2;
    };
    // Text is trimmed first, and exactly 80 characters fit in fabula. Seventy-nine characters plus
    // " в" make 81, so the text is cut at the blank at index 79, and that blank is dropped from
    // both parts.
    const Case cases[] = {
        {QStringLiteral("  коротко \r\n"), QStringLiteral("коротко"), {}, {}},
        {a80, a80, {}, {}},
        {b79 + QStringLiteral(" в"), b79, QStringLiteral("в"), {}},
        {noBlank200, noBlank200, {}, {}},
        {reportfixtures::LongFabula,
         QStringLiteral("Жители дома просят провести проверку состояния кровли и устранить протечки в"),
         QStringLiteral("подъезде номер два, а также заменить входную дверь и отремонтировать почтовые"),
         QStringLiteral("ящики на первом этаже дома до зимы")},
        // The second part has no blank in its first 80 characters: it stays whole.
        {QStringLiteral("раз ") + QString(90, QChar(u'д')), QStringLiteral("раз"), QString(90, QChar(u'д')), {}},
        {QStringLiteral("Строка одна\r\nстрока два"), QStringLiteral("Строка одна\r\nстрока два"), {}, {}},
    };
    for (const Case& c : cases) {
        const otchet::ContentsParts parts = otchet::splitContents(c.text);
        EXPECT_EQ(parts.fabula, c.fabula) << c.text.toStdString();
        EXPECT_EQ(parts.fab1, c.fab1) << c.text.toStdString();
        EXPECT_EQ(parts.fab2, c.fab2) << c.text.toStdString();
    }
}

TEST(ReportFields, ControlText)
{
    // Only states 0, 1 and 2 have texts; -1, 3 and any other value give an empty string.
    EXPECT_EQ(otchet::controlText(0), QStringLiteral("Снять"));
    EXPECT_EQ(otchet::controlText(1), QStringLiteral("Поставить"));
    EXPECT_EQ(otchet::controlText(2), QStringLiteral("К сведению"));
    EXPECT_EQ(otchet::controlText(-1), QString());
    EXPECT_EQ(otchet::controlText(3), QString());
}

TEST(ReportFields, DeadlineNoteByDateParts)
{
    // The day is fixed, so each case's result depends only on the control date.
    const QDate today(2024, 3, 10);
    struct Case {
        double kontrolDate;
        std::optional<QString> note;
    };
    // Only the date part decides. The previous day late in its hours is still past, and the next
    // day at 0.75 is still tomorrow. NulDate with half a day added still counts as no date and
    // gives no note.
    const Case cases[] = {
        {NulDate, std::nullopt},
        {NulDate + 0.5, std::nullopt},
        {day(2024, 3, 9, 0.99), QStringLiteral("Прошла")},
        {day(2024, 3, 10), QStringLiteral("Сегодня")},
        {day(2024, 3, 10, 0.99), QStringLiteral("Сегодня")},
        {day(2024, 3, 11, 0.75), QStringLiteral("Завтра")},
        {day(2024, 3, 12), QStringLiteral("Грядущее")},
        {day(2025, 1, 1), QStringLiteral("Грядущее")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(otchet::deadlineNote(c.kontrolDate, today), c.note) << c.kontrolDate;
}

}  // namespace
