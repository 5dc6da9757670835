#include "core/documents/workbook_prints.h"
#include "core/storage/errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class WorkbookPrints : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(temp.isValid()); }

    QString path(const QString& name) const { return QDir(temp.path()).filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // A workbook as the program writes it: its bytes, then its print.
    void written(const QString& name, const QByteArray& bytes) const
    {
        write(name, bytes);
        workbookprints::record(path(name));
    }
    QStringList files() const { return QDir(temp.path()).entryList(QDir::Files, QDir::Name); }
    QByteArray record() const
    {
        QFile file(path(workbookprints::RecordName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir temp;
};

}  // namespace

// The start removes what the program wrote and nothing the person changed or made.
TEST_F(WorkbookPrints, TheSweepRemovesOnlyTheWorkbooksThatStillMatchTheirPrints)
{
    written("Kniga1.xlsx", "as written");
    written("Kniga2.xlsx", "saved with edits");
    written("Kniga3.xlsx", "same length A");
    written("Kniga4.xlsx", "written twice, first");
    written("Kniga4.xlsx", "written twice, then");
    write("Kniga2.xlsx", "saved with more edits");  // longer
    write("Kniga3.xlsx", "same length B");          // as long, another byte
    write("Kniga5.xlsx", "no print");
    write("RabAnket.dat", "scratch");

    EXPECT_EQ(workbookprints::sweep(temp.path()), 2);
    EXPECT_EQ(files(), (QStringList{"Kniga2.xlsx", "Kniga3.xlsx", "Kniga5.xlsx", workbookprints::RecordName,
                                    "RabAnket.dat"}));
    // The record keeps the prints of the workbooks that stayed; the next sweep keeps them too.
    EXPECT_TRUE(record().startsWith("Kniga2.xlsx;16;"));
    EXPECT_EQ(record().count('\n'), 2);
    EXPECT_EQ(workbookprints::sweep(temp.path()), 0);
    EXPECT_EQ(files().size(), 5);

    // When nothing is left to watch, the record goes too.
    for (const char* name : {"Kniga2.xlsx", "Kniga3.xlsx"})
        QFile::remove(path(QLatin1String(name)));
    EXPECT_EQ(workbookprints::sweep(temp.path()), 0);
    EXPECT_EQ(files(), (QStringList{"Kniga5.xlsx", "RabAnket.dat"}));
}

// A record's line names a file of its own folder, or nothing: a print written into it by hand for
// a file elsewhere, or a damaged line, removes nothing.
TEST_F(WorkbookPrints, ARecordRemovesNothingOutsideItsFolderNorByADamagedLine)
{
    QTemporaryDir other;
    QFile outside(QDir(other.path()).filePath("Anketi.dat"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("cards");
    outside.close();
    written("Kniga1.xlsx", "cards");  // the same bytes: the same length and checksum
    write("RabAnket.dat", "cards");    // and a file of the folder that is no workbook
    const QByteArray line = record();
    const QByteArray checksum = line.split(';').value(2).trimmed();
    ASSERT_EQ(checksum.size(), 64);
    write(workbookprints::RecordName,
          QDir(temp.path()).relativeFilePath(outside.fileName()).toUtf8() + ";5;" + checksum + "\n"
              + outside.fileName().toUtf8() + ";5;" + checksum + "\n" + "RabAnket.dat;5;" + checksum + "\n"
              + "Kniga1.xlsx;5\n" + "Kniga1.xlsx;x;" + checksum + "\n");

    EXPECT_EQ(workbookprints::sweep(temp.path()), 0);
    EXPECT_TRUE(outside.exists());
    EXPECT_TRUE(QFile::exists(path("Kniga1.xlsx")));
    EXPECT_TRUE(QFile::exists(path("RabAnket.dat")));
}

TEST_F(WorkbookPrints, AWorkbookThatCannotBeReadIsNotRecorded)
{
    written("Kniga1.xlsx", "first");
    const QByteArray before = record();
    EXPECT_THROW(workbookprints::record(path("Kniga2.xlsx")), IoError);
    EXPECT_EQ(record(), before);
}
