// The settings window: the lines of "NoKor.ozt" it shows and writes, folders, print and help.
#include "../core/temp_program_folder.h"
#include "core/settings/settings_nokor.h"
#include "core/storage/text_file.h"
#include "foundation/settings_window.h"
#include "platform/service_doubles.h"
#include "widgets/color_button.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The twelve lines of NoKor.ozt: the second holds a colour, and the ten from the third on are
// shown in the Edits, in order; no edit shows the first.
const QStringList FileLines = {
    QStringLiteral("оставить как есть"), QStringLiteral("clRed"),          QStringLiteral("2007 prof"),
    QStringLiteral("630000"),            QStringLiteral("Новосибирск"),    QStringLiteral("Новосибирская обл."),
    QStringLiteral("Центральный"),       QStringLiteral("ул. Ленина 1"),   QStringLiteral("Иванов И.И."),
    QStringLiteral("Директор"),          QStringLiteral("c:\\Tamrex\\Backup"), QStringLiteral("/mnt/kopii"),
};
// Edits[i] shows FileLines[i + 2].
const char* const Edits[] = {"VerOff", "PochtInd", "Gorod", "OblKr", "Raion", "UlDomKv",
                             "Firma", "Dolgnost", "ReadPapka", "SavePapka"};

class SettingsWindow : public ::testing::Test {
protected:
    SettingsWindow()
    {
        // The file is written before the window is built, because the window reads it on
        // construction and reports a missing file then.
        textfile::writeLines(folder.path(QStringLiteral("NoKor.ozt")), FileLines);
        form = std::make_unique<TFormNastr>();
    }
    void TearDown() override
    {
        // Choosing a folder sets these globals at once, so they are cleared to keep one test's
        // folder from reaching the next.
        UnitGlo::ReadPapkaBU.clear();
        UnitGlo::SavePapkaBU.clear();
    }

    QLineEdit* edit(const char* name) { return form->findChild<QLineEdit*>(QLatin1String(name)); }
    void click(const char* name) { form->findChild<QAbstractButton*>(QLatin1String(name))->click(); }
    QStringList fileLines() const { return textfile::readLines(folder.path(QStringLiteral("NoKor.ozt"))); }

    TempProgramFolder folder;
    ServiceDoubles doubles;
    std::unique_ptr<TFormNastr> form;
};

}  // namespace

TEST_F(SettingsWindow, ShowsLinesThreeToTwelve)
{
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(edit(Edits[i])->text(), FileLines[i + 2]) << Edits[i];
}

TEST_F(SettingsWindow, SaveWritesTwelveLinesWithTheMainWindowsColourOfTheMoment)
{
    QColor mainColour(0xC8, 0xE8, 0xD0);
    // The colour is passed as a function, and the value saved is the one at save time. Here that
    // is 0x10, 0x20, 0x30 after the change, written as "$00302010", with the blue, green and red
    // bytes in that order.
    form->setMainColour([&mainColour] { return mainColour; });
    mainColour = QColor(0x10, 0x20, 0x30);  // changed after the window was wired
    edit("Gorod")->setText(QStringLiteral("Бердск"));
    form->show();
    click("dxfColorButton1");

    QStringList expected = FileLines;
    expected[1] = QStringLiteral("$00302010");
    expected[4] = QStringLiteral("Бердск");
    EXPECT_EQ(fileLines(), expected);
    // Lines end in CR LF, the last one included.
    EXPECT_TRUE(folder.bytes(QStringLiteral("NoKor.ozt")).endsWith("/mnt/kopii\r\n"));
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(doubles.messages.boxes[0].text, QStringLiteral("Чтобы изменения вступили в силу, выйдите из программы и зайдите в неё снова"));
    EXPECT_EQ(doubles.messages.boxes[0].caption, QStringLiteral("Чтобы изменения вступили в силу"));
    // Saving shows one box and closes the window.
    EXPECT_FALSE(form->isVisible());
}

TEST_F(SettingsWindow, AChosenFolderActsAtOnceAndIsSavedOnlyWithTheWindow)
{
    // The one scripted path has surrounding spaces, which the window trims; the second dialog has
    // no path and counts as cancelled.
    doubles.fileDialogs.paths = {QStringLiteral("  /srv/arhiv  ")};
    click("ReadDirBU");
    click("SaveDirBU");  // cancelled
    EXPECT_EQ(edit("ReadPapka")->text(), QStringLiteral("/srv/arhiv"));
    EXPECT_EQ(UnitGlo::ReadPapkaBU, QStringLiteral("/srv/arhiv"));
    EXPECT_EQ(edit("SavePapka")->text(), QStringLiteral("/mnt/kopii"));
    // The cancelled choice leaves both the edit and its global as they were.
    EXPECT_TRUE(UnitGlo::SavePapkaBU.isEmpty());
    ASSERT_EQ(doubles.fileDialogs.calls.size(), 2);
    EXPECT_EQ(doubles.fileDialogs.calls[0].kind, FileDialogsDouble::Kind::Folder);
    EXPECT_TRUE(doubles.fileDialogs.calls[0].folder.isEmpty());
    // The file stays unchanged until the window is saved.
    EXPECT_EQ(fileLines(), FileLines);

    click("dxfColorButton1");
    // Index 10 is the eleventh line, the one ReadPapka shows.
    EXPECT_EQ(fileLines()[10], QStringLiteral("/srv/arhiv"));
}

TEST_F(SettingsWindow, PrintsItselfAndOpensTheNetworkHelp)
{
    const QColor own = form->palette().color(QPalette::Window);
    click("CopyEkr");
    ASSERT_EQ(doubles.windowPrinter.windows.size(), 1);
    EXPECT_EQ(doubles.windowPrinter.windows[0], form.get());
    // Printing the window leaves its Window palette colour as it was.
    EXPECT_EQ(form->palette().color(QPalette::Window), own);

    click("pRezKop");
    // pRezKop opens exactly one help topic.
    EXPECT_EQ(doubles.help.topics, QStringList{QStringLiteral("Работа_в_сети")});
}

TEST_F(SettingsWindow, AMissingFileIsReportedAtCreation)
{
    QFile::remove(folder.path(QStringLiteral("NoKor.ozt")));
    TFormNastr fresh;
    // Building the window without the file raises one Error box naming the file.
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(doubles.messages.boxes[0].icon, MsgIcon::Error);
    EXPECT_TRUE(doubles.messages.boxes[0].text.contains(QStringLiteral("NoKor.ozt")));
}
