/*
 * Builds and drives the outgoing search window. It works on the same pattern as the incoming one,
 * but over `FKartIsh` and `FRabIsh`, with the outgoing card window as the place where found cards
 * are shown. `buildControls` lays out one column of titled rows, then the constructor hands the
 * counters to `steps_` and connects the buttons. Each step rebuilds an `OutgoingSearch` from the
 * controls. `FormActivate` refreshes only the upper bounds, the number range and the box lists,
 * and keeps everything the person typed.
 */
#include "outgoing/outgoing_search_window.h"

#include "core/shared/clock.h"
#include "core/shared/unitglo_state.h"
#include "core/text/date_value.h"
#include "foundation/card_window.h"
#include "widgets/color_button.h"
#include "widgets/date_picker.h"
#include "widgets/form_controls.h"
#include "widgets/pick_list_combo.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace formcontrols;

namespace {

// The colour that the factory lambda in `buildControls` gives each command button.
const QColor kButtonColour(166, 202, 240);

// Wraps `formcontrols::group` and lays the widgets out in one row, in the order given.
QGroupBox* groupOf(const char* name, const QString& title, std::initializer_list<QWidget*> widgets)
{
    QGroupBox* box = group(name, title);
    auto* row = new QHBoxLayout(box);
    for (QWidget* w : widgets)
        row->addWidget(w);
    return box;
}

}  // namespace

// `steps_` is given the outgoing card window, both outgoing files and the message shown when the
// card file is empty.
TIshPoisk::TIshPoisk(CardWindow& ishod, QWidget* parent)
    : QDialog(parent),
      ishod_(ishod),
      steps_(*this, ishod, UnitGlo::FKartIsh, UnitGlo::FRabIsh, QStringLiteral("В картотеке Исходящих нет ни одной карточки"))
{
    setObjectName(QStringLiteral("IshPoisk"));
    setWindowTitle(QStringLiteral("Найти и скопировать в Рабочую картотеку"));
    buildControls();
    // This must come after `buildControls`, because only then does `commands_` hold `KRab` and
    // `NPosNai`.
    steps_.setCounters(commands_.KRab, commands_.NPosNai);
    connectHandlers();
}

void TIshPoisk::buildControls()
{
    ranges_ = SearchRanges::create(datePicker);
    // The lower dates are set only here, at construction. `FormActivate` leaves them alone, so
    // they keep whatever the person last chose.
    for (DatePicker* lower : {ranges_.NaDat, ranges_.SwhodData})
        lower->setDate(datevalue::toDate(NulDate));
    NashIshNom = lineEdit("NashIshNom");
    FIOKor = pickList("FIOKor", 30);
    FIOKor->setToolTip(QStringLiteral("Фамилия Корреспондента"));
    IshNomKor = lineEdit("IshNomKor", 0, QStringLiteral("Исходящий № Кореспондента"));
    Ispolnitel = pickList("Ispolnitel", 20);
    IspolnOtdel = pickList("IspolnOtdel", 20);
    NashWxodNom = lineEdit("NashWxodNom");
    NazwDok = lineEdit("NazwDok");
    Fabula = lineEdit("Fabula");

    // The lambda fixes `kButtonColour` so that `colourButton` fits the three-argument factory that
    // `SearchCommands::create` expects.
    commands_ = SearchCommands::create(
        [](const char* name, const QString& caption, const QString& hint) {
            return colourButton(name, caption, kButtonColour, hint);
        },
        QStringLiteral("Перейти к последней найденой"));

    auto* all = new QVBoxLayout(this);
    all->addWidget(groupOf("GroupNomera", QStringLiteral("Номера п/п"), {ranges_.NaSE, ranges_.KoSE}));
    all->addWidget(groupOf("GroupIshod", QStringLiteral("Исх. № наш   диапазон Исходящих дат"), {NashIshNom, ranges_.NaDat, ranges_.KoDat}));
    all->addWidget(
        groupOf("GroupWhod", QStringLiteral("Вход.№ наш    диапазон Входящих дат "), {NashWxodNom, ranges_.SwhodData, ranges_.PoWhodData}));
    all->addWidget(groupOf("GroupKor", QStringLiteral("ФИО Корреспондента           его Исх. №"), {FIOKor, IshNomKor}));
    all->addWidget(
        groupOf("GroupIspoln", QStringLiteral("Исполнитель                          Отдел "), {Ispolnitel, IspolnOtdel}));
    all->addWidget(groupOf("GroupNazw", QStringLiteral("Слово в названии"), {NazwDok}));
    all->addWidget(groupOf("GroupFabula", QStringLiteral("Слово в Фабуле"), {Fabula}));
    auto* commands = new QHBoxLayout;
    commands->addWidget(commands_.Obnovit);
    // The play row has stretch 1, so it fills the width that `Obnovit` leaves.
    commands->addWidget(groupOf("KakayPlay", QStringLiteral(" Начало      Конец   Всех     Нашли  Zero Показать"),
                                {commands_.sBegin, commands_.sNext, commands_.sEnd, commands_.sPred, commands_.WsehSrazu, commands_.KRab,
                                 commands_.RabZero, commands_.NPosNai, commands_.nWihod}),
                        1);
    all->addLayout(commands);
}

void TIshPoisk::connectHandlers()
{
    commands_.connectTo(this);
}

OutgoingSearch TIshPoisk::conditions() const
{
    // The controls are read at call time, so each step uses the conditions as they stand when it
    // is clicked.
    OutgoingSearch s;
    ranges_.readInto(s);
    s.nashIshNom = NashIshNom->text();
    s.fioKor = FIOKor->text();
    s.ishNomKor = IshNomKor->text();
    s.ispolnitel = Ispolnitel->text();
    s.ispolnOtdel = IspolnOtdel->text();
    s.nashWxodNom = NashWxodNom->text();
    s.nazwDok = NazwDok->text();
    s.fabula = Fabula->text();
    return s;
}

void TIshPoisk::FormActivate()
{
    // The text conditions and the lower dates stay as the person left them.
    const QDate later = appclock::current().today().addDays(30);
    ranges_.KoDat->setDate(later);
    ranges_.PoWhodData->setDate(later);
    ranges_.NaSE->setValue(1);
    // The number range spans the whole outgoing card file, from 1 to its count.
    ranges_.KoSE->setValue(UnitGlo::FKartIsh.count());
    // The boxes offer what the card's boxes offer now; what the person typed stays.
    const std::pair<PickListCombo*, const char*> combos[] = {
        {Ispolnitel, "FIOIspoln"}, {IspolnOtdel, "OtdelIspoln"}, {FIOKor, "FIOKor"}};
    for (const auto& [combo, source] : combos)
        combo->setItems(ishod_.comboItems(QLatin1String(source)));
    // Reset last, so the next step starts from the beginning with the refreshed bounds.
    steps_.reset();
}

void TIshPoisk::sNextClick() { steps_.next(conditions().conditions()); }

void TIshPoisk::sPredClick() { steps_.previous(conditions().conditions()); }

void TIshPoisk::sBeginClick() { steps_.begin(); }

void TIshPoisk::sEndClick() { steps_.end(); }

void TIshPoisk::WsehSrazuClick()
{
    // What was found before stays: the cards found now are appended.
    steps_.all(conditions().conditions(), CardSearchSteps<IshodRec>::Found::Append);
}

void TIshPoisk::RabZeroClick() { steps_.zero(); }

// The found card is shown without first selecting a list row in the card window.
void TIshPoisk::nWihodClick() { steps_.show(); }
