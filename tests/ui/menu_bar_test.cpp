// The program's menu bar gives the focus back to the control that held it when a command reached
// by keyboard is done.
#include "widgets/menu_bar.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

#include <gtest/gtest.h>

#include "typing.h"

namespace {

// A window with two boxes under a bar with a menu ("Сервис": "Цвет") and a command of the bar
// itself ("Список"); each opens a modal window that closes at once, after its box took the focus
// when asked: the focus then was in another window in between, and the box it left is still the
// one to give it back to.
class MenuBarTest : public ::testing::Test {
protected:
    MenuBarTest()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->setMenuBar(bar);
        layout->addWidget(first);
        layout->addWidget(second);
        QMenu* service = bar->addMenu(QStringLiteral("Сервис"));
        for (QAction* a : {service->addAction(QStringLiteral("Цвет")), bar->addAction(QStringLiteral("Список"))})
            QObject::connect(a, &QAction::triggered, &window, [this] {
                QDialog opened(&window);
                auto* box = new QLineEdit(&opened);
                QTimer::singleShot(0, &opened, [this, &opened, box] {
                    if (focusInOpened) {
                        QApplication::setActiveWindow(&opened);
                        box->setFocus();
                        EXPECT_TRUE(box->hasFocus());
                    }
                    opened.close();
                });
                opened.exec();
                ++commands;
            });
        window.show();
        QApplication::setActiveWindow(&window);
        second->setFocus();
    }

    QDialog window;
    MenuBar* bar = new MenuBar;
    QLineEdit* first = new QLineEdit;
    QLineEdit* second = new QLineEdit;
    int commands = 0;
    // The window a command opens takes the focus into its box before it closes.
    bool focusInOpened = false;
};

}  // namespace

TEST_F(MenuBarTest, TheFocusIsBackWhereItWasAfterACommandChosenByKeyboard)
{
    const struct {
        const char* how;
        std::function<void(MenuBar*)> choose;
    } cases[] = {
        {"a command of the bar",
         [](MenuBar* bar) {
             pressKey(bar, Qt::Key_Right);
             pressKey(bar, Qt::Key_Return);
         }},
        {"a command of a menu",
         [](MenuBar* bar) {
             pressKey(bar, Qt::Key_Down);
             ASSERT_NE(QApplication::activePopupWidget(), nullptr);
             pressKey(QApplication::activePopupWidget(), Qt::Key_Return);
         }},
    };
    for (const auto& c : cases)
        for (const bool boxInTheWindow : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.how << (boxInTheWindow ? ", a box in the window opened" : ""));
            focusInOpened = boxInTheWindow;
            const int before = commands;
            pressAltAlone(second);
            ASSERT_TRUE(bar->hasFocus());
            c.choose(bar);
            QApplication::setActiveWindow(&window);  // the window system gives the window back
            EXPECT_EQ(commands, before + 1);
            EXPECT_EQ(QApplication::focusWidget(), second);
            EXPECT_EQ(bar->activeAction(), nullptr);
        }
}

// The bar reached, then another window taken (none of the program's, or one whose box takes the
// focus) and this one given back: the bar lost its highlight on the way, and the focus goes back
// to the box.
TEST_F(MenuBarTest, TheFocusIsBackWhenTheWindowComesBackToABarWithNothingHighlighted)
{
    QWidget other;
    auto* otherBox = new QLineEdit(&other);
    for (QWidget* taken : {static_cast<QWidget*>(nullptr), &other}) {
        SCOPED_TRACE(taken ? "a window with a box" : "no window of the program");
        pressAltAlone(second);
        ASSERT_TRUE(bar->hasFocus());
        if (taken) {
            other.show();
            QApplication::setActiveWindow(&other);
            otherBox->setFocus();
            ASSERT_TRUE(otherBox->hasFocus());
        } else {
            QApplication::setActiveWindow(nullptr);
        }
        QApplication::setActiveWindow(&window);
        EXPECT_EQ(QApplication::focusWidget(), second);
        EXPECT_EQ(bar->activeAction(), nullptr);
    }
    EXPECT_EQ(commands, 0);
}
