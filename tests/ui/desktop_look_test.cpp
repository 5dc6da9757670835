// The program on an office desktop: Russian standard buttons, and every top-level window within
// the work area of a 1366 x 768 screen.

#include "platform/desktop_look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

// Checks that a standard question box shows Russian button texts and that a calendar starts its
// week on Monday with Russian month names. The box is read and closed from a zero-delay timer,
// because QMessageBox::question blocks in its own modal loop until the box closes.
TEST(DesktopLook, AStandardQuestionHasRussianButtons)
{
    QStringList texts;
    // The timer fires only once the modal loop is running, so the active modal widget is the
    // question box.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // Ampersands are mnemonic markers and are removed so the texts compare as shown.
        for (QAbstractButton* b : box->buttons())
            texts.append(b->text().remove(QLatin1Char('&')));
        box->done(QMessageBox::Cancel);
    });
    QMessageBox::question(nullptr, QStringLiteral("Вопрос"), QStringLiteral("Удалить?"),
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok);
    // Sorting makes the check independent of the order in which the box lays out its buttons.
    texts.sort();
    EXPECT_EQ(texts, QStringList({QStringLiteral("OK"), QStringLiteral("Да"), QStringLiteral("Нет"),
                                  QStringLiteral("Отмена")}));

    QCalendarWidget calendar;
    EXPECT_EQ(calendar.firstDayOfWeek(), Qt::Monday);
    // QLocale counts months from 1, so month 5 is May.
    EXPECT_EQ(calendar.locale().standaloneMonthName(5), QStringLiteral("май"));
}
