#include "typing.h"
#include "widgets/pick_list_combo.h"
#include "widgets/shared_name_list.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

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

// Typing completes inline, as the box always did: the whole text matched against the entries in
// list order, letter case ignored, the entry's rest after the cursor selected; Enter takes the
// entry as it is spelt; erasing completes nothing; the entries given or added since count.
TEST(PickListCombo, TypingCompletesWithTheFirstEntryInListOrder)
{
    PickListCombo box;
    box.setItems({QStringLiteral("Петров"), QStringLiteral("морозов б"), QStringLiteral("Морозов А"),
                  QStringLiteral("Мор"), QStringLiteral("ЯКОВ")});
    box.show();
    QApplication::setActiveWindow(&box);
    box.setFocus();
    ASSERT_TRUE(box.lineEdit()->hasFocus());
    const auto typed = [&](const QString& text) {
        box.lineEdit()->clear();
        typeText(box.lineEdit(), text);
        return std::pair(box.text(), box.lineEdit()->selectedText());
    };
    const struct {
        const char* typed;
        const char* text;
        const char* selected;
    } cases[] = {
        {"М", "Морозов б", "орозов б"}, {"мор", "морозов б", "озов б"}, {"Морозов а", "Морозов а", ""},
        {"Мороз ", "Мороз ", ""},       {"я", "яКОВ", "КОВ"},           {"Пётр", "Пётр", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(typed(QString::fromUtf8(c.typed)), std::pair(QString::fromUtf8(c.text), QString::fromUtf8(c.selected)))
            << c.typed;

    typed(QStringLiteral("я"));
    pressKey(box.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("я"));
    typeText(box.lineEdit(), QStringLiteral("к"));
    pressKey(box.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(box.text(), QStringLiteral("ЯКОВ"));
    EXPECT_FALSE(box.lineEdit()->hasSelectedText());

    box.addEntry(QStringLiteral("Ёлкин"));
    EXPECT_EQ(typed(QStringLiteral("ё")).first, QStringLiteral("ёлкин"));
    box.setItems({QStringLiteral("Мухин")});
    EXPECT_EQ(typed(QStringLiteral("м")).first, QStringLiteral("мухин"));
}

// Boxes showing one shared list follow its edits without a copy: each keeps its text (the current
// entry taken out too), and completes with the entries as they now are. A box given another
// list, or an entry, leaves the shared one untouched; the boxes still showing it when it goes
// keep its entries.
TEST(PickListCombo, BoxesShowingASharedListFollowItsEditsAndKeepTheirTexts)
{
    auto list = std::make_unique<SharedNameList>();
    list->set({QStringLiteral("Волков"), QStringLiteral("Орлов")});
    PickListCombo first, second, other;
    first.setItems({QStringLiteral("Прежний")});
    first.setText(QStringLiteral("Орлов"));
    second.setText(QStringLiteral("Ор"));
    for (PickListCombo* box : {&first, &second, &other})
        box->showShared(list.get());
    EXPECT_TRUE(first.showsShared(list.get()));
    EXPECT_EQ(first.items(), (QStringList{"Волков", "Орлов"}));
    EXPECT_EQ(first.currentIndex(), 1);

    // The entry current is the one the text is, letter case counting.
    SharedNameList cases;
    cases.set({QStringLiteral("орлов"), QStringLiteral("ОРЛОВ"), QStringLiteral("Орлов"), QStringLiteral("Орлов")});
    for (const auto& [text, current] : {std::pair{"Орлов", 2}, {"ОРЛОВ", 1}, {"орлоВ", -1}, {"", -1}}) {
        PickListCombo box;
        box.setText(QString::fromUtf8(text));
        box.showShared(&cases);
        EXPECT_EQ(box.currentIndex(), current) << text;
        EXPECT_EQ(box.text(), QString::fromUtf8(text));
    }

    list->removeAt(1);
    list->insertAt(0, QStringLiteral("Зайцев"));
    list->insertAt(2, QStringLiteral("Орлова"));
    for (PickListCombo* box : {&first, &second, &other})
        EXPECT_EQ(box->items(), (QStringList{"Зайцев", "Волков", "Орлова"}));
    EXPECT_EQ(first.text(), QStringLiteral("Орлов"));
    EXPECT_EQ(second.text(), QStringLiteral("Ор"));
    second.show();
    QApplication::setActiveWindow(&second);
    second.setFocus();
    second.lineEdit()->clear();
    typeText(second.lineEdit(), QStringLiteral("ор"));
    EXPECT_EQ(second.text(), QStringLiteral("орлова"));
    EXPECT_EQ(second.lineEdit()->selectedText(), QStringLiteral("лова"));

    other.setItems({QStringLiteral("Своё")});
    first.addEntry(QStringLiteral("Яковлев"));
    EXPECT_FALSE(other.showsShared(list.get()));
    EXPECT_FALSE(first.showsShared(list.get()));
    EXPECT_EQ(list->entries(), (QStringList{"Зайцев", "Волков", "Орлова"}));
    EXPECT_EQ(first.items(), (QStringList{"Зайцев", "Волков", "Орлова", "Яковлев"}));

    list.reset();
    EXPECT_EQ(second.items(), (QStringList{"Зайцев", "Волков", "Орлова"}));
    EXPECT_EQ(second.text(), QStringLiteral("орлова"));
    EXPECT_EQ(second.lineEdit()->selectedText(), QStringLiteral("лова"));
    second.setItems({QStringLiteral("Новый")});
    EXPECT_EQ(second.items(), QStringList{QStringLiteral("Новый")});
}
