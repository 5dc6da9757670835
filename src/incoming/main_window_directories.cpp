// The directory links of the incoming card: look-ups while typing, the directories opened from
// the card and from the menu, the requisites by code, and the directories filled from the cards.

#include "incoming/main_window.h"

#include "incoming/beside_control.h"

#include "core/directories/directory.h"
#include "core/directories/directory_from_cards.h"
#include "core/directories/directory_links.h"
#include "core/shared/clock.h"
#include "core/shared/unitglo_state.h"
#include "core/shared/unitglo_text.h"
#include "core/storage/record_view.h"
#include "core/text/date_value.h"
#include "foundation/card_commands.h"
#include "foundation/correspondent_directory.h"
#include "foundation/employee_directory.h"
#include "platform/handler_guard.h"
#include "widgets/enter_key.h"
#include "widgets/phone_edit.h"
#include "widgets/pick_list_combo.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QToolButton>

namespace {

const QString kFromIncoming = QStringLiteral("Из Входящих");
const QString kForEditing = QStringLiteral("Из Настройка");

}  // namespace

void TForm1::buildDirectoryControls()
{
    nKod = new QLineEdit(WhodInfo);
    nKod->setObjectName(QStringLiteral("nKod"));
    nKod->hide();
    SprKor = linkButton("SprKor", QStringLiteral("…"), QStringLiteral("Редактирование справочника корреспондентов"));
    nPtica = linkButton("nPtica", QStringLiteral("✓"),
                        QStringLiteral("Вставить реквизиты найденного слева в окне из справочника корреспондентов"));
    besides(FIOAvtor, {SprKor, nPtica});
    nSprSotr = linkButton("nSprSotr", QStringLiteral("…"), QStringLiteral("Редактирование справочника сотрудников"));
    besides(KomuPor, {nSprSotr});

    N62 = new QMenu(QStringLiteral("Справочники       "), MainMenu);
    N62->setObjectName(QStringLiteral("N62"));
    N63 = N62->addAction(QStringLiteral("Корреспонденты"));
    N63->setObjectName(QStringLiteral("N63"));
    N64 = N62->addAction(QStringLiteral("Сотрудники"));
    N64->setObjectName(QStringLiteral("N64"));
    MainMenu->insertMenu(N7->menuAction(), N62);

    // The file menu N1 is made with the maintenance commands, before these.
    QMenu* file = N1;
    N61 = file->addAction(QStringLiteral("Добавить корреспондентов из карточек в справочник"));
    N61->setObjectName(QStringLiteral("N61"));
    N65 = file->addAction(QStringLiteral("Добавить сотрудников из карточек в справочник"));
    N65->setObjectName(QStringLiteral("N65"));
}

void TForm1::connectDirectoryHandlers()
{
    // Only what the person types or chooses looks up: a card shown or a directory's write-back
    // fills these boxes without a look-up.
    connectGuarded(FIOAvtor, &PickListCombo::edited, this, &TForm1::FIOAvtorChange);
    connectGuarded(KomuPor, &PickListCombo::edited, this, &TForm1::KomuPorChange);
    onEnter(FIOAvtor, this, [this] { SprKorClick(); });
    onEnter(KomuPor, this, [this] { nSprSotrClick(); });
    onEnter(KemOtpis, this, [this] { KemOtpisKeyPress(); });
    connectGuarded(SprKor, &QToolButton::clicked, this, &TForm1::SprKorClick);
    connectGuarded(nSprSotr, &QToolButton::clicked, this, &TForm1::nSprSotrClick);
    connectGuarded(nPtica, &QToolButton::clicked, this, &TForm1::nPticaClick);
    connectGuarded(N63, &QAction::triggered, this, &TForm1::N63Click);
    connectGuarded(N64, &QAction::triggered, this, &TForm1::N64Click);
    connectGuarded(N61, &QAction::triggered, this, &TForm1::N61Click);
    connectGuarded(N65, &QAction::triggered, this, &TForm1::N65Click);
}

void TForm1::setDirectoryWindows(TSotrForm* sotrForm, TRekvForm* rekvForm)
{
    sotrForm_ = sotrForm;
    rekvForm_ = rekvForm;
    for (const auto& wb : directorylinks::writeBacks()) {
        // The incoming card's contexts; the other card windows register their own.
        if (wb.context == kFromIncoming)
            rekvForm_->setOpener(wb.context, this);
        else if (wb.context.startsWith(QStringLiteral("Вход")))
            sotrForm_->setOpener(wb.context, this);
    }
    // The correspondent inserted from the directory is the one the requisites button fills.
    connect(rekvForm_, &DirectoryWindow::wroteBack, this, [this](const QString& context) {
        if (context == kFromIncoming)
            foundFirm_ = {FIOAvtor->text(), Otpravitel->text()};
    });
    sotrForm_->addNameListReceiver(KemOtpis);
    sotrForm_->addNameListReceiver(KomuPor);
    rekvForm_->addNameListReceiver(FIOAvtor);
}

void TForm1::FIOAvtorChange()
{
    Otpravitel->setText(QString());
    if (!rekvForm_)
        return;
    const int r = rekvForm_->lookUp(FIOAvtor->text());
    // Without a match the correspondent found last stays for the requisites button.
    if (r < 0)
        return;
    const QStringList row = rekvForm_->entryRow(r);
    Otpravitel->setText(row.value(3));
    zGorod->setText(row.value(2));
    nKod->setText(row.value(0));
    foundFirm_ = {row.value(1), row.value(3)};
}

void TForm1::KomuPorChange()
{
    Otdel->setText(QString());
    TelIspoln->setDigits(QString());
    if (!sotrForm_)
        return;
    const int r = sotrForm_->lookUp(KomuPor->text());
    if (r < 0)
        return;
    const QStringList row = sotrForm_->entryRow(r);
    TelIspoln->setDigits(directorylinks::phoneDigits(row.value(3)));
    Otdel->setText(row.value(2));
}

void TForm1::openDirectory(DirectoryWindow* directory, const QString& context, int top)
{
    UnitGlo::OtkudaVyzov = context;
    directory->placeBelow(top, this);
    directory->exec();
}

void TForm1::SprKorClick()
{
    if (!rekvForm_)
        return;
    rekvForm_->setCardColour(whodInfoColour());
    const std::pair<const char*, QString> prefill[] = {
        {"FIORuk", FIOAvtor->text()},  {"NazPredp", Otpravitel->text()}, {"DolgnRuk", DolgnAvt->text()},
        {"ZvanRuk", ZvanAft->text()},  {"IndexRuk", zIndex->text()},     {"GorodRuk", zGorod->text()},
        {"KraiRuk", zKrai->text()},    {"RaionRuk", zRaion->text()},     {"UlDomKvRuk", zUlDomKv->text()},
        {"TelefonRuk", Telefon->digits()}, {"EMailRuk", EMail->text()},
    };
    for (const auto& [control, text] : prefill)
        rekvForm_->setCardText(QLatin1String(control), text);
    openDirectory(rekvForm_, kFromIncoming, 295);
}

void TForm1::nSprSotrClick()
{
    if (!sotrForm_)
        return;
    sotrForm_->setCardColour(nashiOtmColour());
    sotrForm_->setCardText(QStringLiteral("FIOSotr"), KomuPor->text());
    sotrForm_->setCardText(QStringLiteral("NazPodraz"), Otdel->text());
    sotrForm_->setCardText(QStringLiteral("TelefonSotr"), TelIspoln->digits());
    openDirectory(sotrForm_, QStringLiteral("ВходКому"), 70);
}

void TForm1::KemOtpisKeyPress()
{
    if (sotrForm_)
        openDirectory(sotrForm_, QStringLiteral("ВходОтпис"), 0);
}

void TForm1::nPticaClick()
{
    // No code (no look-up found anything): nothing to fill.
    if (nKod->text().trimmed().isEmpty())
        return;
    const DirectoryKind& kind = directorykinds::correspondents();
    const QByteArray all = UnitGlo::FFirmKod.readAll();
    // A sort or a deletion renumbers the directory: the code found earlier may now name someone
    // else, so the entry is found again by the name and organisation it had when found.
    const int index = directory::entryForCard(kind, all, UnitGlo::CeloeIzTeksta(nKod->text()), foundFirm_);
    if (index < 0) {
        cardcommands::correspondentGone(foundFirm_.name, foundFirm_.second, this);
        return;
    }
    const auto text = [&](const char* control) { return directory::textAt(kind, all, index, QLatin1String(control)); };
    Otpravitel->setText(text("NazPredp"));
    FIOAvtor->setText(text("FIORuk"));
    DolgnAvt->setText(text("DolgnRuk"));
    zIndex->setText(text("IndexRuk"));
    zGorod->setText(text("GorodRuk"));
    zKrai->setText(text("KraiRuk"));
    zRaion->setText(text("RaionRuk"));
    zUlDomKv->setText(text("UlDomKvRuk"));
    Telefon->setDigits(directorylinks::phoneDigits(text("TelefonRuk")));
    EMail->setText(text("EMailRuk"));
    ZvanAft->setText(text("ZvanRuk"));
    nKod->setText(QString::number(directory::codeAt(kind, all, index)));
}

void TForm1::N63Click() { openForEditing(rekvForm_); }

void TForm1::N64Click() { openForEditing(sotrForm_); }

void TForm1::openForEditing(DirectoryWindow* directory)
{
    if (!directory)
        return;
    // Nothing to insert into: the insert button is hidden while the directory is shown.
    QWidget* vstavit = directory->findChild<QWidget*>(QStringLiteral("Vstavit"));
    vstavit->hide();
    openDirectory(directory, kForEditing, 50);
    vstavit->show();
}

namespace {

// Fills a directory from every card of the card file, read in blocks, counting the cards on the gauge.
template <class Add>
void fromCards(QProgressBar* gauge, Add add)
{
    RecordView cards(UnitGlo::FAnketi);
    gauge->setRange(0, std::max(1, cards.count()));
    const double now = datevalue::fromDateTime(appclock::current().now());
    // The card file is only read: the card the window shows and its place stay as they were.
    try {
        add(cards, now, [gauge](int read) {
            if (read % 1000 == 0)
                gauge->setValue(read);
        });
    } catch (...) {
        gauge->setValue(0);
        throw;
    }
    gauge->setValue(0);
}

}  // namespace

void TForm1::N61Click()
{
    fromCards(Gauge1, [](RecordView& cards, double now, auto progress) {
        directoryfromcards::addCorrespondents(UnitGlo::FFirmKod, cards, now, progress);
    });
}

void TForm1::N65Click()
{
    fromCards(Gauge1, [](RecordView& cards, double now, auto progress) {
        directoryfromcards::addEmployees(UnitGlo::FSotrKod, cards, now, progress);
    });
}
