// The working selection "Temp\RabAnket.dat" in the main incoming window: the working tab and
// its commands, copying the shown card into it, emptying it, and the two finds that fill it.
//
// The working grid and the count vRab follow every change of the working file. The scans read
// through buffers of their own: the card the window shows changes only when a card is shown.

#include "incoming/main_window.h"

#include "core/incoming/incoming_list.h"
#include "core/incoming/incoming_working.h"
#include "core/storage/record_bytes.h"
#include "core/storage/record_view.h"
#include "core/shared/unitglo_state.h"
#include "core/shared/unitglo_text.h"
#include "foundation/card_commands.h"
#include "foundation/working_grid.h"
#include "incoming/empty_card_file.h"
#include "platform/handler_guard.h"
#include "platform/services.h"
#include "reports/list_reports.h"
#include "widgets/color_button.h"
#include "widgets/pick_list_combo.h"
#include "widgets/record_grid_model.h"
#include "widgets/string_grid.h"
#include "core/storage/rebuild.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

const QString kKorr = QStringLiteral("Korr");

}  // namespace

void TForm1::connectWorkingHandlers()
{
    connectGuarded(nGlRab, &QToolButton::clicked, this, &TForm1::nGlRabClick);
    connectGuarded(RabZero, &QToolButton::clicked, this, &TForm1::RabZeroClick);
    // The working grid is built from the working file as it is shown and follows every write to
    // it, whichever window makes it.
    RabTab->showRecords(UnitGlo::FRabAnket, [](const char* card, int position) {
        return incomingworking::rabTabRow(recordbytes::from<AnketaRec>(card), position + 1);
    })->setBlankWhenEmpty(true);
    // A press on a row and a keyboard move onto it both show the row's card.
    connectGuarded(RabTab, &StringGrid::rowChosen, this, &TForm1::RabTabSelectCell);
    connectGuarded(DelRab, &QToolButton::clicked, this, &TForm1::DelRabClick);
    connectGuarded(SpisPrint, &TdxfColorButton::clicked, this, &TForm1::SpisPrintClick);
    connectGuarded(PaketPRN, &TdxfColorButton::clicked, this, &TForm1::PaketPRNClick);
    connectGuarded(PRNKniga, &TdxfColorButton::clicked, this, &TForm1::PRNKnigaClick);
    connectGuarded(RabExc, &QToolButton::clicked, this, &TForm1::RabExcClick);
    connectGuarded(NonGur, &QToolButton::clicked, this, &TForm1::NonGurClick);
    connectGuarded(PoVhodNom, &QToolButton::clicked, this, &TForm1::PoVhodNomClick);
    connectGuarded(Zakl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (Zakl1->widget(index) == TabSheet2)
            TabSheet2Show();
    });
}

void TForm1::showCardAt(int index)
{
    if (UnitGlo::FAnketi.count() == 0) {
        emptyCardFileMessage(this);
        return;
    }
    Scatter(index);
    Kakay();
}

void TForm1::refreshWorkingTab()
{
    // Bringing the tab to the front shows it, which fills it.
    if (Zakl1->currentWidget() == TabSheet2)
        TabSheet2Show();
    else
        Zakl1->setCurrentWidget(TabSheet2);
}

void TForm1::setWorkingCount(const QString& text) { vRab->setText(text); }

int TForm1::listRowCount() const { return Spisok->rowCount(); }

void TForm1::selectListRow(int row) { Spisok->setRow(row); }

QStringList TForm1::comboItems(const QString& name) const
{
    for (const PickListCombo* box : {Rezultat, KomuPor, Otdel, FIOAvtor, Period, Wagnost})
        if (box->objectName() == name)
            return box->items();
    return {};
}

int TForm1::fillRabTab()
{
    // The grid follows the program's writes by itself; a file changed by someone else is taken again.
    RabTab->refreshRecords();
    return UnitGlo::FRabAnket.count();
}

void TForm1::workingFileChanged()
{
    vRab->setText(QString::number(fillRabTab()));
}

void TForm1::TabSheet2Show()
{
    const int n = fillRabTab();
    if (n < 1)
        return;
    UnitGlo::KolZap = n;
    markShownCard();
}

void TForm1::markShownCard()
{
    // Marked, not chosen: the card being edited stays on the screen, and the row highlighted is
    // that card's, the one the tab's commands then take. A tab not on the screen is marked as it
    // comes up, so stepping through the cards never scans a large working file for nothing.
    markWorkingRow(workingRowOfCard(shown_.shownKey()));
}

std::optional<int> TForm1::workingRowOfCard(std::optional<std::int32_t> shownKey) const
{
    if (Zakl1->currentWidget() != TabSheet2)
        return std::nullopt;
    return workinggrid::rowOfCard(*RabTab, UnitGlo::FRabAnket, shownKey);
}

void TForm1::markWorkingRow(std::optional<int> row)
{
    if (row)
        workinggrid::markRowOfCard(*RabTab, *row);
}

void TForm1::nGlRabClick()
{
    if (UnitGlo::FAnketi.count() == 0) {
        emptyCardFileMessage(this);
        return;
    }
    // The card shown as it is stored: a new card is not stored yet.
    if (UnitGlo::Regim != kKorr) {
        cardcommands::notSavedForWorking(this);
        return;
    }
    const auto index = editedCardIndex();
    if (!index)
        return;
    UnitGlo::FRabAnket.append(UnitGlo::FAnketi.at(*index));
    workingFileChanged();
}

void TForm1::RabZeroClick()
{
    UnitGlo::FRabAnket.recreate();
    vRab->clear();
}

void TForm1::RabTabSelectCell(int row)
{
    if (workinggrid::showCardOfRow(*this, this, *RabTab, row, UnitGlo::FAnketi, UnitGlo::FRabAnket))
        NaidRab->setText(RabTab->cells(1, row));
}

void TForm1::DelRabClick()
{
    const int k = RabTab->row() - 1;
    if (k < 0 || k >= UnitGlo::FRabAnket.count())
        return;
    // The card the row shows, not whatever now stands at its place in the file.
    const QString shown = RabTab->cells(10, k + 1);
    if (shown != QString::number(UnitGlo::FRabAnket.at(k).Klu4)) {
        services().messages->warn(QStringLiteral("Строка %1 показывает карточку %2, а в Рабочей картотеке на её месте "
                                                 "другая. Ничего не удалено: таблица показана заново.")
                                      .arg(k + 1)
                                      .arg(shown),
                                  QStringLiteral("Карточка не найдена"), this);
        RabTab->refreshRecords();
        return;
    }
    rebuild::rewrite(UnitGlo::FRabAnket, [k](int i, const char*) { return i != k; });
    workingFileChanged();
    // The card stays on the screen (showing the next one would drop what is typed into it), so no
    // row stands highlighted, and the removal takes nothing until a row is chosen.
    RabTab->clearRow();
}

void TForm1::SpisPrintClick() { UnitGlo::PechatSidSk(QStringLiteral("Из рабочей Картотеки")); }

void TForm1::PaketPRNClick() { UnitGlo::PechatPakKK(); }

void TForm1::PRNKnigaClick() { UnitGlo::PechatKniga(this); }

void TForm1::RabExcClick()
{
    // The grid as shown, heading included; the cells are numbered from 1.
    std::vector<Spreadsheet::Cell> cells;
    cells.reserve(std::size_t(RabTab->rowCount()) * std::size_t(RabTab->colCount()));
    for (int i = 1; i <= RabTab->rowCount(); ++i)
        for (int j = 1; j <= RabTab->colCount(); ++j)
            cells.push_back({i, j, RabTab->cells(j - 1, i - 1)});
    // A workbook the desktop cannot open has been reported by the launcher.
    services().spreadsheet->showCells(cells);
}

void TForm1::NonGurClick()
{
    // A number that is no number is refused before the working file is touched.
    const std::int32_t gurN = UnitGlo::CeloeIzTeksta(GurN->text());
    RecordView cards(UnitGlo::FAnketi);
    showFound(cards, incomingworking::byGurN(cards, gurN));
}

void TForm1::PoVhodNomClick()
{
    RecordView cards(UnitGlo::FAnketi);
    showFound(cards, incomingworking::byNashWxodNom(cards, NashWxodNom->text()));
}

void TForm1::showFound(RecordView& cards, const std::vector<int>& hits)
{
    Zakl1->setCurrentWidget(TabSheet1);
    rebuild::gather<AnketaRec>(UnitGlo::FRabAnket, cards, hits);
    workingFileChanged();
    if (hits.empty()) {
        cardcommands::noSuchJournalNumber(this);
        return;
    }
    // The hit nearest the end of the file.
    showCardAt(hits.front());
}
