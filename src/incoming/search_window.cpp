/*
 * Builds and drives the incoming search window. The constructor lays out the controls, hands the
 * found counter and the found-position field to `steps_`, and then connects the command buttons.
 * Each step button reads the controls afresh into an `IncomingSearch` and passes its conditions to
 * `steps_`, which walks `FAnketi` and copies what it finds into `FRabAnket`. `FormActivate` puts
 * every condition back to its default and resets the step position, so each opening starts a new
 * search over the whole file.
 */
#include "incoming/search_window.h"

#include "core/shared/clock.h"
#include "core/text/date_value.h"
#include "core/storage/record_bytes.h"
#include "core/search/record_search.h"
#include "core/shared/unitglo_state.h"
#include "core/shared/unitglo_text.h"
#include "incoming/empty_card_file.h"
#include "incoming/incoming_card_window.h"
#include "platform/services.h"
#include "widgets/color_button.h"
#include "widgets/date_picker.h"
#include "widgets/named.h"
#include "widgets/pick_list_combo.h"
#include "widgets/radio_group.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The colour of every button made by `searchButton`, which means every search command button of
// this window.
const QColor ButtonColour(166, 202, 240);

// Puts the widgets into one row in the order given. The object name is set only when `name` is
// passed.
QGroupBox* group(const QString& title, std::initializer_list<QWidget*> widgets, const char* name = nullptr)
{
    auto* box = new QGroupBox(title);
    if (name)
        box->setObjectName(QLatin1String(name));
    auto* row = new QHBoxLayout(box);
    for (QWidget* w : widgets)
        row->addWidget(w);
    return box;
}

// The factory that `SearchCommands::create` uses for its buttons. The fixed 96×34 size gives every
// command button the same size in the play row.
TdxfColorButton* searchButton(const char* name, const QString& caption, const QString& hint)
{
    auto* b = roundButton(name, caption, ButtonColour, hint);
    b->setFixedSize(96, 34);
    return b;
}

// The date that `NulDate` converts to. `FormActivate` uses it as the lower bound of both date
// ranges.
QDate emptyDate() { return datevalue::toDate(NulDate); }

}  // namespace

TPoisk::TPoisk(IncomingCardWindow& mainWindow, QWidget* parent)
    : QDialog(parent), main_(mainWindow),
      steps_(*this, mainWindow, UnitGlo::FAnketi, UnitGlo::FRabAnket,
             QStringLiteral("В картотеке Входящих нет ни одной карточки"))
{
    setObjectName(QStringLiteral("Poisk"));
    setWindowTitle(QStringLiteral("Найти и скопировать в Рабочую картотеку"));
    buildControls();
    // `commands_` holds its counter widgets only after `buildControls` has run, so they can be
    // handed to `steps_` no earlier than here.
    steps_.setCounters(commands_.KRab, commands_.NPosNai);
    connectHandlers();
}

void TPoisk::buildControls()
{
    // `ranges_` is built first because the tooltips below and the group boxes of the left column
    // need its spin boxes and date pickers.
    ranges_ = SearchRanges::create();
    ranges_.NaSE->setToolTip(QStringLiteral("Начальный номер"));
    ranges_.KoSE->setToolTip(QStringLiteral("Конечный номер"));

    Rezultat = named(new PickListCombo, "Rezultat");
    Kontrol = named(new RadioGroup(QStringLiteral(" Контроль "),
                                   {QStringLiteral("Снять"), QStringLiteral("Поставить"),
                                    QStringLiteral("К сведению"), QStringLiteral("Любой")},
                                   2),
                    "Kontrol");
    KomuPor = named(new PickListCombo, "KomuPor");
    Otdel = named(new PickListCombo, "Otdel");
    Zayavitel = named(new PickListCombo, "Zayavitel", QStringLiteral("Фамилия Корреспондента"));
    IshNomZayv = named(new QLineEdit, "IshNomZayv", QStringLiteral("Исходящий № Кореспондента"));
    KlSlovo = named(new QLineEdit, "KlSlovo");
    SlNazv = named(new QLineEdit, "SlNazv");
    WhNash = named(new QLineEdit, "WhNash");
    IshNash = named(new QLineEdit, "IshNash");
    Gorod = named(new QLineEdit, "Gorod");
    // The name boxes take lists of every directory name: laid out without measuring each entry.
    for (PickListCombo* c : {Rezultat, KomuPor, Otdel, Zayavitel}) {
        c->setMinimumContentsLength(20);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }

    // Every command button is made through `searchButton`, so each one gets `ButtonColour` and the
    // fixed size.
    commands_ = SearchCommands::create(searchButton, QStringLiteral("Показать последню найденную"));

    // The left column holds the number range, the control-date range, the incoming-date range, the
    // result box and the control choice. The stretch keeps them at the top.
    auto* left = new QVBoxLayout;
    left->addWidget(group(QStringLiteral("Номера п/п"), {ranges_.NaSE, ranges_.KoSE}));
    left->addWidget(group(QStringLiteral("Диапазон дат Контроля"), {ranges_.NaDat, ranges_.KoDat}));
    left->addWidget(group(QStringLiteral("Диапазон дат Входящих"), {ranges_.SwhodData, ranges_.PoWhodData}));
    left->addWidget(group(QStringLiteral("Исполнено/нет"), {Rezultat}));
    left->addWidget(Kontrol);
    left->addStretch();

    auto* people = new QFormLayout;
    const auto label = [](const char* name, const QString& text) { return named(new QLabel(text), name); };
    people->addRow(label("LabelKomuPor", QStringLiteral("Исполнитель")), KomuPor);
    people->addRow(label("LabelOtdel", QStringLiteral("Отдел")), Otdel);
    people->addRow(label("LabelZayavitel", QStringLiteral("Корреспондент")), Zayavitel);
    people->addRow(label("LabelIshNomZayv", QStringLiteral("Исх. № Корреспондента")), IshNomZayv);
    people->addRow(label("LabelGorod", QStringLiteral("Город")), Gorod);

    auto* right = new QVBoxLayout;
    right->addLayout(people);
    right->addWidget(group(QStringLiteral("Слово в Фабуле"), {KlSlovo}));
    right->addWidget(group(QStringLiteral("Слово в названии"), {SlNazv}));
    right->addWidget(group(QStringLiteral("Вход. №      наши   Исход. №"), {WhNash, IshNash}, "NashWhIsh"));
    right->addStretch();

    auto* conditionsRow = new QHBoxLayout;
    // Both columns have stretch factor 1, so they share the window's width equally.
    conditionsRow->addLayout(left, 1);
    conditionsRow->addLayout(right, 1);

    auto* play = group(QStringLiteral(" Начало       Конец   Всех  Нашли  Zero  Показать"),
                       {commands_.sBegin, commands_.sNext, commands_.sEnd, commands_.sPred, commands_.WsehSrazu, commands_.KRab,
                        commands_.RabZero, commands_.NPosNai, commands_.nWihod}, "KakayPlay");
    play->setToolTip(QStringLiteral("Поиск с Начала или с Конца"));

    auto* commands = new QHBoxLayout;
    commands->addWidget(commands_.Obnovit);
    // The play box has stretch 1, so it takes all the width that `Obnovit` leaves.
    commands->addWidget(play, 1);

    auto* all = new QVBoxLayout(this);
    all->addLayout(conditionsRow);
    all->addLayout(commands);
}

void TPoisk::connectHandlers()
{
    commands_.connectTo(this);
}

IncomingSearch TPoisk::conditions() const
{
    // `conditions` reads the controls at call time. An edit made between two step clicks therefore
    // takes effect on the next step. `Kontrol` is read as an index, not as text.
    IncomingSearch s;
    ranges_.readInto(s);
    s.rezultat = Rezultat->text();
    s.kontrol = Kontrol->itemIndex();
    s.komuPor = KomuPor->text();
    s.otdel = Otdel->text();
    s.zayavitel = Zayavitel->text();
    s.ishNomZayv = IshNomZayv->text();
    s.klSlovo = KlSlovo->text();
    s.slNazv = SlNazv->text();
    s.whNash = WhNash->text();
    s.ishNash = IshNash->text();
    s.gorod = Gorod->text();
    return s;
}

void TPoisk::FormActivate()
{
    // Today is read once, so both upper date bounds come from the same day.
    const QDate today = appclock::current().today();
    ranges_.NaSE->setValue(1);
    // The number range covers the whole card file. With 250 cards it runs from 1 to 250.
    ranges_.KoSE->setValue(UnitGlo::FAnketi.count());
    ranges_.NaDat->setDate(emptyDate());
    // The control-date upper bound is today plus 365 days, so cards with a control date up to a
    // year ahead still match.
    ranges_.KoDat->setDate(today.addDays(365));
    ranges_.SwhodData->setDate(emptyDate());
    ranges_.PoWhodData->setDate(today);
    // Each box takes its list from the main window's box named here. `Zayavitel` draws on
    // "FIOAvtor" rather than on its own name.
    const std::pair<PickListCombo*, const char*> combos[] = {
        {Rezultat, "Rezultat"}, {KomuPor, "KomuPor"}, {Otdel, "Otdel"}, {Zayavitel, "FIOAvtor"}};
    for (const auto& [combo, source] : combos) {
        combo->setItems(main_.comboItems(QLatin1String(source)));
        // The typed text is cleared, so no condition is left over from the last opening.
        combo->setText(QString());
    }
    Kontrol->setItemIndex(IncomingSearch::AnyKontrol);
    for (QLineEdit* e : {IshNomZayv, KlSlovo, SlNazv, WhNash, IshNash, Gorod})
        e->clear();
    // The step position is reset after every control holds its default, so the next step starts
    // the search anew.
    steps_.reset();
}

void TPoisk::sNextClick() { steps_.next(conditions().conditions()); }

void TPoisk::sPredClick() { steps_.previous(conditions().conditions()); }

void TPoisk::sBeginClick() { steps_.begin(); }

void TPoisk::sEndClick() { steps_.end(); }

// Unlike the outgoing window, the batch here replaces the working file rather than appending to
// it.
void TPoisk::WsehSrazuClick()
{
    // The working file is replaced in one step by what is found.
    steps_.all(conditions().conditions(), CardSearchSteps<AnketaRec>::Found::Replace);
    // After the batch, the found-position field shows "0".
    commands_.NPosNai->setText(QStringLiteral("0"));
}

void TPoisk::RabZeroClick() { steps_.zero(); }

void TPoisk::nWihodClick()
{
    // Row 1 of the main window's list is selected before the found card is shown there.
    main_.selectListRow(1);
    steps_.show();
}
