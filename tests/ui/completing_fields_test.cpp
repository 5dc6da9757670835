// Typing at full speed into the name boxes that complete inline, right after the focus arrived by
// a click or by Tab, gives the entry typed and never a completed rest twice ("Морозов В.П.В.П.").

#include "directory_fixture.h"

#include "core/shared/unitglo_state.h"
#include "outgoing/outgoing_window.h"
#include "platform/activation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <functional>

namespace {

const QString kName = QStringLiteral("Морозов В.П.");

// The desktop's events carry their time stamps (milliseconds): a click, then the keys after it.
class Desktop {
public:
    // A click right of the text, as a click into the box lands.
    void press(QWidget* edit, quint64 at)
    {
        send(edit, QEvent::MouseButtonPress, end(edit), at);
        send(edit, QEvent::MouseButtonRelease, end(edit), at);
    }
    // Pressed at the start of the box and drawn right of the text.
    void drag(QWidget* edit, quint64 at)
    {
        const QPointF start(4, edit->height() / 2.0);
        send(edit, QEvent::MouseButtonPress, start, at);
        send(edit, QEvent::MouseMove, QPointF(edit->width() / 2.0, start.y()), at);
        send(edit, QEvent::MouseMove, end(edit), at);
        send(edit, QEvent::MouseButtonRelease, end(edit), at);
    }
    void doubleClick(QWidget* edit, quint64 at)
    {
        press(edit, at);
        send(edit, QEvent::MouseButtonDblClick, end(edit), at);
        send(edit, QEvent::MouseButtonRelease, end(edit), at);
    }
    void type(QWidget* box, const QString& text)
    {
        for (QChar c : text) {
            now_ += 17;
            for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent key(type, c.unicode() >= 0x400 ? int(Qt::Key_unknown) : int(c.toUpper().unicode()),
                              Qt::NoModifier, QString(c));
                key.setTimestamp(now_);
                QApplication::sendEvent(box, &key);
            }
        }
    }
    quint64 now() const { return now_; }
    quint64 tick() { return now_ += 40; }

private:
    static QPointF end(QWidget* edit) { return QPointF(edit->width() - 4, edit->height() / 2.0); }
    static void send(QWidget* edit, QEvent::Type type, QPointF at, quint64 time)
    {
        const bool held = type != QEvent::MouseButtonRelease;
        QMouseEvent event(type, at, edit->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        event.setTimestamp(time);
        QApplication::sendEvent(edit, &event);
    }

    quint64 now_ = 100000;
};

}  // namespace

TEST_F(DirectoryTest, TypingAtFullSpeedIntoACompletingBoxGivesTheEntryOnce)
{
    writeFirms({{1, "Морозова А.А.", "Тула", "ООО Лес"}, {2, "Морозов В.П.", "Омск", "АО Порт"}});
    writeStaff({{1, "Морозова А.А.", "ОК", "11"}, {2, "Морозов В.П.", "Склад", "12"}});
    openAll();
    TIshod ishod(window.get());
    ishod.setDirectoryWindows(sotr.get(), rekv.get());
    find<PickListCombo>("Otpravitel")->setItems({QStringLiteral("Морозова А.А."), kName});
    const auto shownWindow = [](QWidget* w) {
        return [w] {
            w->show();
            QApplication::setActiveWindow(w);
        };
    };
    // The outgoing window's activation gives its boxes their lists again.
    const auto reactivated = [this, &ishod] {
        activation::focusMovedTo(window.get());
        activation::focusMovedTo(&ishod);
    };
    const struct {
        const char* box;
        QWidget* window;
        std::function<void()> reload;  // what may come between two keys; none where nothing does
    } boxes[] = {
        {"FIOAvtor", window.get(), {}},  {"Otpravitel", window.get(), {}},  {"KomuPor", window.get(), {}},
        {"KemOtpis", window.get(), {}},  {"FIOSotr", sotr.get(), {}},       {"FIORuk", rekv.get(), {}},
        {"FIOKor", &ishod, reactivated}, {"KemPodpis", &ishod, reactivated}, {"FIOIspoln", &ishod, reactivated},
    };
    // How the focus came and what of the desktop's mouse events, stamped before the keys, the
    // keys overtake.
    const struct {
        const char* how;
        bool byTab;
        bool clickFirst;
        void (Desktop::*late)(QWidget*, quint64);
    } ways[] = {
        {"click", false, true, nullptr},
        {"late click", false, false, &Desktop::press},
        {"late drag", false, false, &Desktop::drag},
        {"late double click", false, false, &Desktop::doubleClick},
        {"Tab", true, false, nullptr},
    };
    Desktop desktop;
    for (const auto& b : boxes) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(b.box) + " " + way.how);
            shownWindow(b.window)();
            auto* box = in<PickListCombo>(b.window, b.box);
            // Leaving a name box may fill the next one (the correspondent's organisation): empty it after.
            box->setFocus(way.byTab ? Qt::TabFocusReason : Qt::MouseFocusReason);
            ASSERT_TRUE(box->hasFocus());
            box->setText(QString());
            const quint64 clicked = desktop.tick();
            if (way.clickFirst)
                desktop.press(box->lineEdit(), clicked);
            desktop.type(box, kName.left(3));
            // The mouse handed over after the first keys, and the window's lists given again.
            if (way.late)
                (desktop.*way.late)(box->lineEdit(), clicked);
            if (b.reload)
                b.reload();
            desktop.type(box, kName.mid(3, 5));
            if (way.late)
                (desktop.*way.late)(box->lineEdit(), clicked);
            desktop.type(box, kName.mid(8));
            EXPECT_EQ(box->text(), kName);
        }
    }
    // The next window made starts as the program's first.
    UnitGlo::RegimIsh.clear();
}
