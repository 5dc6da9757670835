/*
 * Tests the document template list. store adds or changes an entry by its trimmed whole path, and
 * remove drops one entry or changes nothing. exportLines builds numbered text lines, and opening
 * decides how a template file is opened. The fixture creates the list file in a temporary program
 * folder, and paths reads the stored paths back in their order.
 */
#include "core/documents/doc_templates.h"
#include "core/storage/program_folder.h"

#include "temp_program_folder.h"

#include <gtest/gtest.h>

namespace {

class DocTemplates : public ::testing::Test {
protected:
    void SetUp() override { file.openOrCreate(); }
    QStringList paths() const
    {
        QStringList out;
        for (const auto& t : doctemplates::load(file.readAll()))
            out << t.path;
        return out;
    }

    TempProgramFolder folder;
    TypedFile<ShablonRec> file{"REPORT\\Shablon.dat"};
};

}  // namespace

TEST_F(DocTemplates, StoreChangesTheEntryWithTheSamePathElseAppends)
{
    EXPECT_EQ(doctemplates::store(file, {"A", "/t/a.docx", "1"}), 0);
    EXPECT_EQ(doctemplates::store(file, {"B", "/t/a.doc", "2"}), 1);  // part of a listed path: a new entry
    // Once trimmed, the path matches entry 1 whole, so that entry's name becomes C and index 1 is
    // returned.
    EXPECT_EQ(doctemplates::store(file, {"C", " /t/a.doc ", "3"}), 1);
    EXPECT_EQ(paths(), (QStringList{"/t/a.docx", "/t/a.doc"}));
    EXPECT_EQ(doctemplates::load(file.readAll())[1].name, "C");
    doctemplates::store(file, {QString(60, 'n'), "/t/b", ""});
    // A 60-character name is stored cut to 50.
    EXPECT_EQ(doctemplates::load(file.readAll())[2].name, QString(50, 'n'));
}

TEST_F(DocTemplates, RemoveRewritesTheListOrChangesNothing)
{
    for (const char* p : {"/t/a", "/t/b", "/t/b", "/t/c"})
        doctemplates::store(file, {"x", p, ""});
    // The two stores of /t/b left one entry; this raw append puts a second /t/b at the end of the
    // list.
    file.append([] { ShablonRec r{}; r.PutFil.set("/t/b"); return r; }());
    const QByteArray before = file.readAll();
    EXPECT_FALSE(doctemplates::remove(file, "/t/"));
    EXPECT_FALSE(doctemplates::remove(file, ""));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_TRUE(doctemplates::remove(file, " /t/b"));
    // Only the first /t/b goes. The others keep their order, and the duplicate stays last.
    EXPECT_EQ(paths(), (QStringList{"/t/a", "/t/c", "/t/b"}));
    EXPECT_TRUE(doctemplates::remove(file, "/t/a"));
    EXPECT_TRUE(doctemplates::remove(file, "/t/c"));
    EXPECT_TRUE(doctemplates::remove(file, "/t/b"));
    EXPECT_EQ(file.count(), 0);
}

TEST_F(DocTemplates, ExportLines)
{
    const auto lines = doctemplates::exportLines(
        {{"Название шаблона", "Имя файла - Путь к шаблону", "Комментарий"}, {"N", QString(300, 'p'), "C"}});
    ASSERT_EQ(lines.size(), 3);
    // The export starts with an empty line. Each row after it is numbered from 1, and every field
    // is followed by a space and a semicolon.
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "1 ;Название шаблона ;Имя файла - Путь к шаблону ;Комментарий ;");
    // A row is cut at 250 characters, so the long path loses its tail and its closing separator.
    EXPECT_EQ(lines[2], ("2 ;N ;" + QString(300, 'p')).left(250));
}

TEST_F(DocTemplates, OpeningByKindAndFolder)
{
    const QString report = folder.path("REPORT");
    const struct {
        QString path;
        bool printer;
        QStringList arguments;
    } cases[] = {
        {report + "/PolnPic.rtf", true, {"PolnDat.txt", "PolnPic.rtf"}},
        {"c:\\Tamrex\\report\\KartSPIC.RTF", true, {"KartSDat.txt", "KartSPic.rtf"}},
        {report + "/Book.XLS", false, {}},
        {"/home/u/picnic.rtf/letter.docx", false, {}},
        {"/home/u/KartSPic.rtf", false, {}},  // a report picture outside "report"
        {report + "/notes.txt", false, {}},
    };
    for (const auto& c : cases) {
        const auto how = doctemplates::opening(c.path);
        EXPECT_EQ(how.reportPrinter, c.printer) << c.path.toStdString();
        EXPECT_EQ(how.arguments, c.arguments) << c.path.toStdString();
        // A report picture (an .rtf in a folder named report, in any letter case) goes to the
        // report printer, with its data file and picture as arguments. Anything else opens the
        // file itself with no arguments.
        EXPECT_EQ(how.file.isEmpty(), c.printer) << c.path.toStdString();
    }
}
