// The outgoing card window: construction and the wiring of its handlers.

#include "outgoing/outgoing_window.h"

#include "core/outgoing/outgoing_list.h"
#include "core/shared/unitglo_state.h"
#include "core/storage/record_bytes.h"
#include "foundation/pick_list_quick_edit.h"
#include "foundation/working_grid.h"
#include "platform/activation.h"
#include "platform/handler_guard.h"
#include "widgets/color_button.h"
#include "widgets/date_picker.h"
#include "widgets/enter_key.h"
#include "widgets/masked_date_edit.h"
#include "widgets/phone_edit.h"
#include "widgets/pick_list_combo.h"
#include "widgets/record_grid_model.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

// A double click on an edit.
class DoubleClick : public QObject {
public:
    // The filter is parented to the edit, so it is destroyed together with it.
    DoubleClick(QWidget* edit, std::function<void()> onDoubleClick) : QObject(edit), on_(std::move(onDoubleClick))
    {
        edit->installEventFilter(this);
    }

protected:
    // Always returns false, so the edit still receives the double click; the callback runs before
    // the edit handles it.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick)
            on_();
        return false;
    }

private:
    std::function<void()> on_;
};

}  // namespace

TIshod::~TIshod()
{
    hide();
}

// Handlers are connected before the openers are cleared. Each setOpener call with an empty
// function disables that window's commands until a real opener is given. The directory buttons
// stay disabled even though their click handlers are connected. Activation is connected after
// FormCreate has run.
TIshod::TIshod(QWidget* parent) : QDialog(parent)
{
    // A window of its own, not a dialog kept over its parent: the two registers can stand side by
    // side, and each is minimised alone. The main window stays its parent, so that the main
    // window's modal run does not block it.
    setWindowFlags(Qt::Window);
    buildWindow();
    connectHandlers();
    for (const char* window : {"TIshPoisk", "TIshodTabl", "TIshodPogas", "TShabloniDok", "TKonverti", "TDokKart"})
        setOpener(QLatin1String(window), {});
    for (QWidget* directoryButton : std::initializer_list<QWidget*>{SprKor, nSpravispol, SprPodpisantov})
        directoryButton->setEnabled(false);
    guarded(this, [this] { FormCreate(); });
    connectGuarded(new Activation(this), &Activation::activated, this, &TIshod::FormActivate);
}

void TIshod::connectHandlers()
{
    connectGuarded(SpeedButBeg, &QToolButton::clicked, this, &TIshod::SpeedButBegClick);
    connectGuarded(SpeedButPred, &QToolButton::clicked, this, &TIshod::SpeedButPredClick);
    connectGuarded(SpeedButNext, &QToolButton::clicked, this, &TIshod::SpeedButNextClick);
    connectGuarded(SpeedButEnd, &QToolButton::clicked, this, &TIshod::SpeedButEndClick);
    // The list and the working grid are built from their files as they are shown and follow every
    // write to them, whichever window makes it.
    Spisok->showRecords(UnitGlo::FKartIsh, [](const char* card, int position) {
        // Row numbers are 1-based: the record at position 0 shows as 1.
        return outgoinglist::spisokRow(recordbytes::from<IshodRec>(card), position + 1);
    });
    RabTab->showRecords(UnitGlo::FRabIsh, [](const char* card, int position) {
        return outgoinglist::rabTabRow(recordbytes::from<IshodRec>(card), position + 1);
    })->setBlankWhenEmpty(true);
    connectGuarded(Spisok, &StringGrid::mousePressed, this, &TIshod::SpisokMouseDown);
    connectGuarded(Spisok, &StringGrid::rowSelected, this, &TIshod::SpisokSelectCell);
    connectGuarded(NazwIsh, &QComboBox::editTextChanged, this, &TIshod::NazwIshChange);
    connectGuarded(NazwDokKor, &QComboBox::editTextChanged, this, &TIshod::NazwDokKorChange);
    connectGuarded(FabIsh, &QPlainTextEdit::textChanged, this, &TIshod::FabIshChange);

    // Pickers changed by the person show their date in the masked edit beside them.
    for (auto [picker, edit] : {std::pair{DeloDat, DeloDatN}, {KontrolDate, KontrolDateN}, {IshDatKor, IshDatKorN},
                                {NashaWxodDat, NashaWxodDatN}})
        connectGuarded(picker, &DatePicker::dateEdited, this, [picker, edit] { edit->setDate(picker->date()); });

    // Focus hops.
    for (auto [from, to] : {std::pair<QWidget*, QWidget*>{NazwDokKor, FIOKor}, {EMail, GurN}, {NashaIshDat, NazwIsh},
                            {DeloDatN, IshNomKor}})
        setTabOrder(from, to);

    connectGuarded(nNew, &TdxfColorButton::clicked, this, &TIshod::nNewClick);
    connectGuarded(nSave, &TdxfColorButton::clicked, this, &TIshod::nSaveClick);
    connectGuarded(nOtmena, &TdxfColorButton::clicked, this, &TIshod::nOtmenaClick);
    connectGuarded(nCopiy, &TdxfColorButton::clicked, this, &TIshod::nCopiyClick);
    connectGuarded(nVstavka, &TdxfColorButton::clicked, this, &TIshod::nVstavkaClick);
    connectGuarded(nWstavit, &TdxfColorButton::clicked, this, &TIshod::nWstavitClick);
    connectGuarded(nDelete, &TdxfColorButton::clicked, this, &TIshod::nDeleteClick);
    connectGuarded(nPoisk, &TdxfColorButton::clicked, this, [this] { runOpener(QStringLiteral("TIshPoisk")); });
    // DoubleClick is not a signal connection, so the handler is wrapped in guarded by hand.
    new DoubleClick(Otmetka, [this] { guarded(this, [this] { OtmetkaDblClick(); }); });

    connectGuarded(FIOKor, &PickListCombo::edited, this, &TIshod::FIOKorChange);
    connectGuarded(FIOIspoln, &PickListCombo::edited, this, &TIshod::FIOIspolnChange);
    connectGuarded(KemPodpis, &PickListCombo::edited, this, &TIshod::KemPodpisChange);
    connectGuarded(SprKor, &QToolButton::clicked, this, &TIshod::SprKorClick);
    connectGuarded(nSpravispol, &QToolButton::clicked, this, &TIshod::nSpravispolClick);
    connectGuarded(SprPodpisantov, &QToolButton::clicked, this, &TIshod::SprPodpisantovClick);
    connectGuarded(nPtica, &QToolButton::clicked, this, &TIshod::nPticaClick);
    connectGuarded(ZapolnSpVhod, &QToolButton::clicked, this, &TIshod::ZapolnSpVhodClick);
    connectGuarded(WstawWhod, &QToolButton::clicked, this, &TIshod::WstawWhodClick);
    // Enter in four of the boxes edits their pick list (every box of that list follows).
    for (PickListCombo* box : {PredprKor, DolgnPodp, ZvanPodp, ZvanKor})
        onEnter(box, this, [this, box] { picklistquickedit::run(box, true, this); });

    connectGuarded(N3, &QAction::triggered, this, &TIshod::N3Click);
    connectGuarded(N9, &QAction::triggered, this, [this] { chooseColour(QStringLiteral("Ishod")); });
    connectGuarded(N10, &QAction::triggered, this, [this] { chooseColour(QStringLiteral("IsNas")); });
    connectGuarded(N11, &QAction::triggered, this, [this] { chooseColour(QStringLiteral("Polu4")); });
    connectGuarded(nMarker, &QToolButton::clicked, this, &TIshod::nMarkerClick);
    connectGuarded(N6, &QAction::triggered, this, &TIshod::N6Click);
    connectGuarded(N5, &QAction::triggered, this, [this] { runOpener(QStringLiteral("TIshodTabl")); });
    connectGuarded(N13, &QAction::triggered, this, [this] { runOpener(QStringLiteral("TIshodPogas")); });
    connectGuarded(N7, &QAction::triggered, this, [this] { runOpener(QStringLiteral("TShabloniDok")); });
    connectGuarded(N12, &QAction::triggered, this, [this] { runOpener(QStringLiteral("TKonverti")); });
    // Attachments are recounted after runOpener returns, even when no opener is set.
    connectGuarded(PuskDokKart, &QToolButton::clicked, this, [this] {
        runOpener(QStringLiteral("TDokKart"));
        countAttachments();
    });

    connectGuarded(nGlRab, &QToolButton::clicked, this, &TIshod::nGlRabClick);
    connectGuarded(RabZero, &QToolButton::clicked, this, &TIshod::RabZeroClick);
    // A press on a row and a keyboard move onto it both show the row's card.
    connectGuarded(RabTab, &StringGrid::rowChosen, this, &TIshod::RabTabSelectCell);
    connectGuarded(RabTab, &StringGrid::rowSelected, this, &TIshod::rememberWorkingRow);
    // The working tab follows every change of the card shown, so that its removal takes only a
    // row of that card.
    shown_.onChange([this](std::optional<std::int32_t> shownKey) {
        // The working row of the new key is found as soon as the shown card changes. The marking
        // of that row is returned as a closure to be run later.
        const auto row = workingRowOfCard(shownKey);
        return [this, row, shownKey] { markWorkingRow(row, shownKey); };
    });
    connectGuarded(DelRab, &QToolButton::clicked, this, &TIshod::DelRabClick);
    connectGuarded(RabExc, &QToolButton::clicked, this, &TIshod::RabExcClick);
    connectGuarded(KnigaIshRab, &QToolButton::clicked, this, &TIshod::KnigaIshRabClick);
    connectGuarded(NonGur, &QToolButton::clicked, this, &TIshod::NonGurClick);
    connectGuarded(BitBtn3, &QToolButton::clicked, this, &TIshod::BitBtn3Click);
    // Only a switch to TabSheet2 triggers a handler; other tabs do nothing here.
    connectGuarded(Zakl, &QTabWidget::currentChanged, this, [this](int index) {
        if (Zakl->widget(index) == TabSheet2)
            TabSheet2Show();
    });
}

// Maps each opener name to the commands that launch it; an unknown name yields no commands, so
// setOpener then enables nothing.
std::vector<QObject*> TIshod::openerCommands(const QString& name) const
{
    const std::pair<const char*, std::vector<QObject*>> commands[] = {
        {"TIshPoisk", {nPoisk}},    {"TIshodTabl", {N5}},     {"TIshodPogas", {N13}},
        {"TShabloniDok", {N7}},     {"TKonverti", {N12}},     {"TDokKart", {PuskDokKart}},
    };
    for (const auto& [window, objects] : commands)
        if (name == QLatin1String(window))
            return objects;
    return {};
}

// The function is stored even when empty, replacing any earlier one. Its commands are enabled only
// when a callable was given.
void TIshod::setOpener(const QString& name, std::function<void()> open)
{
    const bool given = bool(open);
    openers_[name] = std::move(open);
    for (QObject* command : openerCommands(name))
        command->setProperty("enabled", given);
}

// An unknown name or an empty function does nothing.
void TIshod::runOpener(const QString& name)
{
    const auto opener = openers_.find(name);
    if (opener != openers_.end() && opener->second)
        opener->second();
}

int TIshod::listRowCount() const { return Spisok->rowCount(); }

void TIshod::selectListRow(int row) { Spisok->setRow(row); }

// Searches only these three boxes by object name; any other name gives an empty list.
QStringList TIshod::comboItems(const QString& name) const
{
    for (const PickListCombo* box : {FIOIspoln, OtdelIspoln, FIOKor})
        if (box->objectName() == name)
            return box->items();
    return {};
}

// Shows the text exactly as given; TIshodTabl passes its KRab counter text.
void TIshod::setWorkingCount(const QString& text) { vRab->setText(text); }
