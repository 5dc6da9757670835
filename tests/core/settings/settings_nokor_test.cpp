/*
 * Checks the twelve-line settings file. loadAtStart fills the UnitGlo globals from it, line by
 * line. It writes the defaults when the file is missing and leaves a short file untouched. An
 * unreadable file makes it throw, and the globals are left at the defaults. write and read turn a
 * Settings value into those twelve lines and back.
 */
#include "core/text/cp1251.h"
#include "core/storage/errors.h"
#include "core/settings/settings_nokor.h"
#include "core/storage/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class NoKorFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("NoKor.ozt");

    QByteArray bytes() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

}  // namespace

TEST_F(NoKorFile, MissingFileIsWrittenWithTheTwelveDefaultLines)
{
    // With no file, loadAtStart writes one with twelve default lines.
    nokor::loadAtStart(path);

    const nokor::Settings d = nokor::defaults();
    const QStringList lines = textfile::readLines(path);
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "$00D0E8C8");
    EXPECT_EQ(lines[2], "2003");
    EXPECT_EQ(lines[10], "c:\\Tamrex\\Backup");
    EXPECT_EQ(lines[11], "c:\\Tamrex\\Backup");
    // Lines end in CR LF, and text is written in cp1251.
    EXPECT_TRUE(bytes().startsWith("\r\n$00D0E8C8\r\n2003\r\n"));
    EXPECT_TRUE(bytes().contains(cp1251::encode(d.wladGorod) + "\r\n"));
    EXPECT_FALSE(d.wladGorod.isEmpty());
    EXPECT_FALSE(d.wladelec.isEmpty());

    EXPECT_EQ(UnitGlo::VersiyaOffice, "2003");
    EXPECT_EQ(UnitGlo::WladIndex, d.wladIndex);
    EXPECT_EQ(UnitGlo::WladUlDomKv, d.wladUlDomKv);
    EXPECT_EQ(UnitGlo::Wladelec, d.wladelec);
    EXPECT_EQ(UnitGlo::WladDolgn, d.wladDolgn);
    EXPECT_EQ(UnitGlo::ReadPapkaBU, "c:\\Tamrex\\Backup");
    EXPECT_EQ(UnitGlo::SavePapkaBU, "c:\\Tamrex\\Backup");
}

TEST_F(NoKorFile, EveryLineReplacesItsDefault)
{
    textfile::writeLines(path, {"своё", "clRed", "2007 SP3", "101000", "Москва", "Московская обл.",
                                "Район", "ул. Мира, д. 1", "Иванов И.И.", "Директор", "/srv/in", "/srv/out"});
    nokor::loadAtStart(path);
    EXPECT_EQ(UnitGlo::NoKorStroka1, "своё");
    // Only "2007" of "2007 SP3" reaches VersiyaOffice.
    EXPECT_EQ(UnitGlo::VersiyaOffice, "2007");
    EXPECT_EQ(UnitGlo::WladIndex, "101000");
    EXPECT_EQ(UnitGlo::WladGorod, "Москва");
    EXPECT_EQ(UnitGlo::WladOblKr, "Московская обл.");
    EXPECT_EQ(UnitGlo::WladRaion, "Район");
    EXPECT_EQ(UnitGlo::WladUlDomKv, "ул. Мира, д. 1");
    EXPECT_EQ(UnitGlo::Wladelec, "Иванов И.И.");
    EXPECT_EQ(UnitGlo::WladDolgn, "Директор");
    EXPECT_EQ(UnitGlo::ReadPapkaBU, "/srv/in");
    EXPECT_EQ(UnitGlo::SavePapkaBU, "/srv/out");
}

TEST_F(NoKorFile, ShortFileEmptiesTheMissingLinesAndStaysAsItIs)
{
    // Four lines only: the eight lines that follow are read as empty, not as their defaults.
    textfile::writeLines(path, {"", "$00D0E8C8", "2010", "101000"});
    const QByteArray before = bytes();
    nokor::loadAtStart(path);
    EXPECT_EQ(UnitGlo::VersiyaOffice, "2010");
    EXPECT_EQ(UnitGlo::WladIndex, "101000");
    EXPECT_EQ(UnitGlo::WladGorod, "");
    EXPECT_EQ(UnitGlo::Wladelec, "");
    EXPECT_EQ(UnitGlo::SavePapkaBU, "");
    // A short file is not filled out or rewritten.
    EXPECT_EQ(bytes(), before);
}

TEST_F(NoKorFile, UnreadableFileLeavesTheDefaults)
{
    UnitGlo::Wladelec = "прежний";
    // A folder under the file's name makes the file unreadable.
    ASSERT_TRUE(QDir(dir.path()).mkdir("NoKor.ozt"));
    EXPECT_THROW(nokor::loadAtStart(path), IoError);
    // The earlier value is replaced by the default even though loading throws.
    EXPECT_EQ(UnitGlo::Wladelec, nokor::defaults().wladelec);
    EXPECT_EQ(UnitGlo::VersiyaOffice, "2003");
}

TEST_F(NoKorFile, SettingsWindowWritesTwelveLinesBack)
{
    nokor::Settings s = nokor::defaults();
    s.stroka1 = "kept";
    s.cwet = "clAqua";
    s.wladelec = "Петров П.П.";
    s.savePapkaBU = "d:\\Arhiv";
    nokor::write(path, s);
    const QStringList lines = textfile::readLines(path);
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], "kept");
    EXPECT_EQ(lines[1], "clAqua");
    EXPECT_EQ(lines[8], "Петров П.П.");
    EXPECT_EQ(lines[11], "d:\\Arhiv");
    const nokor::Settings back = nokor::read(path);
    EXPECT_EQ(back.stroka1, "kept");
    EXPECT_EQ(back.cwet, "clAqua");
    EXPECT_EQ(back.wladelec, "Петров П.П.");
    EXPECT_EQ(back.readPapkaBU, s.readPapkaBU);
}
