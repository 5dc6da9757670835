// What the main incoming window reaches through the card and the menu besides the registers:
// the card's attached files and letters, the document templates, the e-mail link, the list of
// outgoing cards, the windows' colours and the card's sticker, field visibility and help.

#include "incoming/main_window.h"

#include "core/documents/mailto.h"
#include "core/incoming/outgoing_link.h"
#include "core/incoming/incoming_list.h"
#include "core/settings/settings_files.h"
#include "core/shared/unitglo_state.h"
#include "core/shared/unitglo_text.h"
#include "core/storage/record_view.h"
#include "core/storage/records.h"
#include "foundation/card_commands.h"
#include "core/storage/record_bytes.h"
#include "incoming/beside_control.h"
#include "incoming/reminder_window.h"
#include "platform/handler_guard.h"
#include "platform/services.h"
#include "reports/attachments_window.h"
#include "widgets/card_list_box.h"
#include "widgets/color_button.h"
#include "widgets/date_picker.h"
#include "widgets/masked_date_edit.h"
#include "widgets/phone_edit.h"
#include "widgets/pick_list_combo.h"
#include "widgets/window_colours.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStyle>

namespace {

// Takes the round button and sizes it to its caption: the caption's width plus 24 pixels wide, 24
// high, so a caption 40 pixels wide gives a 64 by 24 button. It takes no focus, so a click leaves
// the keyboard focus in the card field.
TdxfColorButton* cardButton(const char* name, const QString& caption, const QColor& colour, const QString& hint)
{
    auto* b = roundButton(name, caption, colour, hint);
    b->setFixedSize(b->fontMetrics().horizontalAdvance(caption) + 24, 24);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Adds the item at the end of the menu under the given object name.
QAction* menuItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    return item;
}

}  // namespace

// Makes the card's buttons, the outgoing list, and the menu items for templates, colours, field
// visibility and help, then connects each to its handler. The attachments button and the templates
// and field-visibility items start disabled. The set…Window calls below enable each one once its
// window is given.
void TForm1::buildDocumentControls()
{
    PuskDokKart = cardButton("PuskDokKart", QStringLiteral("Файлы"), QColor(0xC0, 0xFF, 0xC0),
                             QStringLiteral("Файлы, прикреплённые к карточке"));
    // Enabled by setAttachmentsWindow only when a window is given and usable_ holds.
    PuskDokKart->setEnabled(false);
    besides(SkolPrik, {PuskDokKart});
    nEMail = cardButton("nEMail", QStringLiteral("@"), QColor(0x80, 0xC0, 0xFF), QStringLiteral("Послать письмо"));
    besides(EMail, {nEMail});
    nMarker = cardButton("nMarker", QStringLiteral("Стикер"), QColor(0xFF, 0xFF, 0x80),
                         QStringLiteral("Окрасить для этой карточки окно Наши отметки"));
    besides(Kontrol, {nMarker});

    SpisIshod = new QComboBox;
    SpisIshod->setObjectName(QStringLiteral("SpisIshod"));
    SpisIshod->setToolTip(QStringLiteral("Список исходящих в обратном порядке"));
    SpisIshod->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    SpisIshod->setMinimumContentsLength(10);
    SpisIshod->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ZapolnSpIsh = linkButton("ZapolnSpIsh", QStringLiteral("…"), QStringLiteral("Заполнить список исходяих"));
    WstawIshod = linkButton("WstawIshod", QStringLiteral("⇐"),
                            QStringLiteral("Из выбранного Исходящего информацию вставить в этот Входящий"));
    // The outgoing list in the free stretch of the state row, after the card counter.
    auto* outgoing = new QGroupBox(QStringLiteral("Исходящие"));
    outgoing->setObjectName(QStringLiteral("GroupIshod"));
    auto* outgoingRow = new QHBoxLayout(outgoing);
    outgoingRow->setContentsMargins(4, 0, 4, 2);
    outgoingRow->setSpacing(2);
    outgoingRow->addWidget(ZapolnSpIsh);
    outgoingRow->addWidget(SpisIshod, 1);
    outgoingRow->addWidget(WstawIshod);
    // The counter's parent layout is taken as a box layout. The group goes right after the counter
    // with stretch 1, so it takes the free width of the row.
    auto* stateRow = static_cast<QBoxLayout*>(KakayPlay->parentWidget()->layout());
    stateRow->insertWidget(stateRow->indexOf(KakayPlay) + 1, outgoing, 1);

    N24 = new QAction(QStringLiteral("Шаблоны      "), MainMenu);
    N24->setObjectName(QStringLiteral("N24"));
    // Enabled by setTemplatesWindow only when a dialog is given and usable_ holds.
    N24->setEnabled(false);
    MainMenu->insertAction(N43, N24);

    N54 = new QMenu(QStringLiteral("Настройка цветов фона окон"), N3);
    N54->setObjectName(QStringLiteral("N54"));
    N55 = menuItem(N54, "N55", QStringLiteral("Общий фон"));
    N56 = menuItem(N54, "N56", QStringLiteral("Корресподент"));
    N57 = menuItem(N54, "N57", QStringLiteral("Наши отметки"));
    N58 = menuItem(N54, "N58", QStringLiteral("Напоминалка"));
    N3->addMenu(N54);
    N9 = menuItem(N3, "N9", QStringLiteral("Погасить / включить поля"));
    // Enabled by setFieldVisibilityWindow on the same terms as the templates item.
    N9->setEnabled(false);

    // Before the exit command, which stays the last item of the menu bar.
    N10 = new QAction(QApplication::style()->standardIcon(QStyle::SP_DialogHelpButton), QString(), MainMenu);
    MainMenu->insertAction(N4, N10);
    N10->setObjectName(QStringLiteral("N10"));
    N10->setToolTip(QStringLiteral("Справка"));

    connectGuarded(PuskDokKart, &TdxfColorButton::clicked, this, &TForm1::PuskDokKartClick);
    connectGuarded(nEMail, &TdxfColorButton::clicked, this, &TForm1::nEMailClick);
    connectGuarded(nMarker, &TdxfColorButton::clicked, this, &TForm1::nMarkerClick);
    connectGuarded(ZapolnSpIsh, &QToolButton::clicked, this, &TForm1::ZapolnSpIshClick);
    connectGuarded(WstawIshod, &QToolButton::clicked, this, &TForm1::WstawIshodClick);
    // Runs the templates dialog modally, and only when one has been set.
    connectGuarded(N24, &QAction::triggered, this, [this] {
        if (shabloniDok_)
            shabloniDok_->exec();
    });
    connectGuarded(N9, &QAction::triggered, this, [this] {
        if (whodPogas_)
            whodPogas_->exec();
    });
    connectGuarded(N10, &QAction::triggered, this, [] { services().help->showTopic(QString()); });
    // Each colour item names the widget to paint and the settings key its colour is stored under.
    connectGuarded(N55, &QAction::triggered, this, [this] { chooseColour(this, QStringLiteral("Form1")); });
    connectGuarded(N56, &QAction::triggered, this, [this] { chooseColour(WhodInfo, QStringLiteral("Whodi")); });
    connectGuarded(N57, &QAction::triggered, this, [this] { chooseColour(NashiOtm, QStringLiteral("Nashi")); });
    // Without the reminder window this item does nothing.
    connectGuarded(N58, &QAction::triggered, this, [this] {
        if (pervay_)
            chooseColour(pervay_, QStringLiteral("Perva"));
    });
}

// A null window disables the button again, as does a form that is not usable.
void TForm1::setAttachmentsWindow(TDokKart* dokKart)
{
    dokKart_ = dokKart;
    PuskDokKart->setEnabled(dokKart_ != nullptr && usable_);
}

void TForm1::setTemplatesWindow(QDialog* shabloniDok)
{
    shabloniDok_ = shabloniDok;
    N24->setEnabled(shabloniDok_ != nullptr && usable_);
}

void TForm1::setFieldVisibilityWindow(QDialog* whodPogas)
{
    whodPogas_ = whodPogas;
    N9->setEnabled(whodPogas_ != nullptr && usable_);
}

// Gathers the correspondent and document fields as the card controls hold them at the moment of
// the call.
letters::Source TForm1::letterSource() const
{
    letters::Source s;
    s.position = DolgnAvt->text();
    s.organisation = Otpravitel->text();
    s.name = FIOAvtor->text();
    s.index = zIndex->text();
    s.city = zGorod->text();
    s.region = zKrai->text();
    s.street = zUlDomKv->text();
    s.theirNumber = NeNashIshNom->text();
    s.theirDate = NeNashaIshDat->value();
    s.title = NazwDok->text();
    s.contents = Fabula->toPlainText();
    s.executor = KomuPor->text();
    s.executorPhone = TelIspoln->digits();
    return s;
}

void TForm1::PuskDokKartClick()
{
    if (!dokKart_)
        return;
    // The source is passed as a function, so the fields are read when the attachments window calls
    // it, not when it is filled.
    dokKart_->fill({TDokKart::incomingCaption(), NazwDok->text(), Klu4Form1->text(), Fabula->toPlainText(),
                    [this] { return letterSource(); }});
    dokKart_->exec();
    // exec returns only when the window closes. The files may have changed there, so the count
    // beside the button is shown again for the card's key.
    showAttachmentCount();
}

void TForm1::showAttachmentCount()
{
    // The key is read back from the key box's text, so a new card's key shown by ClearOkna is
    // counted too.
    cardcommands::showAttachmentCount(SkolPrik, UnitGlo::CeloeIzTeksta(Klu4Form1->text()));
}

void TForm1::nEMailClick()
{
    // Builds a mailto link from the address, title, position, organisation and name, and hands it
    // to the launcher.
    services().launcher->open(
        mailto::link(EMail->text(), NazwDok->text(), DolgnAvt->text(), Otpravitel->text(), FIOAvtor->text()));
}

void TForm1::ZapolnSpIshClick()
{
    // The combo is filled from the outgoing card file, one item per card, made by outgoingItem.
    // The gauge range is the item count but at least 1, so an empty list gives 0 to 1 rather than
    // 0 to 0. The gauge is then reset.
    cardlistbox::fill<IshodRec>(SpisIshod, UnitGlo::FKartIsh, outgoinglink::outgoingItem);
    Gauge1->setRange(0, std::max(1, SpisIshod->count()));
    Gauge1->setValue(0);
}

void TForm1::WstawIshodClick()
{
    const std::optional<ListedCard> chosen = cardlistbox::chosen(SpisIshod);
    // With nothing chosen, the card is left as it is.
    if (!chosen)
        return;
    // The card chosen, wherever the file's changes have put it; none when it was removed.
    RecordView cards(UnitGlo::FKartIsh);
    const std::optional<IshodRec> card = listedCard<IshodRec>(cards, *chosen);
    if (!card) {
        services().messages->warn(QStringLiteral("Выбранной исходящей карточки в картотеке больше нет. "
                                                 "Ничего не вставлено: выберите карточку в списке снова."),
                                  QStringLiteral("Карточка не найдена"), this);
        return;
    }
    // Only the reply's fields below change; every other card field keeps what was typed. The two
    // dates go to the N date editors.
    const outgoinglink::OutgoingReply r = outgoinglink::replyOf(*card);
    NashIshNom->setText(r.NashIshNom);
    NasheIshDataN->setValue(r.NasheIshData);
    DeloNom->setText(r.DeloNom);
    DeloDatN->setValue(r.DeloDat);
    zGorod->setText(r.zGorod);
    Otpravitel->setText(r.Otpravitel);
    zIndex->setText(r.zIndex);
    zUlDomKv->setText(r.zUlDomKv);
    zKrai->setText(r.zKrai);
    zRaion->setText(r.zRaion);
    Telefon->setDigits(r.Telefon);
    EMail->setText(r.EMail);
    DolgnAvt->setText(r.DolgnAvt);
    ZvanAft->setText(r.ZvanAft);
    FIOAvtor->setText(r.FIOAvtor);
}

// The dialog opens on the last colour chosen; a cancelled dialog gives an invalid colour and
// nothing changes. The colour is painted on the matching one of the four targets. It is then
// stored under the key whichever target matched, even when none did.
void TForm1::chooseColour(QWidget* target, const QString& key)
{
    const QColor colour = services().fileDialogs->colour(lastColour_, this);
    if (!colour.isValid())
        return;
    lastColour_ = colour;
    if (target == this)
        setFormColour(colour);
    else if (target == WhodInfo)
        setWhodInfoColour(colour);
    else if (target == NashiOtm)
        setNashiOtmColour(colour);
    else if (target == pervay_)
        pervay_->setColor(colour);
    // The colour is first turned into its stored form, then into text, and kept in the settings
    // under the key.
    UnitGlo::ZapomniNastr(colourtext::toText(windowcolours::stored(colour)), key);
}

// Unlike chooseColour, nothing is written to the settings. The next card shown repaints the panel
// from its own Marker text.
void TForm1::nMarkerClick()
{
    const QColor colour = services().fileDialogs->colour(lastColour_, this);
    if (!colour.isValid())
        return;
    // Shared with chooseColour, so the next colour dialog of either kind opens on this colour.
    lastColour_ = colour;
    setNashiOtmColour(colour);
}
