/*
 * Checks a file of "key value" lines. store rewrites every line of the key, or adds one at the
 * end, and cuts the key and the value to 20 characters each. value reads the last line of a key.
 * shown reads the character right after the key and its blank. store on a missing file throws and
 * does not create it, so the fixture starts each test with an empty file.
 */
#include "core/storage/errors.h"
#include "core/settings/settings_cwetfona.h"
#include "core/storage/text_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CwetFonaFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // dir is declared before path, so it is built first and filePath has a folder to use.
    QString path = dir.filePath("CwetFona.ozt");

    void SetUp() override { textfile::writeLines(path, {}); }
    QStringList lines() const { return textfile::readLines(path); }
    QByteArray bytes() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

}  // namespace

TEST_F(CwetFonaFile, StoringAgainReplacesTheLineInPlace)
{
    cwetfona::store(path, "clRed", "Form1");
    // One line: key, a single blank, the value, then CR LF.
    EXPECT_EQ(bytes(), QByteArray("Form1 clRed\r\n"));
    cwetfona::store(path, "1", "vPiri");
    cwetfona::store(path, "0", "vUto4");
    cwetfona::store(path, "$00FFDDFF", "Form1");
    cwetfona::store(path, "1", "vUto4");
    // A key already present is changed in place, and a new key goes at the end. The file keeps the
    // order of first stores.
    EXPECT_EQ(lines(), (QStringList{"Form1 $00FFDDFF", "vPiri 1", "vUto4 1"}));
}

TEST_F(CwetFonaFile, HoldsEveryLineOfTheFile)
{
    const QStringList keys = {"Form1", "Whodi", "Nashi", "Perva", "Print", "IsTab", "Ishod", "IsNas", "Polu4",
                              "iNosi", "iDKon", "iWagn", "iKont", "iDeNo", "vPiri", "vUto4", "vDelo"};
    for (const QString& key : keys)
        cwetfona::store(path, "1", key);
    cwetfona::store(path, "0", "vPiri");
    const QStringList stored = lines();
    ASSERT_EQ(stored.size(), 17);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(stored[i], keys[i] + (keys[i] == "vPiri" ? " 0" : " 1"));
}

TEST_F(CwetFonaFile, KeysAndValuesAreCutToTwentyCharacters)
{
    // The value has 24 characters and the key 26; each is cut to its first 20.
    cwetfona::store(path, "123456789012345678901234", "Print");
    cwetfona::store(path, "x", "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(lines(), (QStringList{"Print 12345678901234567890", "ABCDEFGHIJKLMNOPQRST x"}));
    EXPECT_EQ(cwetfona::value(lines(), "Print"), "12345678901234567890");
}

TEST_F(CwetFonaFile, HandEditedLinesSurvive)
{
    textfile::writeLines(path, {"vPiri", "Form1   clRed  ", "", "Nashi clBlue"});
    cwetfona::store(path, "clAqua", "Nashi");
    // Every line is written back with single blanks and no trailing ones, even lines whose keys
    // were not stored. The empty line stays.
    EXPECT_EQ(lines(), (QStringList{"vPiri", "Form1 clRed", "", "Nashi clAqua"}));
    // The line that holds only the key is the key's line: it takes the value in its place.
    cwetfona::store(path, "1", "vPiri");
    EXPECT_EQ(lines(), (QStringList{"vPiri 1", "Form1 clRed", "", "Nashi clAqua"}));
    EXPECT_EQ(cwetfona::shown(lines(), "vPiri"), true);
}

TEST_F(CwetFonaFile, EveryLineOfTheKeyTakesTheValueSoTheReadersFindIt)
{
    struct Case {
        QStringList before;
        const char* value;
        QStringList after;
        bool shown;
    };
    // Each line of the key takes the new value, even a line with the key alone, so the last line,
    // which the readers use, always holds it.
    const Case cases[] = {
        {{"vDelo 1", "Form1 clRed", "vDelo 1"}, "0", {"vDelo 0", "Form1 clRed", "vDelo 0"}, false},
        {{"vDelo 0", "vDelo 1"}, "1", {"vDelo 1", "vDelo 1"}, true},
        {{"vDelo 1", "vDelo"}, "1", {"vDelo 1", "vDelo 1"}, true},
        {{"vDelo 1", "vDelo"}, "0", {"vDelo 0", "vDelo 0"}, false},
    };
    for (const Case& c : cases) {
        textfile::writeLines(path, c.before);
        cwetfona::store(path, c.value, "vDelo");
        EXPECT_EQ(lines(), c.after) << c.before.join('|').toStdString();
        EXPECT_EQ(cwetfona::shown(lines(), "vDelo"), c.shown) << c.before.join('|').toStdString();
    }
}

TEST_F(CwetFonaFile, MissingFileIsAnErrorAndStaysMissing)
{
    QFile::remove(path);
    // The missing file stays missing after the failed store.
    EXPECT_THROW(cwetfona::store(path, "clRed", "Form1"), IoError);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(CwetFonaReaders, LastLineOfTheKeyWins)
{
    // Blanks around a value are dropped, and a value read back is cut to 20 characters.
    const QStringList lines = {"Nashi clRed", "Form1 $00D0E8C8", "Nashi   $00FFDDFF   ",
                               "Print 123456789012345678901234"};
    EXPECT_EQ(cwetfona::value(lines, "Nashi"), "$00FFDDFF");
    EXPECT_EQ(cwetfona::value(lines, "Form1"), "$00D0E8C8");
    EXPECT_EQ(cwetfona::value(lines, "Print"), "12345678901234567890");
    EXPECT_EQ(cwetfona::value(lines, "Perva"), std::nullopt);
}

TEST(CwetFonaReaders, VisibilityLooksAtTheSeventhCharacter)
{
    // For a five-letter key the seventh character is the first after the blank. '1' there means
    // shown, so "iWagn 10" is shown while "iNosi  1", with a blank there, is not. A line with
    // nothing there, or with x, gives false. An absent key gives nullopt. The last vDelo line
    // wins.
    const QStringList lines = {"vDelo 0", "vDelo 1", "vPiri", "vUto4 x", "iKont 0", "iWagn 10", "iNosi  1"};
    EXPECT_EQ(cwetfona::shown(lines, "vDelo"), true);
    EXPECT_EQ(cwetfona::shown(lines, "vPiri"), false);
    EXPECT_EQ(cwetfona::shown(lines, "vUto4"), false);
    EXPECT_EQ(cwetfona::shown(lines, "iKont"), false);
    EXPECT_EQ(cwetfona::shown(lines, "iWagn"), true);
    EXPECT_EQ(cwetfona::shown(lines, "iNosi"), false);
    EXPECT_EQ(cwetfona::shown(lines, "iDKon"), std::nullopt);
}
