/*
 * Checks that guarded runs a handler and reports whether it finished, turning any thrown value
 * into exactly one error box and a false result, and that connectGuarded wraps signal handlers the
 * same way. Each test creates a ServiceDoubles first, so the boxes can be counted and read
 * afterwards from doubles.messages.boxes. SaveWindow's handler counts its runs before it throws,
 * so a test can tell that the handler was entered before the box appeared.
 */
#include "core/storage/errors.h"
#include "platform/handler_guard.h"
#include "platform/service_doubles.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

class SaveWindow : public QWidget {
public:
    int saves = 0;
    // The count is raised before the throw, so saves equal to 1 shows the click reached this
    // handler and the IoError came from inside it.
    void nSaveClick()
    {
        ++saves;
        throw IoError(QStringLiteral("Baza\\KartIsh.dat"), QStringLiteral("запись"));
    }
};

}  // namespace

TEST(HandlerGuard, ErrorEndsHandlerWithOneErrorBoxNamingTheFile)
{
    ServiceDoubles doubles;
    QWidget owner;
    bool afterThrow = false;

    // The statement after the throw can never run; afterThrow staying false shows control left at
    // the throw, and ran shows guarded reported the failure.
    const bool ran = guarded(&owner, [&] {
        throw IoError(QStringLiteral("Baza\\Anketi.dat"), QStringLiteral("чтение"), QStringLiteral("нет доступа"));
        afterThrow = true;
    });

    EXPECT_FALSE(ran);
    EXPECT_FALSE(afterThrow);
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    const MessagesDouble::Box& box = doubles.messages.boxes.front();
    EXPECT_EQ(box.caption, QStringLiteral("Tamrex"));
    EXPECT_EQ(box.icon, MsgIcon::Error);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    // The text must name both the path and the operation given to IoError; the third argument is
    // not checked here.
    EXPECT_TRUE(box.text.contains(QStringLiteral("Baza\\Anketi.dat"))) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral("чтение")));
}

TEST(HandlerGuard, NormalHandlerRunsWithoutBox)
{
    ServiceDoubles doubles;
    int runs = 0;
    // A null owner is accepted, and a handler that returns normally makes guarded return true.
    EXPECT_TRUE(guarded(nullptr, [&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(doubles.messages.boxes.isEmpty());
}

TEST(HandlerGuard, EveryKindOfErrorBecomesTheBox)
{
    // A ConvertError gets its value quoted inside a fixed sentence, an AppError and a
    // std::exception give their own message, and a thrown non-exception such as an int gets a
    // generic text.
    const struct {
        std::function<void()> fail;
        QString text;
    } cases[] = {
        {[] { throw ConvertError(QStringLiteral("12:7x")); }, QStringLiteral("\"12:7x\" не является правильным значением")},
        {[] { throw AppError(QStringLiteral("Нет связи")); }, QStringLiteral("Нет связи")},
        {[] { throw std::out_of_range("index 7"); }, QStringLiteral("index 7")},
        {[] { throw 42; }, QStringLiteral("Непредвиденная ошибка")},
    };
    for (const auto& c : cases) {
        // A fresh ServiceDoubles per case keeps each case's box count at exactly one.
        ServiceDoubles doubles;
        EXPECT_FALSE(guarded(nullptr, c.fail));
        ASSERT_EQ(doubles.messages.boxes.size(), 1);
        EXPECT_EQ(doubles.messages.boxes.front().text, c.text);
    }
}

TEST(HandlerGuard, ConnectedHandlersRunInTheGuard)
{
    ServiceDoubles doubles;
    SaveWindow window;
    auto* nSave = new QPushButton(&window);
    auto* edit = new QLineEdit(&window);
    // connectGuarded takes either a member function of the receiver or a lambda that receives the
    // signal's argument.
    connectGuarded(nSave, &QPushButton::clicked, &window, &SaveWindow::nSaveClick);
    QString seen;
    connectGuarded(edit, &QLineEdit::textChanged, &window, [&](const QString& text) {
        seen = text;
        throw ConvertError(text);
    });

    // Both signals fire during these calls, and each throw becomes its own box in firing order, so
    // box 0 names the file from nSaveClick and box 1 holds the edited text.
    nSave->click();
    edit->setText(QStringLiteral("1x"));

    EXPECT_EQ(window.saves, 1);
    EXPECT_EQ(seen, QStringLiteral("1x"));
    ASSERT_EQ(doubles.messages.boxes.size(), 2);
    EXPECT_TRUE(doubles.messages.boxes[0].text.contains(QStringLiteral("Baza\\KartIsh.dat")));
    EXPECT_TRUE(doubles.messages.boxes[1].text.contains(QStringLiteral("1x")));
}
