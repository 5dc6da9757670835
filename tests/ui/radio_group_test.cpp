/*
 * Checks RadioGroup's two ways of choosing. setItemIndex from the program, including -1 for no
 * choice, changes the checked button without emitting chosen. A click by the person updates
 * itemIndex, unchecks the previous button and emits chosen with the new index.
 */
#include "widgets/radio_group.h"

#include <QRadioButton>
#include <vector>

#include <gtest/gtest.h>

TEST(RadioGroup, ChoiceByTheProgramAndByThePerson)
{
    RadioGroup group(QStringLiteral("Форма печати"),
                     {QStringLiteral("Книга"), QStringLiteral("Квитки"), QStringLiteral("Список"), QStringLiteral("Альбом")}, 2);
    std::vector<int> chosen;
    QObject::connect(&group, &RadioGroup::chosen, [&](int index) { chosen.push_back(index); });
    // A new group starts with no choice.
    EXPECT_EQ(group.itemIndex(), -1);

    group.setItemIndex(2);
    EXPECT_EQ(group.itemIndex(), 2);
    EXPECT_TRUE(group.button(2)->isChecked());
    group.setItemIndex(-1);  // none, although the buttons exclude each other
    EXPECT_EQ(group.itemIndex(), -1);
    for (int i = 0; i < group.count(); ++i)
        EXPECT_FALSE(group.button(i)->isChecked()) << i;
    EXPECT_TRUE(chosen.empty());

    group.button(3)->click();
    EXPECT_EQ(group.itemIndex(), 3);
    group.button(1)->click();
    EXPECT_EQ(group.itemIndex(), 1);
    EXPECT_FALSE(group.button(3)->isChecked());
    EXPECT_EQ(chosen, (std::vector<int>{3, 1}));
}
