#include "typing.h"
#include "widgets/pick_list_combo.h"

#include <QLineEdit>

#include <gtest/gtest.h>

TEST(PickListCombo, ReloadAndEnterKeepTheText)
{
    PickListCombo box;
    QStringList edited;
    QObject::connect(&box, &PickListCombo::edited, [&](const QString& t) { edited << t; });

    box.setText(QStringLiteral("Исполнено частично"));
    box.setItems({QStringLiteral("Нет"), QStringLiteral("Исполнено")});
    EXPECT_EQ(box.text(), QStringLiteral("Исполнено частично"));
    EXPECT_EQ(box.count(), 2);
    box.addEntry(QStringLiteral("Отложено"));
    EXPECT_EQ(box.text(), QStringLiteral("Исполнено частично"));
    EXPECT_EQ(box.items().last(), QStringLiteral("Отложено"));  // unsorted: at the end
    EXPECT_TRUE(edited.isEmpty());

    // Enter adds nothing, neither a new text nor one the list holds in another letter case.
    for (const QString& typed : {QStringLiteral("Новый"), QStringLiteral("нет")}) {
        box.lineEdit()->clear();
        typeText(box.lineEdit(), typed);
        pressKey(box.lineEdit(), Qt::Key_Return);
        EXPECT_EQ(box.count(), 3);
        EXPECT_EQ(box.text().toLower(), typed.toLower());
    }
    EXPECT_EQ(box.text(), QStringLiteral("Нет"));  // completed as typed, in the list's spelling
    EXPECT_FALSE(edited.isEmpty());

    edited.clear();
    box.setCurrentIndex(0);  // from the program: not the person's choice
    EXPECT_TRUE(edited.isEmpty());
    pressKey(&box, Qt::Key_Down);  // the person steps to the next entry
    EXPECT_EQ(edited, QStringList{QStringLiteral("Исполнено")});
}

TEST(PickListCombo, SortedListIgnoresCaseAndFollowsTheAlphabet)
{
    PickListCombo box;
    box.setItems({QStringLiteral("яблоко"), QStringLiteral("Бета"), QStringLiteral("ёлка"), QStringLiteral("альфа"),
                  QStringLiteral("Ель"), QStringLiteral("Zeta")});
    box.setText(QStringLiteral("кept"));
    box.setSorted(true);
    EXPECT_EQ(box.items(), (QStringList{QStringLiteral("Zeta"), QStringLiteral("альфа"), QStringLiteral("Бета"),
                                        QStringLiteral("ёлка"), QStringLiteral("Ель"), QStringLiteral("яблоко")}));
    box.addEntry(QStringLiteral("Вега"));
    EXPECT_EQ(box.items().indexOf(QStringLiteral("Вега")), 3);
    EXPECT_EQ(box.text(), QStringLiteral("кept"));
}

// A text set by the program (a card shown, a directory's entry taken) is shown from its
// beginning: a long one would show its end, cut mid-word.
TEST(PickListCombo, ATextSetByTheProgramShowsFromItsBeginning)
{
    PickListCombo box;
    box.resize(120, 24);
    box.setText(QStringLiteral("Константинопольский-Задунайский Александр Вениаминович"));
    EXPECT_EQ(box.lineEdit()->cursorPosition(), 0);
}
