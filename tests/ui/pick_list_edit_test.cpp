#include "directory_fixture.h"

#include "core/storage/text_file.h"
#include "typing.h"

#include <QAction>

namespace {

QStringList fileLines(const TempProgramFolder& folder, const char* name)
{
    return textfile::readLines(folder.path(QString::fromUtf8(name)));
}

// The entries of a list whatever the order its box keeps.
QStringList entries(QStringList list)
{
    list.sort();
    return list;
}

}  // namespace

TEST_F(DirectoryTest, EnterInAnOwnListBoxMergesItsFileAndReachesEveryBoxOfTheList)
{
    textfile::writeLines(folder.path("Baza/Zvania.txt"), {"майор", "полковник"});
    openAll();
    sotr->show();  // the directory loads the list as it stands
    // Meanwhile another writer adds an entry and removes one.
    textfile::writeLines(folder.path("Baza/Zvania.txt"), {"полковник", "генерал"});

    auto* zvanAft = find<PickListCombo>("ZvanAft");
    zvanAft->setText(QStringLiteral("капитан"));
    pressKey(zvanAft->lineEdit(), Qt::Key_Return);
    // Written merged before the editor opened: ours added, theirs added, theirs removed.
    ASSERT_EQ(doubles.pickListDialog.edits.size(), 1);
    EXPECT_EQ(doubles.pickListDialog.edits[0].caption, QStringLiteral("Звания"));
    EXPECT_EQ(entries(doubles.pickListDialog.edits[0].items), (QStringList{"генерал", "капитан", "полковник"}));
    EXPECT_EQ(doubles.messages.boxes.last().text, QStringLiteral("Отредактируйте словарь, закройте его. Загрузить измененный словарь?"));
    EXPECT_EQ(zvanAft->text(), QStringLiteral("капитан"));
    for (QWidget* w : {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(sotr.get()), static_cast<QWidget*>(rekv.get())})
        for (const char* name : {"ZvanAft", "ZvanSotr", "ZvanRuk"}) {
            if (auto* box = w->findChild<PickListCombo*>(QLatin1String(name))) {
                EXPECT_EQ(entries(box->items()), (QStringList{"генерал", "капитан", "полковник"})) << name;
            }
        }

    // The directory removes "полковник" in the editor and reloads: the file and every box follow.
    doubles.pickListDialog.results = {{"капитан", "генерал"}};
    auto* zvanSotr = in<PickListCombo>(sotr.get(), "ZvanSotr");
    pressKey(zvanSotr->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(entries(fileLines(folder, "Baza/Zvania.txt")), (QStringList{"генерал", "капитан"}));
    EXPECT_EQ(zvanAft->items(), (QStringList{"генерал", "капитан"}));
}

TEST_F(DirectoryTest, GenericEnterWorksOnTheScratchFileAndStillWritesTheList)
{
    textfile::writeLines(folder.path("Baza/Period.txt"), {"Ежемесячно"});
    openAll();
    auto* period = find<PickListCombo>("Period");
    period->setText(QStringLiteral("ежемесячно"));
    doubles.messages.answers = {MsgAnswer::No};
    pressKey(period->lineEdit(), Qt::Key_Return);  // already there in another case
    EXPECT_EQ(period->items(), QStringList{"Ежемесячно"});

    period->setText(QStringLiteral("Ежеквартально"));
    doubles.messages.answers = {MsgAnswer::No};
    pressKey(period->lineEdit(), Qt::Key_Return);
    // The editor is captioned with the list's name, not with the scratch file's.
    EXPECT_EQ(doubles.pickListDialog.edits.last().caption, QStringLiteral("Периодичность"));
    EXPECT_TRUE(fileLines(folder, "Temp/Slowar.txt").contains(QStringLiteral("Ежеквартально")));
    // Nothing typed is lost when the program ends.
    EXPECT_TRUE(fileLines(folder, "Baza/Period.txt").contains(QStringLiteral("Ежеквартально")));
}

TEST_F(DirectoryTest, DictionaryMenuRewritesTheListFromTheEditor)
{
    textfile::writeLines(folder.path("Baza/Goroda.txt"), {"Тверь", "Омск"});
    openAll();
    QAction* n40 = window->findChild<QAction*>(QStringLiteral("N40"));
    ASSERT_NE(n40, nullptr);
    n40->trigger();
    EXPECT_EQ(doubles.pickListDialog.edits.last().caption, QStringLiteral("Города"));
    EXPECT_EQ(fileLines(folder, "Baza/Goroda.txt"), (QStringList{"Омск", "Тверь"}));

    doubles.pickListDialog.results = {{"Омск", "Уфа"}};
    window->findChild<QAction*>(QStringLiteral("N40"))->trigger();
    EXPECT_EQ(find<PickListCombo>("zGorod")->items(), (QStringList{"Омск", "Уфа"}));
    EXPECT_EQ(fileLines(folder, "Baza/Goroda.txt"), (QStringList{"Омск", "Уфа"}));
}
