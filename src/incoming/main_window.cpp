// The main incoming window: creation, handler wiring, window events and colours.

#include "incoming/main_window.h"

#include "widgets/window_colours.h"

#include "core/shared/clock.h"
#include "core/incoming/incoming_deadline.h"
#include "core/incoming/incoming_list.h"
#include "core/shared/unitglo_state.h"
#include "platform/activation.h"
#include "platform/handler_guard.h"
#include "widgets/color_button.h"
#include "widgets/date_picker.h"
#include "widgets/pick_list_combo.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QToolButton>

using windowcolours::qcolour;

namespace {

// The control-date column of a card list (SpisokDrawCell, RabTabDrawCell). Drawing must never
// fail: a cell that is no date keeps the grid's own colours.
void paintDeadlines(StringGrid* grid)
{
    grid->setCellPaint([grid](int col, int row) -> std::optional<CellColours> {
        if (col != 6 || row < 1)
            return std::nullopt;
        const auto colours =
            deadline::cellColours(grid->cells(0, row), grid->cells(6, row), appclock::current().today());
        if (!colours)
            return std::nullopt;
        return CellColours{qcolour(colours->background), qcolour(colours->foreground)};
    });
}

}  // namespace

TForm1::~TForm1()
{
    hide();
}

TForm1::TForm1(QWidget* parent) : QDialog(parent)
{
    buildWindow();
    connectHandlers();
    connectGuarded(new Activation(this), &Activation::activated, this, &TForm1::FormActivate);
    FormCreate();
    registerPickLists();
}

void TForm1::connectHandlers()
{
    connectGuarded(SpeedButBeg, &QToolButton::clicked, this, &TForm1::SpeedButBegClick);
    connectGuarded(SpeedButPred, &QToolButton::clicked, this, &TForm1::SpeedButPredClick);
    connectGuarded(SpeedButNext, &QToolButton::clicked, this, &TForm1::SpeedButNextClick);
    connectGuarded(SpeedButEnd, &QToolButton::clicked, this, &TForm1::SpeedButEndClick);
    // The card list is built from the card file as it is shown and follows every write to it.
    Spisok->showRecords(UnitGlo::FAnketi, [](const char* card, int position) {
        return incominglist::spisokRow(recordbytes::from<AnketaRec>(card), position + 1);
    });
    connectGuarded(Spisok, &StringGrid::mousePressed, this, &TForm1::SpisokMouseDown);
    connectGuarded(Spisok, &StringGrid::rowSelected, this, &TForm1::SpisokSelectCell);
    paintDeadlines(Spisok);
    paintDeadlines(RabTab);

    // Only the person's changes are mirrored: showing a card sets both controls itself.
    connectGuarded(KontrolDate, &DatePicker::dateEdited, this, &TForm1::KontrolDateChange);
    connectGuarded(KogdaIspolneno, &DatePicker::dateEdited, this, &TForm1::KogdaIspolnenoChange);
    connectGuarded(NasheIshData, &DatePicker::dateEdited, this, &TForm1::NasheIshDataChange);
    connectGuarded(DeloDat, &DatePicker::dateEdited, this, &TForm1::DeloDatChange);
    connectGuarded(Rezultat, &PickListCombo::edited, this, &TForm1::RezultatChange);
    // The counters follow every change, the shown card's texts included.
    connectGuarded(NazwDok, &QComboBox::editTextChanged, this, &TForm1::NazwDokChange);
    connectGuarded(Rezolucia, &QComboBox::editTextChanged, this, &TForm1::RezoluciaChange);
    connectGuarded(Fabula, &QPlainTextEdit::textChanged, this, &TForm1::FabulaChange);

    connectGuarded(nNew, &TdxfColorButton::clicked, this, &TForm1::nNewClick);
    connectGuarded(nSave, &TdxfColorButton::clicked, this, &TForm1::nSaveClick);
    connectGuarded(nOtmena, &TdxfColorButton::clicked, this, &TForm1::nOtmenaClick);
    connectGuarded(nCopiy, &TdxfColorButton::clicked, this, &TForm1::nCopiyClick);
    connectGuarded(nVstavka, &TdxfColorButton::clicked, this, &TForm1::nVstavkaClick);
    connectGuarded(nWstavit, &TdxfColorButton::clicked, this, &TForm1::nWstavitClick);
    connectGuarded(N46, &QAction::triggered, this, &TForm1::N46Click);
    // The tabs beside the card follow every change of the card shown, so that their commands
    // take only what belongs to it.
    shown_.onChange([this](std::optional<std::int32_t> shownKey) {
        auto history = historyRows(shownKey);
        const auto working = workingRowOfCard(shownKey);
        return [this, history = std::move(history), working]() mutable {
            showHistory(std::move(history));
            markWorkingRow(working);
        };
    });
    Otmetka->installEventFilter(this);
    connectWorkingHandlers();
    connectWindowOpeners();
    connectMaintenanceHandlers();
    connectDirectoryHandlers();
    connectHistoryHandlers();
    connectPickListHandlers();
    buildPrintSelectionItem();
    buildDocumentControls();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Otmetka && event->type() == QEvent::MouseButtonDblClick) {
        guarded(this, [this] { OtmetkaDblClick(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    updatePrintMenu();
    // Once the window is on the screen: the reminder it opens is to stand over it.
    if (!event->spontaneous())
        QMetaObject::invokeMethod(
            this, [this] { guarded(this, [this] { FormShow(); }); }, Qt::QueuedConnection);
}

void TForm1::reject()
{
    if (!usable_)
        QDialog::reject();
}

QColor TForm1::formColour() const { return palette().color(QPalette::Window); }

void TForm1::setFormColour(const QColor& colour)
{
    windowcolours::paint(this, colour);
}

QColor TForm1::whodInfoColour() const { return WhodInfo->palette().color(QPalette::Window); }

void TForm1::setWhodInfoColour(const QColor& colour) { windowcolours::paint(WhodInfo, colour); }

void TForm1::setNashiOtmColour(const QColor& colour)
{
    nashiColour_ = colour;
    windowcolours::paint(NashiOtm, colour);
}
