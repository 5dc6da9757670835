// The sign-in: the user table it makes and loads, the password check, rights and lock-out.
#include "../core/installed_clock.h"
#include "../core/temp_program_folder.h"
#include "core/text/cp1251.h"
#include "core/text/date_value.h"
#include "core/storage/record_bytes.h"
#include "core/shared/unitglo_state.h"
#include "foundation/sign_in_window.h"
#include "platform/service_doubles.h"
#include "widgets/color_button.h"

#include "typing.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>

#include <cstring>

#include <gtest/gtest.h>

namespace {

// One row of the user table as the tests write it: each text goes into the DostupRec field of the
// same name.
struct User {
    const char* kod;
    const char* fio;
    const char* parol;
    const char* dostup;
};

// Writes Dostup.dat afresh from `users`, in vector order with no header, so the file holds
// `users.size()` records back to back and the sign-in loads them in that order. Every record gets
// the same Data value.
void writeUsers(const TempProgramFolder& folder, const std::vector<User>& users)
{
    QByteArray records;
    for (const User& u : users) {
        DostupRec rec{};
        rec.Kod.set(QString::fromUtf8(u.kod));
        rec.Data = 45000;
        rec.FIO.set(QString::fromUtf8(u.fio));
        rec.Parol.set(QString::fromUtf8(u.parol));
        rec.Dostup.set(QString::fromUtf8(u.dostup));
        records += recordbytes::of(rec);
    }
    folder.write(QStringLiteral("Dostup.dat"), records);
}

// The main incoming window as the sign-in sees it: counts its showings, with the rights letter
// it is shown for.
class MainWindowStandIn : public QDialog {
public:
    // QDialog::exec would run a modal loop. This one only counts the showing and returns Rejected
    // at once, so the test goes on, and the sign-in sees its main window closed.
    int exec() override
    {
        ++shown;
        // The rights letter is copied at the moment of showing, so a later change to
        // UnitGlo::PolzDostup cannot hide which rights the main window was opened with.
        rightsWhenShown = UnitGlo::PolzDostup;
        return QDialog::Rejected;
    }
    int shown = 0;
    QString rightsWhenShown;
};

class SignIn : public ::testing::Test {
protected:
    // UnitGlo::FDostup is global state shared by every test in the process. Closing it here keeps
    // one test's open user table from carrying into the next test's folder.
    void TearDown() override { UnitGlo::FDostup.close(); }

    // Creates the sign-in window over the folder's user table, wired to the stand-in.
    std::unique_ptr<TZapusk> open()
    {
        // Constructing the window already reads Dostup.dat, or on a first start writes it, and
        // sets UnitGlo::KolPolz. The tests check both right after open(), with no show or click.
        auto zapusk = std::make_unique<TZapusk>();
        zapusk->setMainWindow(&form1);
        // `closed` counts each emission. Tests that loop reset it along with form1.shown, since
        // the fixture lives through every case of the loop.
        QObject::connect(zapusk.get(), &TZapusk::closed, [this] { ++closed; });
        return zapusk;
    }
    // Types the password and presses "Дальше" programmatically. The window need not be shown for
    // the check to run.
    static void attempt(TZapusk& zapusk, const QString& password)
    {
        zapusk.findChild<QLineEdit*>(QStringLiteral("NomZamka"))->setText(password);
        zapusk.findChild<TdxfColorButton*>(QStringLiteral("Dalee"))->click();
    }
    static QString komentar(TZapusk& zapusk) { return zapusk.findChild<QLineEdit*>(QStringLiteral("Komentar"))->text(); }

    TempProgramFolder folder;
    ServiceDoubles doubles;
    // A fixed clock, so the date the default users are stamped with can be compared with a value
    // computed from the same day.
    InstalledClock clock{at("2024-03-05T10:20:30")};
    MainWindowStandIn form1;
    int closed = 0;
};

// A user record as the layout lays it out: length bytes, texts, the date, zero elsewhere.
QByteArray userBytes(const char* kod, const QString& fio, const QByteArray& parol, const char* dostup, double data)
{
    // A 48-byte record in which each text is a length byte followed by its bytes: kod at 0, the
    // double at 8, fio at 16 in cp1251, parol at 37, dostup at 44. For password "123456", byte 37
    // holds 6, bytes 38 to 43 hold the digits, and dostup starts right after, at 44.
    QByteArray r(48, '\0');
    auto put = [&r](int offset, const QByteArray& text) {
        r[offset] = char(text.size());
        r.replace(offset + 1, text.size(), text);
    };
    put(0, kod);
    // The double is copied raw, in the machine's byte order, as the record holds it.
    std::memcpy(r.data() + 8, &data, sizeof data);
    put(16, cp1251::encode(fio));
    put(37, parol);
    put(44, dostup);
    return r;
}

}  // namespace

TEST_F(SignIn, FirstStartMakesTheFourDefaultUsers)
{
    // No Dostup.dat exists in a fresh folder, so open() makes the four default users.
    auto zapusk = open();
    const QByteArray file = folder.bytes(QStringLiteral("Dostup.dat"));
    ASSERT_EQ(file.size(), 4 * 48);

    const double today = datevalue::fromDate(QDate(2024, 3, 5));
    const QString names[] = {QStringLiteral("Администратор"), QStringLiteral("Пользователь 1"),
                             QStringLiteral("Пользователь 2"), QStringLiteral("Пользователь 3")};
    const char* const codes[] = {"01", "02", "03", "04"};
    QSet<QByteArray> passwords;
    for (int i = 0; i < 4; ++i) {
        // Record i starts at i*48. Its password length is at +37 and the text follows. For i = 2:
        // length at 133, password from 134.
        const QByteArray parol = file.mid(i * 48 + 38, quint8(file[i * 48 + 37]));
        EXPECT_EQ(parol.size(), 6);
        EXPECT_TRUE(std::all_of(parol.begin(), parol.end(), [](char c) { return c >= '0' && c <= '9'; }));
        EXPECT_NE(parol, QByteArray("580317")) << "the password shown at the start admits no one";
        passwords.insert(parol);
        // Besides the password, the whole record must match: code, name, today's date, "Z" for the
        // administrator and "W" for the three users.
        EXPECT_EQ(file.mid(i * 48, 48), userBytes(codes[i], names[i], parol, i == 0 ? "Z" : "W", today)) << i;
    }
    // Four distinct passwords in the set means no two default users share one.
    EXPECT_EQ(passwords.size(), 4);

    EXPECT_EQ(UnitGlo::KolPolz, 4);
    EXPECT_EQ(UnitGlo::PolzKod, QStringLiteral("01"));
    EXPECT_EQ(UnitGlo::PolzDostup, QStringLiteral("Z"));
    EXPECT_TRUE(doubles.messages.boxes.isEmpty());
}

TEST_F(SignIn, EachDefaultUserIsAdmittedWithTheirRights)
{
    struct Case {
        const char* password;
        const char* kod;
        const char* fio;
        const char* dostup;
    };
    const Case cases[] = {
        {"246810", "01", "Администратор", "Z"},
        {"135791", "02", "Пользователь 1", "W"},
        {"975319", "03", "Пользователь 2", "W"},
        {"864208", "04", "Пользователь 3", "W"},
    };
    // Each default password must admit exactly its own user, with that user's code, name and
    // rights set globally.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        form1.shown = 0;
        closed = 0;
        auto zapusk = open();
        attempt(*zapusk, QString::fromLatin1(c.password));
        EXPECT_EQ(zapusk->DostupOK(), 1);
        EXPECT_EQ(form1.shown, 1);
        EXPECT_EQ(form1.rightsWhenShown, QString::fromUtf8(c.dostup));
        EXPECT_EQ(closed, 1) << "the program ends when the main window closes";
        EXPECT_EQ(UnitGlo::PolzKod, QString::fromUtf8(c.kod));
        EXPECT_EQ(UnitGlo::PolzFIO, QString::fromUtf8(c.fio));
        EXPECT_EQ(UnitGlo::PolzDostup, QString::fromUtf8(c.dostup));
    }
}

// Three wrong passwords each give a numbered refusal and leave "Дальше" visible. The fourth press
// is still checked, whether right or wrong, and then the button is hidden and the message changes
// in both cases.
TEST_F(SignIn, TheFourthPressIsCheckedThenOnlyExitRemains)
{
    for (const bool lastRight : {false, true}) {
        SCOPED_TRACE(lastRight);
        form1.shown = 0;
        auto zapusk = open();
        auto* dalee = zapusk->findChild<TdxfColorButton*>(QStringLiteral("Dalee"));
        // Shown, because isVisible() on the button is false while its window is hidden.
        zapusk->show();
        for (int i = 1; i <= 3; ++i) {
            attempt(*zapusk, QStringLiteral("000000"));
            EXPECT_EQ(komentar(*zapusk), QStringLiteral("Что-то я Вас не припоминаю %1").arg(i));
            EXPECT_TRUE(dalee->isVisible());
        }
        attempt(*zapusk, lastRight ? QStringLiteral("246810") : QStringLiteral("000000"));
        EXPECT_EQ(form1.shown, lastRight ? 1 : 0);
        // The counter reaches 4 after the fourth press, right or wrong.
        EXPECT_EQ(zapusk->KolPopyt(), 4);
        EXPECT_FALSE(dalee->isVisible());
        EXPECT_EQ(komentar(*zapusk), QStringLiteral("Ознакомтесь с инструкцией"));
        // Enter no longer signs in either.
        auto* nomZamka = zapusk->findChild<QLineEdit*>(QStringLiteral("NomZamka"));
        nomZamka->setText(QStringLiteral("246810"));
        pressKey(nomZamka, Qt::Key_Return);
        EXPECT_EQ(form1.shown, lastRight ? 1 : 0);
        zapusk->close();
    }
}

TEST_F(SignIn, APasswordTypedAtOnceAndEnterSignIn)
{
    auto zapusk = open();
    zapusk->show();
    // Made active so the field holding the focus becomes QApplication::focusWidget().
    QApplication::setActiveWindow(zapusk.get());
    QWidget* focused = QApplication::focusWidget();
    ASSERT_EQ(focused, zapusk->findChild<QLineEdit*>(QStringLiteral("NomZamka")));
    typeText(focused, QStringLiteral("246810"));  // replaces the text shown there
    // Typing leaves the greeting as it was; only a check changes the message.
    EXPECT_EQ(komentar(*zapusk), QStringLiteral("                           Стой! Кто идёт?"));
    pressKey(focused, Qt::Key_Return);
    EXPECT_EQ(form1.shown, 1);
    EXPECT_EQ(form1.rightsWhenShown, QStringLiteral("Z"));
    EXPECT_EQ(closed, 1);
}

// After a refusal, the focus goes back to the password field with its text selected, so the next
// typing replaces it.
TEST_F(SignIn, ARefusedPasswordStandsSelectedInItsFieldForTheNextTry)
{
    // Refused after Enter in the field, and after a press on "Дальше", which takes the focus.
    for (const bool byEnter : {true, false}) {
        SCOPED_TRACE(byEnter ? "Enter" : "Дальше");
        form1.shown = 0;
        auto zapusk = open();
        zapusk->show();
        QApplication::setActiveWindow(zapusk.get());
        auto* nomZamka = zapusk->findChild<QLineEdit*>(QStringLiteral("NomZamka"));
        typeText(nomZamka, QStringLiteral("000000"));
        if (byEnter) {
            pressKey(nomZamka, Qt::Key_Return);
        } else {
            auto* dalee = zapusk->findChild<TdxfColorButton*>(QStringLiteral("Dalee"));
            // The focus is moved to the button as a mouse press would move it, so the test sees
            // that the refusal brings the focus back to the field.
            dalee->setFocus(Qt::MouseFocusReason);
            dalee->click();
        }
        ASSERT_EQ(zapusk->DostupOK(), 0);
        EXPECT_EQ(QApplication::focusWidget(), nomZamka);
        EXPECT_EQ(nomZamka->selectedText(), QStringLiteral("000000"));
        // The next password replaces the refused one.
        typeText(QApplication::focusWidget(), QStringLiteral("246810"));
        pressKey(nomZamka, Qt::Key_Return);
        EXPECT_EQ(form1.shown, 1);
    }
}

TEST_F(SignIn, TheUserAdmittedAfterARefusedAttemptGetsHisOwnRights)
{
    // The second user has the rights letter "X", which the sign-in refuses as closed access.
    writeUsers(folder, {{"01", "Иванов", "111111", "W"}, {"02", "Закрыт", "333333", "X"},
                        {"03", "Петров", "222222", "Z"}});
    auto zapusk = open();
    attempt(*zapusk, QStringLiteral("333333"));
    EXPECT_EQ(zapusk->DostupOK(), 0);
    // A refusal for closed rights counts as an attempt too, numbered 1 in the message.
    EXPECT_EQ(komentar(*zapusk), QStringLiteral("Вам доступ закрыт 1"));
    EXPECT_EQ(form1.shown, 0);

    // The next password admits another user, and the rights shown are that user's "Z", not
    // anything left from the refused one.
    attempt(*zapusk, QStringLiteral("222222"));
    EXPECT_EQ(form1.shown, 1);
    EXPECT_EQ(form1.rightsWhenShown, QStringLiteral("Z"));
}

TEST_F(SignIn, AnEmptyUserTableAdmitsNoOne)
{
    // An existing empty table is kept as it is: no users are loaded and no defaults are written.
    folder.write(QStringLiteral("Dostup.dat"), QByteArray());
    auto zapusk = open();
    EXPECT_EQ(UnitGlo::KolPolz, 0);
    attempt(*zapusk, QStringLiteral("246810"));
    EXPECT_EQ(zapusk->DostupOK(), 0);
    EXPECT_EQ(komentar(*zapusk), QStringLiteral("Вам доступ закрыт 1"));
    EXPECT_EQ(folder.bytes(QStringLiteral("Dostup.dat")).size(), 0) << "an existing table is never replaced";
}

// Eleven users are written, all with code "01". Only the first ten are loaded, so the tenth
// password admits and the eleventh is refused; the shared code does not stop loading.
TEST_F(SignIn, OnlyTenUsersAreLoaded)
{
    std::vector<User> users;
    const char* const passwords[] = {"100000", "100001", "100002", "100003", "100004", "100005",
                                     "100006", "100007", "100008", "100009", "100010"};
    for (const char* p : passwords)
        users.push_back({"01", "Пользователь", p, "Z"});
    writeUsers(folder, users);
    auto zapusk = open();
    EXPECT_EQ(UnitGlo::KolPolz, 10);
    attempt(*zapusk, QStringLiteral("100009"));
    EXPECT_EQ(zapusk->DostupOK(), 1);
    attempt(*zapusk, QStringLiteral("100010"));
    EXPECT_EQ(zapusk->DostupOK(), 0);
}

TEST_F(SignIn, AnUnreadableUserTableIsReportedAndRefusesEveryone)
{
    // A directory cannot be opened as the table, so reading fails. One error box names the file,
    // and the user count stays 0.
    QDir(folder.path(QString())).mkdir(QStringLiteral("Dostup.dat"));  // a folder in the file's place
    auto zapusk = open();
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(doubles.messages.boxes[0].icon, MsgIcon::Error);
    EXPECT_TRUE(doubles.messages.boxes[0].text.contains(QStringLiteral("Dostup.dat")));
    EXPECT_EQ(UnitGlo::KolPolz, 0);
    attempt(*zapusk, QStringLiteral("246810"));
    EXPECT_EQ(zapusk->DostupOK(), 0);
    EXPECT_EQ(form1.shown, 0);
}

TEST_F(SignIn, LayoutAndTheHoverOverThePasswordFrame)
{
    auto zapusk = open();
    EXPECT_EQ(zapusk->windowTitle(), QStringLiteral("Tamrex 20.4.22."));
    EXPECT_EQ(komentar(*zapusk), QStringLiteral("                           Стой! Кто идёт?"));
    auto* nomZamka = zapusk->findChild<QLineEdit*>(QStringLiteral("NomZamka"));
    // The field starts with a preset password, which the first-start test requires to match no
    // default user.
    EXPECT_EQ(nomZamka->text(), QStringLiteral("580317"));
    EXPECT_EQ(nomZamka->maxLength(), 12);
    EXPECT_EQ(nomZamka->echoMode(), QLineEdit::Password);
    EXPECT_EQ(zapusk->findChild<TdxfColorButton*>(QStringLiteral("Dalee"))->color(), QColor(0, 255, 0));
    EXPECT_EQ(zapusk->findChild<TdxfColorButton*>(QStringLiteral("dxfColorButton1"))->color(), QColor(255, 0, 0));

    zapusk->show();
    auto* registrac = zapusk->findChild<QGroupBox*>(QStringLiteral("Registrac"));
    // The move is sent straight to the group box, so no real cursor is needed for the hover
    // message.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), registrac->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(registrac, &move);
    EXPECT_EQ(komentar(*zapusk), QStringLiteral("Не меняйте не прочитав инструкции"));

    // The red button closes the sign-in without ever showing the main window, and `closed` fires
    // once.
    zapusk->findChild<TdxfColorButton*>(QStringLiteral("dxfColorButton1"))->click();
    EXPECT_FALSE(zapusk->isVisible());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(form1.shown, 0);
}
