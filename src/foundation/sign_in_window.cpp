/*
 * Sign-in window that loads the user table into the shared UnitGlo arrays and admits a user by
 * password. The constructor builds the widgets and runs FormCreate, which clears the shared table
 * and opens Dostup.dat or creates it with the default users. FormCreate then copies records up to
 * the table's capacity into TabPolz and preselects the first user. DaleeClick runs ProveritDostup
 * to match the password and check rights, shows the main dialog modally on success and counts
 * presses. Closing the window emits closed().
 */
#include "foundation/sign_in_window.h"

#include "core/shared/clock.h"
#include "core/text/date_value.h"
#include "core/storage/record_bytes.h"
#include "core/settings/user_table.h"
#include "core/shared/unitglo_state.h"
#include "platform/handler_guard.h"
#include "widgets/color_button.h"
#include "widgets/form_background.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>

#include <algorithm>

namespace {

const QString PasswordHint = QStringLiteral("Не изменяйте здесь ничего, не прочитав инструкции!");

// The users of a new installation; the administrator first.
struct DefaultUser {
    const char* kod;
    const char* fio;
    const char* parol;
    const char* dostup;
};
// The first entry is the one FormCreate preselects as the current user after a fresh file is made.
const DefaultUser DefaultUsers[] = {
    {"01", "Администратор", "246810", "Z"},
    {"02", "Пользователь 1", "135791", "W"},
    {"03", "Пользователь 2", "975319", "W"},
    {"04", "Пользователь 3", "864208", "W"},
};

// Creates "Dostup.dat" with the default users; a file left empty by a failure is removed, so the
// next start makes the users again instead of refusing everyone.
void createDefaultUsers()
{
    // Every default user gets today's date, stored as a date value.
    const double today = datevalue::fromDate(appclock::current().today());
    QByteArray records;
    for (const DefaultUser& user : DefaultUsers) {
        // Value-initialised so each field starts zeroed before the five below are set.
        DostupRec rec{};
        rec.Kod.set(QString::fromUtf8(user.kod));
        rec.Data = today;
        rec.FIO.set(QString::fromUtf8(user.fio));
        rec.Parol.set(QString::fromUtf8(user.parol));
        rec.Dostup.set(QString::fromUtf8(user.dostup));
        records += recordbytes::of(rec);
    }
    // recreate() comes before the single appendAll, so all four records go in with one write.
    UnitGlo::FDostup.recreate();
    try {
        UnitGlo::FDostup.appendAll(records);
    } catch (...) {
        const QString path = UnitGlo::FDostup.path();
        UnitGlo::FDostup.close();
        QFile::remove(path);
        throw;
    }
}

}  // namespace

TZapusk::TZapusk(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Zapusk"));
    setWindowTitle(QStringLiteral("Tamrex 20.4.22."));
    setFixedSize(420, 210);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(silver);

    dxfBackGround1 = new TdxfBackGround(this);
    dxfBackGround1->setObjectName(QStringLiteral("dxfBackGround1"));
    dxfBackGround1->setBeginColor(QColor(0, 255, 255));
    dxfBackGround1->setEndColor(QColor(0, 0, 128));
    dxfBackGround1->setFillStyle(TdxfFillStyle::fsVert);
    dxfBackGround1->setSpeed(700);

    Komentar = new QLineEdit(QStringLiteral("                           Стой! Кто идёт?"), this);
    Komentar->setObjectName(QStringLiteral("Komentar"));
    Komentar->setGeometry(16, 16, 388, 24);

    Registrac = new QGroupBox(QStringLiteral("Пароль"), this);
    Registrac->setObjectName(QStringLiteral("Registrac"));
    Registrac->setToolTip(PasswordHint);
    Registrac->setGeometry(110, 52, 200, 62);
    Registrac->setMouseTracking(true);
    // The filter sends the group box's mouse moves to eventFilter; mouse tracking makes them
    // arrive without a pressed button.
    Registrac->installEventFilter(this);

    NomZamka = new QLineEdit(QStringLiteral("580317"), Registrac);
    NomZamka->setObjectName(QStringLiteral("NomZamka"));
    NomZamka->setToolTip(PasswordHint);
    // ProveritDostup uses only the first 6 of these up to 12 characters.
    NomZamka->setMaxLength(12);
    NomZamka->setEchoMode(QLineEdit::Password);
    NomZamka->setGeometry(12, 26, 176, 24);

    Dalee = roundButton("Dalee", QStringLiteral("Дальше"), QColor(0, 255, 0), QStringLiteral("Перейти в картотеку"),
                        this);
    Dalee->setGeometry(60, 132, 120, 56);
    dxfColorButton1 = roundButton("dxfColorButton1", QStringLiteral("Отмена"), QColor(255, 0, 0),
                                  QStringLiteral("Выйти из программы"), this);
    dxfColorButton1->setGeometry(240, 132, 120, 56);
    connectGuarded(Dalee, &QAbstractButton::clicked, this, &TZapusk::DaleeClick);
    // Enter in the password does what "Дальше" does, while "Дальше" is there to press.
    connectGuarded(NomZamka, &QLineEdit::returnPressed, this, [this] {
        if (!Dalee->isHidden())
            DaleeClick();
    });
    connectGuarded(dxfColorButton1, &QAbstractButton::clicked, this, &TZapusk::dxfColorButton1Click);

    // The person types the password at once: it goes into the hidden password, replacing the
    // text shown there, never into the message line.
    setTabOrder(NomZamka, Dalee);
    setTabOrder(Dalee, dxfColorButton1);
    setTabOrder(dxfColorButton1, Komentar);
    NomZamka->setFocus();
    NomZamka->selectAll();

    // A user table that cannot be read leaves the table empty, so every password is refused.
    guarded(this, [this] { FormCreate(); });
}

void TZapusk::setMainWindow(QDialog* form1)
{
    form1_ = form1;
}

void TZapusk::FormCreate()
{
    // Every shared field is reset first, so a repeated FormCreate starts from an empty table and
    // never mixes in old rows.
    kolPopyt_ = 0;
    UnitGlo::KolPolz = 0;
    for (auto& column : UnitGlo::TabPolz)
        column.fill(QString());
    UnitGlo::PolzKod.clear();
    UnitGlo::PolzFIO.clear();
    UnitGlo::PolzDostup.clear();

    // An existing file is opened; a missing one is made with the four default users.
    if (UnitGlo::FDostup.exists())
        UnitGlo::FDostup.openOrCreate();
    else
        createDefaultUsers();

    // The table holds 10 users; the user table editor never writes more.
    const QByteArray all = UnitGlo::FDostup.readAll();
    // Records beyond the table's row count are ignored: 12 records in the file and 10 rows give
    // loaded = 10.
    const int loaded = std::min(recordbytes::count<DostupRec>(all), int(UnitGlo::TabPolz[0].size()));
    for (int i = 0; i < loaded; ++i) {
        const DostupRec rec = recordbytes::at<DostupRec>(all, i);
        UnitGlo::TabPolz[0][i] = rec.Kod.get();
        UnitGlo::TabPolz[1][i] = rec.FIO.get();
        UnitGlo::TabPolz[2][i] = rec.Parol.get();
        UnitGlo::TabPolz[3][i] = rec.Dostup.get();
    }
    UnitGlo::KolPolz = loaded;
    // The first row stands as the current user until a password picks another; with no records
    // these are empty strings.
    UnitGlo::PolzKod = UnitGlo::TabPolz[0][0].left(2);
    UnitGlo::PolzFIO = UnitGlo::TabPolz[1][0].left(20);
    UnitGlo::PolzDostup = UnitGlo::TabPolz[3][0].left(1);
}

void TZapusk::ProveritDostup()
{
    // Starts admitted and drops to 0 at each failed check; both checks can fail, and then the
    // later message is the one shown.
    dostupOK_ = 1;
    // Only the first 6 characters after trimming are matched, so "  1234567" is looked up as
    // "123456".
    UnitGlo::TekParol = NomZamka->text().trimmed().left(6);
    if (const int i = usertable::userOf(UnitGlo::TekParol); i >= 0) {
        UnitGlo::PolzKod = UnitGlo::TabPolz[0][std::size_t(i)];
        UnitGlo::PolzFIO = UnitGlo::TabPolz[1][std::size_t(i)];
        UnitGlo::PolzDostup = UnitGlo::TabPolz[3][std::size_t(i)];
    } else {
        Komentar->setText(QStringLiteral("Что-то я Вас не припоминаю"));
        dostupOK_ = 0;
    }
    // The main window sets its print menu from these rights when it is shown.
    if (!usertable::admits(UnitGlo::PolzDostup)) {
        Komentar->setText(QStringLiteral("Вам доступ закрыт"));
        dostupOK_ = 0;
    }
}

void TZapusk::DaleeClick()
{
    ProveritDostup();
    if (dostupOK_ == 1) {
        // exec() blocks until the main dialog closes, and then this window closes; with no main
        // dialog set it closes at once.
        if (form1_)
            form1_->exec();
        close();
    }
    // Each press appends its number to the message, e.g. " 2" on the second; the fourth press
    // gives 4 > 3 and hides the button, which also stops Enter, since its handler checks isHidden.
    ++kolPopyt_;
    Komentar->setText(Komentar->text() + QLatin1Char(' ') + QString::number(kolPopyt_));
    if (kolPopyt_ > 3) {
        Dalee->hide();
        Komentar->setText(QStringLiteral("Ознакомтесь с инструкцией"));
    }
    // Refused: the person types the next password at once, over the refused one.
    if (dostupOK_ != 1) {
        NomZamka->setFocus();
        NomZamka->selectAll();
    }
}

void TZapusk::dxfColorButton1Click()
{
    close();
}

void TZapusk::RegistracMouseMove()
{
    Komentar->setText(QStringLiteral("Не меняйте не прочитав инструкции"));
}

bool TZapusk::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Registrac && event->type() == QEvent::MouseMove)
        guarded(this, [this] { RegistracMouseMove(); });
    // Returns the base result, so the event still reaches the group box.
    return QWidget::eventFilter(watched, event);
}

void TZapusk::closeEvent(QCloseEvent* event)
{
    // The base handler accepts the event; closed() follows only while it stays accepted.
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}
