/*
 * Checks TIshodPogas, whose five check boxes start from what the card window shows; each change
 * hides or shows one control and rewrites CwetFona.ozt with all five keys, and a later instance
 * applies what was stored.
 */
#include "outgoing_window_fixture.h"

#include "core/storage/text_file.h"
#include "outgoing/outgoing_visibility_window.h"

#include <QListWidget>

TEST_F(OutgoingWindowTest, FieldVisibilityStartsFromWhatTheWindowShowsAndStoresEveryKey)
{
    // An empty settings file leaves every field shown, so all five boxes start checked.
    folder.write("CwetFona.ozt", {});
    TIshod& ishod = open();
    TIshodPogas pogas(ishod);
    auto* list = pogas.findChild<QListWidget*>("CheckListBox1");
    ASSERT_EQ(list->count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list->item(i)->checkState(), Qt::Checked) << i;

    list->item(3)->setCheckState(Qt::Unchecked);  // "Контроль"
    EXPECT_TRUE(find("Kontrol")->isHidden());
    for (const char* name : {"NositelIsh", "DKont", "nWagnOkno", "DeloNomer"})
        EXPECT_FALSE(find(name)->isHidden()) << name;
    // All five keys are written on each change, with 1 for shown and 0 for hidden.
    const QStringList lines = textfile::readLines(folder.path("CwetFona.ozt"));
    EXPECT_EQ(lines, (QStringList{"iNosi 1", "iDKon 1", "iWagn 1", "iKont 0", "iDeNo 1"}));

    // From the next start on the stored choice holds.
    find("Kontrol")->show();
    TIshodPogas again(ishod);
    EXPECT_TRUE(find("Kontrol")->isHidden());
    EXPECT_EQ(again.findChild<QListWidget*>("CheckListBox1")->item(3)->checkState(), Qt::Unchecked);
}
