// The date dialog, and the program's dialogs behind the choice, date and pick-list services.
#include "../core/installed_clock.h"
#include "core/text/date_value.h"
#include "core/shared/unitglo_state.h"
#include "foundation/choice_dialog.h"
#include "foundation/date_dialog.h"
#include "foundation/dialog_services.h"
#include "foundation/pick_list_editor.h"
#include "platform/service_doubles.h"
#include "widgets/color_button.h"
#include "widgets/date_picker.h"

#include "typing.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Runs `act` once the dialog's modal loop is running.
void whileShown(QObject* context, std::function<void()> act)
{
    // The zero-delay timer fires only once an event loop runs, which here is the modal loop inside
    // askDate. Binding it to the dialog as context drops the call if the dialog is gone first.
    QTimer::singleShot(0, context, std::move(act));
}

// Passed to askDate and expected back word for word in the read-only "Koment" box.
const QString Explanation = QStringLiteral("Входящие до указанной даты будут удалены из Главной");

}  // namespace

TEST(DataDialog, ShowsTheProposalKeepingThePickersTimeAndHidesItOnDalee)
{
    // Fixes the clock at 10:20:30, so the answer's time of day can be checked after only the date
    // is changed.
    InstalledClock clock(at("2024-03-05T10:20:30"));
    TDataDialog dialog;
    auto* picker = dialog.findChild<DatePicker*>(QStringLiteral("DateSreza"));
    auto* button = dialog.findChild<TdxfColorButton*>(QStringLiteral("nWipolnit"));
    EXPECT_TRUE(picker->isHidden());
    EXPECT_EQ(button->text(), QStringLiteral("Далее"));
    EXPECT_EQ(button->color(), QColor(0, 255, 0));

    bool pickerShown = false;
    QString shownText;
    // Runs inside askDate's loop: it records what is shown, picks 31 Jan 2023, then clicks
    // "Далее", which ends the loop.
    whileShown(&dialog, [&] {
        pickerShown = picker->isVisible();
        shownText = dialog.findChild<QTextEdit*>(QStringLiteral("Koment"))->toPlainText();
        picker->setDate(QDate(2023, 1, 31));  // the person's choice
        button->click();
    });
    const double answer = dialog.askDate(QDate(2023, 3, 5), Explanation);
    EXPECT_TRUE(pickerShown);
    EXPECT_EQ(shownText, Explanation);
    // The time 10:20:30 from the installed clock survives the picked date.
    EXPECT_EQ(datevalue::toDateTime(answer), QDateTime(QDate(2023, 1, 31), QTime(10, 20, 30)));
    EXPECT_TRUE(picker->isHidden());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Дата и/или время контроля"));
}

TEST(DataDialog, ClosedByTheCloseBoxItStillAnswersThePickersDate)
{
    TDataDialog dialog;
    // Closing skips "Далее", so the proposed 5 Mar 2023 comes back and the picker stays visible,
    // unlike after "Далее".
    whileShown(&dialog, [&] { dialog.close(); });
    const double answer = dialog.askDate(QDate(2023, 3, 5), Explanation);
    EXPECT_EQ(datevalue::toDate(answer), QDate(2023, 3, 5));
    EXPECT_FALSE(dialog.findChild<DatePicker*>(QStringLiteral("DateSreza"))->isHidden());
}

// The explanation is text to read: the focus starts on the date, and Tab goes round the date and
// "Далее" without ever stopping in the explanation or typing into it.
TEST(DataDialog, TabPassesOverTheExplanation)
{
    TDataDialog dialog;
    auto* koment = dialog.findChild<QTextEdit*>(QStringLiteral("Koment"));
    auto* picker = dialog.findChild<DatePicker*>(QStringLiteral("DateSreza"));
    auto* button = dialog.findChild<TdxfColorButton*>(QStringLiteral("nWipolnit"));
    QList<QWidget*> focused;
    whileShown(&dialog, [&] {
        QApplication::setActiveWindow(&dialog);
        // Records the focus widget before each of six Tab presses, so the list holds every stop
        // the Tab order makes.
        for (int press = 0; press < 6; ++press) {
            QWidget* now = QApplication::focusWidget();
            focused.append(now);
            // With no focus widget there is nothing to send Tab to, so a null is recorded and the
            // loop moves on.
            if (now)
                pressKey(now, Qt::Key_Tab, QStringLiteral("\t"));
        }
        dialog.close();
    });
    dialog.askDate(QDate(2023, 3, 5), Explanation);
    // The first focus may be the picker itself or one of its children, such as its line edit, so
    // either counts.
    EXPECT_TRUE(picker->isAncestorOf(focused.value(0)) || focused.value(0) == picker);
    EXPECT_TRUE(focused.contains(button));
    EXPECT_FALSE(focused.contains(koment));
    // The viewport is a separate child widget of the text edit, so focus on it is checked as well.
    EXPECT_FALSE(focused.contains(koment->viewport()));
    EXPECT_EQ(koment->toPlainText(), Explanation);
    EXPECT_TRUE(koment->isReadOnly());
}

TEST(DialogServices, TheProgramsDialogsAnswerTheServices)
{
    ServiceDoubles doubles;
    TWibor wibor;
    TDataDialog dataDialog;
    TRedak redak;
    installDialogServices(wibor, dataDialog, redak);

    // Preset to -1 so the check below proves the dialog itself wrote 2.
    UnitGlo::OtvetWibor = -1;
    whileShown(&wibor, [&] { wibor.findChild<TdxfColorButton*>(QStringLiteral("Udalit"))->click(); });
    EXPECT_EQ(services().choice->VyborIzTreh(QStringLiteral("Удалить окончательно"), QStringLiteral("Удалить в Архив"),
                                             QStringLiteral("Ничего не делать"), QStringLiteral("Действие с Карточкой")),
              2);
    EXPECT_EQ(UnitGlo::OtvetWibor, 2);

    whileShown(&dataDialog, [&] { dataDialog.close(); });
    EXPECT_EQ(datevalue::toDate(services().dateDialog->askDate(QDate(2022, 2, 2), Explanation)), QDate(2022, 2, 2));

    whileShown(&redak, [&] {
        redak.findChild<QPlainTextEdit*>(QStringLiteral("Spisok"))->appendPlainText(QStringLiteral("Факс"));
        // Closing with a changed list raises the save question; the doubles record it, which the
        // count of one message box below confirms.
        redak.close();  // asked whether to save: the double answers Yes
    });
    EXPECT_EQ(services().pickListDialog->editList(QStringLiteral("Носитель"), {QStringLiteral("Бумага")}),
              (QStringList{QStringLiteral("Бумага"), QStringLiteral("Факс")}));
    EXPECT_EQ(doubles.messages.boxes.size(), 1);
}

TEST(DialogServices, TheChoiceDoubleLeavesItsAnswerWhereCallersLook)
{
    ServiceDoubles doubles;
    // Only one queued answer: the first call returns 3, and the second, with the queue empty,
    // returns 0.
    doubles.choice.answers = {3};
    UnitGlo::OtvetWibor = -1;
    EXPECT_EQ(services().choice->VyborIzTreh(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                             QStringLiteral("d")),
              3);
    EXPECT_EQ(UnitGlo::OtvetWibor, 3);
    EXPECT_EQ(services().choice->VyborIzTreh(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                             QStringLiteral("d")),
              0);
    EXPECT_EQ(UnitGlo::OtvetWibor, 0);
    ASSERT_EQ(doubles.choice.questions.size(), 2);
    // The fourth argument is recorded as the question's caption.
    EXPECT_EQ(doubles.choice.questions[0].caption, QStringLiteral("d"));
}
