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
    void press(QWidget* edit, quint64 at)
    {
        const QPointF end(edit->width() - 4, edit->height() / 2.0);  // right of the text, as a click into the box lands
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent click(type, end, edit->mapToGlobal(end), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            click.setTimestamp(at);
            QApplication::sendEvent(edit, &click);
        }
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
    enum class Focus { Click, LateClick, Tab };
    Desktop desktop;
    for (const auto& b : boxes) {
        for (Focus focus : {Focus::Click, Focus::LateClick, Focus::Tab}) {
            SCOPED_TRACE(std::string(b.box) + (focus == Focus::Click ? " click" : focus == Focus::Tab ? " Tab" : " late click"));
            shownWindow(b.window)();
            auto* box = in<PickListCombo>(b.window, b.box);
            // Leaving a name box may fill the next one (the correspondent's organisation): empty it after.
            box->setFocus(focus == Focus::Tab ? Qt::TabFocusReason : Qt::MouseFocusReason);
            ASSERT_TRUE(box->hasFocus());
            box->setText(QString());
            const quint64 clicked = desktop.tick();
            if (focus == Focus::Click)
                desktop.press(box->lineEdit(), clicked);
            desktop.type(box, kName.left(3));
            // The click handed over after the first keys, and the window's lists given again.
            if (focus == Focus::LateClick)
                desktop.press(box->lineEdit(), clicked);
            if (b.reload)
                b.reload();
            desktop.type(box, kName.mid(3, 5));
            if (focus == Focus::LateClick)
                desktop.press(box->lineEdit(), clicked);
            desktop.type(box, kName.mid(8));
            EXPECT_EQ(box->text(), kName);
        }
    }
    // The next window made starts as the program's first.
    UnitGlo::RegimIsh.clear();
}
