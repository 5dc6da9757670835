/*
 * Tests the letter placeholders, RTF filling and the mailto link builder. source gives one card's
 * values, and placeholders pairs each placeholder text of a letter kind with its value. fill puts
 * those values into an RTF template, and unreplaced lists the kind's placeholders still left in a
 * template, even when markup splits them.
 */
#include "core/documents/letters.h"
#include "core/documents/mailto.h"
#include "core/text/cp1251.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace {

letters::Source source()
{
    letters::Source s;
    s.position = "Директор";
    s.organisation = "ООО {Ромашка}";
    s.name = "Иванов И.И.";
    s.index = "123456";
    s.city = "Тверь";
    s.region = "Тверская";
    s.street = "ул. Ленина, 1";
    s.theirNumber = "12/3";
    s.theirDate = 45000;  // 15.03.2023
    s.title = "Жалоба";
    s.contents = "О ремонте\\крыши";
    s.executor = "Петров";
    s.executorPhone = "(4822)123456";
    return s;
}

QStringList texts(const std::vector<letters::Placeholder>& list)
{
    QStringList out;
    for (const auto& p : list)
        out << p.text;
    return out;
}

}  // namespace

TEST(Letters, PlaceholdersOfEachButtonInTheirOrder)
{
    const auto word = letters::placeholders(letters::Kind::WordEst, source());
    EXPECT_EQ(texts(word), (QStringList{"#dolgnost#", "#firma#", "#zayvitel#", "#adres#", "#io#", "#ihish#",
                                        "#ihdat#", "#ispolnitel#"}));
    // The reply has the document's eight placeholders plus #nwd#, #swd# and #IspolnTel#.
    const auto reply = letters::placeholders(letters::Kind::Otvet, source());
    EXPECT_EQ(texts(reply), (QStringList{"#dolgnost#", "#firma#", "#zayvitel#", "#adres#", "#io#", "#ihish#",
                                         "#ihdat#", "#nwd#", "#swd#", "#ispolnitel#", "#IspolnTel#"}));
    QStringList values;
    for (const auto& p : reply)
        values << p.value;
    // The address joins index, city, region and street with commas. #io# takes the name, #nwd# the
    // title and #swd# the contents.
    EXPECT_EQ(values, (QStringList{"Директор", "ООО {Ромашка}", "Иванов И.И.", "123456, Тверь, Тверская, ул. Ленина, 1",
                                   "Иванов И.И.", "12/3", "15.03.2023", "Жалоба", "О ремонте\\крыши", "Петров",
                                   "(4822)123456"}));
}

TEST(Letters, NamesAndAddress)
{
    // The number is trimmed, and the kind picks the folder.
    EXPECT_EQ(letters::documentName(letters::Kind::WordEst, " 4711 "), "WhodWord\\4711.doc");
    EXPECT_EQ(letters::documentName(letters::Kind::Otvet, "4711"), "Otveti\\4711.doc");
    // Empty parts are kept, and each still leaves its comma and space.
    EXPECT_EQ(letters::address("123456", "Тверь", "", ""), "123456, Тверь, , ");
}

TEST(Letters, FillReplacesEveryOccurrenceWithEscapedText)
{
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251 #firma# / #firma# #swd# #unknown#}";
    const QByteArray firm = "\\'ce\\'ce\\'ce \\{\\'d0\\'ee\\'ec\\'e0\\'f8\\'ea\\'e0\\}";
    // Every #firma# is replaced, and #unknown# stays as it stands. In the values, braces and
    // backslashes gain a backslash, and each non-ASCII character becomes a \' escape with two hex
    // digits.
    EXPECT_EQ(letters::fill(rtf, letters::placeholders(letters::Kind::Otvet, source())),
              "{\\rtf1\\ansi\\ansicpg1251 " + firm + " / " + firm +
                  " \\'ce \\'f0\\'e5\\'ec\\'ee\\'ed\\'f2\\'e5\\\\\\'ea\\'f0\\'fb\\'f8\\'e8 #unknown#}");
}

TEST(Letters, ValuesAreNeverSearchedForPlaceholders)
{
    letters::Source s = source();
    s.position = "#io# #ihish# #adres#";  // typed into the card as it stands
    s.name = "#firma#";
    const QByteArray rtf = "{\\rtf1 #dolgnost#|#zayvitel#|#firma#}";
    // Replacement goes through the template once, so a value holding placeholder text stays
    // exactly as typed.
    EXPECT_EQ(letters::fill(rtf, letters::placeholders(letters::Kind::WordEst, s)),
              "{\\rtf1 #io# #ihish# #adres#|#firma#|\\'ce\\'ce\\'ce \\{\\'d0\\'ee\\'ec\\'e0\\'f8\\'ea\\'e0\\}}");
}

TEST(Letters, PlaceholdersSplitByMarkupAreFound)
{
    letters::Source s = source();
    s.position = "#io#";  // a value that looks like a placeholder is no leftover
    const struct {
        QByteArray rtf;
        QStringList left;
    } cases[] = {
        {"{\\rtf1 #dolgnost# #io# #ihdat#}", {}},
        {"{\\rtf1 #i{\\b o}# #ihdat# #i{\\b o}#}", {"#io#"}},
        {"{\\rtf1 #ih\\i dat\\i0 # #fir\\b ma#}", {"#firma#", "#ihdat#"}},
        // Not joined into a placeholder by the ones replaced beside them.
        {"{\\rtf1 #i#io#o# #nwd#}", {}},
        // A placeholder of the reply only is not one of the document's.
        {"{\\rtf1 #n{\\b w}d#}", {}},
    };
    // In case 2, #io# is listed once although it is split twice; #ihdat# there is whole, so it is
    // replaced.
    for (const auto& c : cases)
        EXPECT_EQ(letters::unreplaced(c.rtf, letters::placeholders(letters::Kind::WordEst, s)), c.left)
            << c.rtf.toStdString();
}

TEST(Mailto, PartsAreTrimmedAndPercentEncoded)
{
    const struct {
        QString address, subject, name, link;
    } cases[] = {
        {" a@b.ru ", " Tom & Jerry ", "X", "mailto:a@b.ru?Subject=Tom%20%26%20Jerry&Body=P%20O%20"},
        {"", "Why?", "#1", "mailto:?Subject=Why%3F&Body=P%20O%20"},
        {"x%y@b.ru", "100%", "A&B?", "mailto:x%25y@b.ru?Subject=100%25&Body=P%20O%20"},
    };
    // The greeting goes through the same percent-encoding, so the expected link is built from it
    // rather than typed out.
    const QString greeting = QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("Уважаемый(ая) ")));
    // Each part is trimmed and percent-encoded: a space becomes %20, & becomes %26, ? becomes %3F
    // and % becomes %25. The body is the two trimmed parts, each followed by a space, then the
    // greeting and the trimmed name.
    for (const auto& c : cases)
        EXPECT_EQ(mailto::link(c.address, c.subject, " P ", " O ", " " + c.name + " "),
                  c.link + greeting + QString::fromLatin1(QUrl::toPercentEncoding(c.name)))
            << c.subject.toStdString();
}
