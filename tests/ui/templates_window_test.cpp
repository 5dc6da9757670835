/*
 * Drives the templates window through its named child widgets, against the shared FShablon handle
 * and a temporary program folder, and checks storing, opening by kind, removal, export and help.
 * Each store goes the way a person does it: fill the name and path edits, then click Saves. The
 * service doubles record message boxes, program starts, opened files, spreadsheet files and help
 * topics, and the tests check those records.
 */
#include "core/shared/unitglo_state.h"
#include "platform/service_doubles.h"
#include "reports/templates_window.h"
#include "widgets/string_grid.h"

#include "../core/temp_program_folder.h"
#include "typing.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class TemplatesWindow : public ::testing::Test {
protected:
    // The handle is opened in the constructor body, so doubles, folder and window already exist by
    // then. The destructor body closes it before those members are destroyed.
    TemplatesWindow() { UnitGlo::FShablon.openOrCreate(); }
    ~TemplatesWindow() override { UnitGlo::FShablon.close(); }

    template <class W = QWidget>
    W* find(const char* name) const { return window->findChild<W*>(QLatin1String(name)); }
    void store(const QString& name, const QString& relative)
    {
        find<QLineEdit>("ImaDok")->setText(name);
        // An empty relative path leaves the edit empty instead of putting the folder's own path in
        // it.
        find<QLineEdit>("PutFil")->setText(relative.isEmpty() ? QString() : folder.path(relative));
        find<QAbstractButton>("Saves")->click();
    }

    ServiceDoubles doubles;
    TempProgramFolder folder;
    std::unique_ptr<TShabloniDok> window = std::make_unique<TShabloniDok>();
};

}  // namespace

TEST_F(TemplatesWindow, ListStoredChangedOpenedByKindAndRemoved)
{
    for (const char* file : {"REPORT/PolnPic.rtf", "Blank.docx", "Blank.doc"})
        folder.write(file, "x");
    window->FormActivate();
    auto* grid = find<StringGrid>("SpPrDok");
    store("Полная", "REPORT/PolnPic.rtf");
    EXPECT_EQ(grid->rowCount(), 2);  // the empty row of an empty list is used
    store("Бланк X", "Blank.docx");
    store("Бланк", "Blank.doc");  // a path that is part of a listed one is an entry of its own
    // Storing a path that is already listed renames that entry instead of adding one. That is why
    // the count below is 3 and row 3 shows the new name.
    store("Бланк новый", "Blank.doc");
    // A missing file only raises a message box; no entry is stored.
    store("Нет", "missing.doc");
    EXPECT_EQ(doubles.messages.boxes.value(0).caption, "Нет такого Файла!");
    EXPECT_EQ(UnitGlo::FShablon.count(), 3);
    EXPECT_EQ(grid->cells(0, 3), "Бланк новый");

    find<QLineEdit>("PutFil")->clear();
    find<QAbstractButton>("dxfColorButton1")->click();  // no path: nothing opened
    EXPECT_TRUE(doubles.launcher.starts.isEmpty() && doubles.launcher.opened.isEmpty());
    // Selecting row 1 loads the .rtf entry under REPORT into the edits. That kind is not opened
    // directly but started in the template's own folder, with the data file and template names as
    // arguments.
    grid->setRow(1);
    window->SpPrDokSelectCell(1);
    find<QAbstractButton>("dxfColorButton1")->click();
    ASSERT_EQ(doubles.launcher.starts.size(), 1);
    EXPECT_EQ(doubles.launcher.starts[0].arguments, (QStringList{"PolnDat.txt", "PolnPic.rtf"}));
    EXPECT_EQ(doubles.launcher.starts[0].folder, folder.path("REPORT"));
    // Row 2 is the .docx entry, which is handed to the launcher to open by its full path.
    window->SpPrDokSelectCell(2);
    find<QAbstractButton>("dxfColorButton1")->click();
    EXPECT_EQ(doubles.launcher.opened, QStringList{folder.path("Blank.docx")});

    // A typed path that no entry has removes nothing.
    const QByteArray before = folder.bytes("REPORT/Shablon.dat");
    // This path is a prefix of both Blank.doc and Blank.docx, so removal needs a whole-path match.
    // Four rows is the header plus three entries.
    find<QLineEdit>("PutFil")->setText(folder.path("Blank"));
    find<QAbstractButton>("Minus")->click();
    EXPECT_EQ(folder.bytes("REPORT/Shablon.dat"), before);
    EXPECT_EQ(grid->rowCount(), 4);
    find<QLineEdit>("PutFil")->setText(folder.path("Blank.docx"));
    find<QAbstractButton>("Minus")->click();
    EXPECT_EQ(grid->rowCount(), 3);
    // Removing row 2 moves Blank.doc up from row 3; cells takes column then row, and column 1
    // holds the path.
    EXPECT_EQ(grid->cells(1, 2), folder.path("Blank.doc"));
    EXPECT_EQ(UnitGlo::FShablon.count(), 2);
    EXPECT_EQ(UnitGlo::FShablon.at(1).ImaDok.get(), "Бланк новый");
}

TEST_F(TemplatesWindow, AKeyboardMoveTakesTheHighlightedEntryIntoTheEditsTheRemovalTakes)
{
    for (const char* file : {"A.doc", "B.doc", "C.doc"})
        folder.write(file, "x");
    // After the three stores the last entry is in hand, its row highlighted.
    const struct {
        std::vector<int> keys;
        QString removed;
    } cases[] = {
        {{Qt::Key_Up}, "B.doc"},
        {{Qt::Key_Up, Qt::Key_Up}, "A.doc"},
        {{Qt::Key_Up, Qt::Key_Up, Qt::Key_Down}, "B.doc"},
    };
    for (const auto& c : cases) {
        // recreate empties the stored list, so each case starts from three fresh entries. The
        // window lasts across cases and FormActivate reloads its grid.
        UnitGlo::FShablon.recreate();
        window->FormActivate();
        auto* grid = find<StringGrid>("SpPrDok");
        for (const char* file : {"A.doc", "B.doc", "C.doc"})
            store(QString::fromLatin1(file), QString::fromLatin1(file));
        for (int key : c.keys)
            pressKey(grid, key);
        EXPECT_EQ(grid->cells(1, grid->row()), folder.path(c.removed)) << c.removed.toStdString();
        EXPECT_EQ(find<QLineEdit>("PutFil")->text(), folder.path(c.removed)) << c.removed.toStdString();
        find<QAbstractButton>("Minus")->click();
        QStringList left;
        for (int i = 0; i < UnitGlo::FShablon.count(); ++i)
            left.append(UnitGlo::FShablon.at(i).ImaDok.get());
        EXPECT_FALSE(left.contains(c.removed)) << c.removed.toStdString();
        EXPECT_EQ(left.size(), 2) << c.removed.toStdString();
        // The entry highlighted in the removed one's place is the next one removed.
        EXPECT_EQ(find<QLineEdit>("PutFil")->text(), grid->cells(1, grid->row())) << c.removed.toStdString();
    }
    // No store or removal in any case raised a message box.
    EXPECT_TRUE(doubles.messages.boxes.isEmpty());
}

TEST_F(TemplatesWindow, ExportAndHelp)
{
    folder.write("a.doc", "x");
    window->FormActivate();
    store("Шаблон", "a.doc");
    // Print writes a cp1251 text file that begins with a blank line and has one " ;"-separated
    // line per grid row, row number first. An empty comment is written as a space and lines end in
    // CRLF. The file is then passed to the spreadsheet double.
    find<QAbstractButton>("Print")->click();
    EXPECT_EQ(folder.bytes("Temp/Shabl.txt"),
              cp1251::encode("\r\n1 ;Название шаблона ;Имя файла - Путь к шаблону ;Комментарий ;\r\n2 ;Шаблон ;" +
                             folder.path("a.doc") + " ; ;\r\n"));
    EXPECT_EQ(doubles.spreadsheet.textFiles, QStringList{folder.path("Temp/Shabl.txt")});
    find<QAbstractButton>("pRezKop")->click();
    EXPECT_EQ(doubles.help.topics, QStringList{"Шаблоны_документов"});
}
