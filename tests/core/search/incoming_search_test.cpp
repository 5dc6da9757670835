/*
 * Checks how IncomingSearch turns what is typed into conditions and how those conditions judge one
 * sample card. Each text field is matched anywhere in the stored cp1251 bytes, with case folded.
 * The ordinal range, the control state and two date ranges are checked at their ends. Every
 * condition must hold for a card to be found. The same conditions then drive recordsearch's
 * forward, backward and all-at-once passes over a byte array of cards. Last, TextCondition is
 * tested alone, including a seeded random comparison with a plain lowered search.
 */
#include "core/search/incoming_search.h"

#include "core/text/cp1251.h"
#include "core/text/date_value.h"
#include "core/storage/record_bytes.h"
#include "core/search/record_search.h"

#include "damaged_dates.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// Turns an ISO date-time into the stored date value through datevalue::fromDateTime; the range
// cases below write whole days as 00:00:00 .. 23:59:59 with it.
double at(const char* iso) { return datevalue::fromDateTime(QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate)); }

AnketaRec sampleCard()
{
    AnketaRec r;
    // Zeroing every byte first leaves each field not set below at zero, padding included.
    std::memset(&r, 0, sizeof r);
    // The ordinal cases expect 7 for this card: GurN is 7 and the index passed to matches is 6.
    r.GurN = 7;
    // Control day 10.03 at 15:30, so a range ending at 23:59:59 that day holds it and one ending
    // the day before does not.
    r.KontrolDate = at("2024-03-10T15:30:00");
    r.NashaWxodDat = at("2024-03-01T09:00:00");
    // With Kontrol 1, only a kontrol condition of 1 or any finds the card.
    r.Kontrol = 1;
    r.Rezultat.set(QStringLiteral("В работе"));
    r.KomuPor.set(QStringLiteral("Петров П.П."));
    r.Otdel.set(QStringLiteral("Канцелярия"));
    // Holds a capital Ё and a small ё, so a typed Ё or ё must match either case while е must not.
    r.FIOAvtor.set(QStringLiteral("Ёлкин Семён"));
    // Mixes small Latin letters into Cyrillic text, so folding must cover both alphabets.
    r.NeNashIshNom.set(QStringLiteral("исх-12ab/7"));
    r.Fabula.set(QStringLiteral("О поставке оборудования в третьем квартале"));
    r.NazwDok.set(QStringLiteral("Письмо-запрос"));
    r.NashWxodNom.set(QStringLiteral("Вх-305"));
    r.NashIshNom.set(QStringLiteral("Исх-88"));
    r.zGorod.set(QStringLiteral("Санкт-Петербург"));
    return r;
}

// Conditions under which the sample card is found: what the window sets at activation, widened.
IncomingSearch everything()
{
    // Sets ordinals 1..1000 and both date ranges from NulDate to the end of 2030, so the sample
    // card passes every range. The text fields keep their defaults, which the "no condition" case
    // shows impose nothing.
    IncomingSearch s;
    s.naSE = 1;
    s.koSE = 1000;
    s.naDat = NulDate;
    s.koDat = at("2030-12-31T23:59:59");
    s.swhodData = NulDate;
    s.poWhodData = at("2030-12-31T23:59:59");
    return s;
}

}  // namespace

// Each case starts from everything() and changes only what its setter does; found says whether the
// sample card must match.
TEST(IncomingSearch, EachConditionAloneAndCombined)
{
    struct Case {
        const char* what;
        std::function<void(IncomingSearch&)> set;
        bool found;
    };
    // Builds a setter that writes the typed UTF-8 text into one QString member through a pointer
    // to member.
    const auto text = [](QString IncomingSearch::*field, const char* typed) {
        return [field, typed](IncomingSearch& s) { s.*field = QString::fromUtf8(typed); };
    };
    // For example, "ЛЯР" is found inside "Канцелярия" whatever the case. Blanks around typed text
    // are dropped, and text of blanks alone imposes nothing. Text with a character cp1251 cannot
    // hold, or longer than the field, finds nothing. A start ordinal above the end finds nothing.
    const Case cases[] = {
        {"no condition", [](IncomingSearch&) {}, true},
        {"Rezultat", text(&IncomingSearch::rezultat, "РАБОТ"), true},
        {"Rezultat, other text", text(&IncomingSearch::rezultat, "Исполнено"), false},
        {"KomuPor", text(&IncomingSearch::komuPor, "петров"), true},
        {"KomuPor, other", text(&IncomingSearch::komuPor, "Сидоров"), false},
        {"Otdel", text(&IncomingSearch::otdel, "ЛЯР"), true},
        {"Otdel, other", text(&IncomingSearch::otdel, "бухгалтерия"), false},
        {"FIOAvtor, capital Ё", text(&IncomingSearch::zayavitel, "ЁЛКИН"), true},
        {"FIOAvtor, small ё in the middle", text(&IncomingSearch::zayavitel, "семЁн"), true},
        {"FIOAvtor, е is not ё", text(&IncomingSearch::zayavitel, "елкин"), false},
        {"NeNashIshNom, capital Latin and Cyrillic", text(&IncomingSearch::ishNomZayv, "ИСХ-12AB"), true},
        {"NeNashIshNom, other", text(&IncomingSearch::ishNomZayv, "12ab/8"), false},
        {"Fabula, a word inside", text(&IncomingSearch::klSlovo, "  ОБОРУДОВАНИЯ  "), true},
        {"Fabula, other", text(&IncomingSearch::klSlovo, "ремонт"), false},
        {"NazwDok", text(&IncomingSearch::slNazv, "запрос"), true},
        {"NazwDok, other", text(&IncomingSearch::slNazv, "приказ"), false},
        {"NashWxodNom", text(&IncomingSearch::whNash, "вх-3"), true},
        {"NashWxodNom, other", text(&IncomingSearch::whNash, "вх-4"), false},
        {"NashIshNom", text(&IncomingSearch::ishNash, "88"), true},
        {"NashIshNom, other", text(&IncomingSearch::ishNash, "89"), false},
        {"zGorod", text(&IncomingSearch::gorod, "ПЕТЕРБ"), true},
        {"zGorod, other", text(&IncomingSearch::gorod, "Москва"), false},
        {"blanks only impose nothing", text(&IncomingSearch::klSlovo, "   "), true},
        {"a character no card can hold", text(&IncomingSearch::klSlovo, "квартал\u4e00"), false},
        {"text longer than the field", text(&IncomingSearch::ishNash, "Исх-88 и ещё что-то длинное"), false},
        {"ordinal 7 in 7..7", [](IncomingSearch& s) { s.naSE = 7; s.koSE = 7; }, true},
        {"ordinal 7 in 8..10", [](IncomingSearch& s) { s.naSE = 8; s.koSE = 10; }, false},
        {"5..3 finds nothing", [](IncomingSearch& s) { s.naSE = 5; s.koSE = 3; }, false},
        {"Kontrol 1", [](IncomingSearch& s) { s.kontrol = 1; }, true},
        {"Kontrol 0", [](IncomingSearch& s) { s.kontrol = 0; }, false},
        {"Kontrol 2", [](IncomingSearch& s) { s.kontrol = 2; }, false},
        {"control range ends on the control day at 23:59:59",
         [](IncomingSearch& s) { s.koDat = at("2024-03-10T23:59:59"); }, true},
        {"control range ends the day before",
         [](IncomingSearch& s) { s.koDat = at("2024-03-09T23:59:59"); }, false},
        {"control range starts on the control day at 00:00",
         [](IncomingSearch& s) { s.naDat = at("2024-03-10T00:00:00"); }, true},
        {"control range starts the day after",
         [](IncomingSearch& s) { s.naDat = at("2024-03-11T00:00:00"); }, false},
        {"incoming range ends on the day",
         [](IncomingSearch& s) { s.poWhodData = at("2024-03-01T23:59:59"); }, true},
        {"incoming range ends the day before",
         [](IncomingSearch& s) { s.poWhodData = at("2024-02-29T23:59:59"); }, false},
        {"incoming range starts the day after",
         [](IncomingSearch& s) { s.swhodData = at("2024-03-02T00:00:00"); }, false},
        {"three texts and a range, all met",
         [](IncomingSearch& s) {
             // Found because "квартале" stands in Fabula, with case folded.
             s.klSlovo = QStringLiteral("Квартале");
             s.komuPor = QStringLiteral("ПЕТРОВ");
             s.gorod = QStringLiteral("санкт");
             s.kontrol = 1;
             s.koDat = at("2024-03-10T23:59:59");
         },
         true},
        {"three texts, one not met",
         [](IncomingSearch& s) {
             s.klSlovo = QStringLiteral("Квартале");
             s.komuPor = QStringLiteral("ПЕТРОВ");
             // Only the city fails here, and that alone fails the card: the conditions are joined
             // by AND.
             s.gorod = QStringLiteral("Москва");
         },
         false},
    };
    const AnketaRec card = sampleCard();
    for (const Case& c : cases) {
        IncomingSearch s = everything();
        c.set(s);
        // The card is judged at index 6.
        EXPECT_EQ(s.conditions().matches(card, 6), c.found) << c.what;
    }
}

TEST(IncomingSearch, ControlStateOfACardWithoutOne)
{
    AnketaRec card = sampleCard();
    // A Kontrol of -1 matches none of 0, 1 or 2, so only AnyKontrol finds such a card.
    card.Kontrol = -1;
    for (int kontrol : {0, 1, 2, IncomingSearch::AnyKontrol}) {
        IncomingSearch s = everything();
        s.kontrol = kontrol;
        EXPECT_EQ(s.conditions().matches(card, 0), kontrol == IncomingSearch::AnyKontrol) << kontrol;
    }
}

TEST(IncomingSearch, TimeOfDayAtTheEndsOfTheRanges)
{
    // Control dates around a whole-day range 10.03 .. 12.03.
    IncomingSearch s = everything();
    s.naDat = at("2024-03-10T00:00:00");
    s.koDat = at("2024-03-12T23:59:59");
    // The conditions are built once and reused for every card in the loop.
    const auto conditions = s.conditions();
    // The range is 10.03 00:00:00 to 12.03 23:59:59. So 23:59 the day before and 00:00 on the 13th
    // fall outside, and both ends are inside.
    const struct {
        const char* kontrolDate;
        bool found;
    } cases[] = {
        {"2024-03-09T23:59:00", false},
        {"2024-03-10T00:00:00", true},
        {"2024-03-12T23:59:00", true},
        {"2024-03-12T23:59:59", true},
        {"2024-03-13T00:00:00", false},
    };
    for (const auto& c : cases) {
        AnketaRec card = sampleCard();
        card.KontrolDate = at(c.kontrolDate);
        EXPECT_EQ(conditions.matches(card, 0), c.found) << c.kontrolDate;
    }
}

TEST(IncomingSearch, ADamagedDateMatchesNoRange)
{
    const auto conditions = everything().conditions();
    // Even the widest ranges from everything() must reject each damaged value, in either date
    // field.
    for (const double x : damagedDates()) {
        for (double AnketaRec::*field : {&AnketaRec::KontrolDate, &AnketaRec::NashaWxodDat}) {
            AnketaRec card = sampleCard();
            card.*field = x;
            EXPECT_FALSE(conditions.matches(card, 0)) << x;
        }
    }
}

// Cards at indices 9, 19, ..., 149 hold the word. Ordinals 95..150 leave only 99, 109, 119, 129,
// 139 and 149, six cards in all.
TEST(RecordSearch, StepsAndAllAtOnceOverMoreThanNinetyNineCards)
{
    // 150 cards; every tenth has the word in its contents.
    QByteArray file;
    for (int i = 0; i < 150; ++i) {
        AnketaRec card = sampleCard();
        card.GurN = i + 1;
        card.Fabula.set(i % 10 == 9 ? QStringLiteral("Срочно: отчёт") : QStringLiteral("Отчёт"));
        file += recordbytes::of(card);
    }
    IncomingSearch s = everything();
    s.klSlovo = QStringLiteral("СРОЧНО");
    s.naSE = 95;
    s.koSE = 150;
    const auto c = s.conditions();

    // Index 89 holds the word too, but it has ordinal 90, below 95, so the first card found is 99.
    EXPECT_EQ(recordsearch::forward(file, 0, c), 99);     // ordinal 100
    EXPECT_EQ(recordsearch::forward(file, 100, c), 109);
    EXPECT_EQ(recordsearch::forward(file, 150, c), -1);
    // The start index itself is checked: 149 matches and is returned.
    EXPECT_EQ(recordsearch::backward(file, 149, c), 149);
    // From 148 the backward pass skips 140..148 and stops at 139.
    EXPECT_EQ(recordsearch::backward(file, 148, c), 139);
    EXPECT_EQ(recordsearch::backward(file, 98, c), -1);    // ordinals below 95 are outside
    EXPECT_EQ(recordsearch::backward(file, 500, c), 149);  // a start past the end starts at the last card

    // All matching indices, ascending.
    const std::vector<int> all = recordsearch::indices(file, c);
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all.front(), 99);
    EXPECT_EQ(all.back(), 149);
    // An empty byte array holds no card, so nothing is found.
    EXPECT_TRUE(recordsearch::indices(QByteArray(), c).empty());
}

TEST(TextCondition, FindsTheTextAnywhereInTheStoredField)
{
    const struct {
        const char* typed;
        QString stored;
        bool holds;
    } cases[] = {
        {"отч", QStringLiteral("Отчёт за период"), true},        // at the start, another case
        {"ПЕРИОД", QStringLiteral("Отчёт за период"), true},     // at the very end
        {"за п", QStringLiteral("Отчёт за период"), true},       // in the middle, a space in it
        {"аав", QStringLiteral("аааав"), true},                  // after a start that failed
        {"аав", QStringLiteral("аааба"), false},
        {"периоды", QStringLiteral("период"), false},            // longer than the field
        {"период", QStringLiteral("период"), true},              // the whole field
        {"дк", QStringLiteral("период"), false},                 // its last byte past the field
        {"x", QString(255, QLatin1Char('a')) + QLatin1Char('x'), false},  // past the longest field
        {"ax", QString(254, QLatin1Char('a')) + QLatin1Char('x'), true},
    };
    // The last two cases place a text right after a run of 'a's. "ax" ends at byte 255 and is
    // found. The x after 255 'a's stands at byte 256 and is not, so only the first 255 bytes are
    // searched.
    for (const auto& c : cases) {
        const QByteArray bytes = cp1251::encode(c.stored);
        // holdsFor takes the raw cp1251 bytes and their length, not a QString.
        EXPECT_EQ(TextCondition(QString::fromUtf8(c.typed)).holdsFor(bytes.constData(), int(bytes.size())), c.holds)
            << c.typed << " in " << c.stored.toStdString();
    }
}

// Fields are passed over eight bytes at a time: the answer agrees with lowering the whole field
// and looking for the text in it, wherever the text stands against those eight-byte steps.
TEST(TextCondition, AgreesWithAPlainSearchOfTheLoweredField)
{
    // Mixes Cyrillic of both cases, ё/Ё, Latin, a blank, a digit and a dot, so folding and
    // trimming both come into play.
    const QString alphabet = QStringLiteral("аАбБвВ 1.ёЁzZ");
    // A fixed seed makes every run draw the same 3000 cases.
    std::uint32_t seed = 12345;
    const auto next = [&seed](int below) {
        // A linear congruential step; the bits from 16 up, taken modulo `below`, give the drawn
        // value.
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % std::uint32_t(below));
    };
    const auto text = [&](int length) {
        QString t;
        for (int i = 0; i < length; ++i)
            t += alphabet[next(int(alphabet.size()))];
        return t;
    };
    // The expected answer folds each byte with TextCondition::lower itself, so this test checks
    // the search and not the folding.
    const auto lowered = [](const QByteArray& bytes) {
        std::string out;
        for (const char b : bytes)
            out.push_back(char(TextCondition::lower(static_cast<unsigned char>(b))));
        return out;
    };
    for (int round = 0; round < 3000; ++round) {
        // Typed text is 1..4 characters long. Text that is all blanks is skipped, since it imposes
        // nothing.
        const QString typed = text(1 + next(4));
        if (typed.trimmed().isEmpty())
            continue;
        // Stored fields are 0..39 characters long, so the text falls at every offset against the
        // eight-byte steps.
        const QByteArray stored = cp1251::encode(text(next(40)));
        // The needle is trimmed, as the condition trims what is typed.
        const QByteArray needle = cp1251::encode(typed.trimmed());
        const bool expected = lowered(stored).find(lowered(needle)) != std::string::npos;
        EXPECT_EQ(TextCondition(typed).holdsFor(stored.constData(), int(stored.size())), expected)
            << typed.toStdString() << " in " << cp1251::decode(stored).toStdString();
    }
}

TEST(TextCondition, EveryCapitalOfTheCodePageFindsItsSmallLetter)
{
    // Cp1251 capitals А..Я occupy 0xC0..0xDF, and each small letter lies 0x20 above its capital.
    // Each direction is checked with a one-byte field.
    for (int capital = 0xC0; capital <= 0xDF; ++capital) {
        const char small = static_cast<char>(capital + 0x20);
        const QString typed(cp1251::toUnicode(static_cast<unsigned char>(capital)));
        EXPECT_TRUE(TextCondition(typed).holdsFor(&small, 1)) << capital;
        const char stored = static_cast<char>(capital);
        EXPECT_TRUE(TextCondition(typed.toLower()).holdsFor(&stored, 1)) << capital;
    }
    const char yo = static_cast<char>(0xB8);  // ё
    EXPECT_TRUE(TextCondition(QStringLiteral("Ё")).holdsFor(&yo, 1));
    const char latin = 'q';
    EXPECT_TRUE(TextCondition(QStringLiteral("Q")).holdsFor(&latin, 1));
}
