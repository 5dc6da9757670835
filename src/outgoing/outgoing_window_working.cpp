// The outgoing working selection "Temp\RabIsh.dat" as the card window handles it: adding the
// card shown, emptying, its grid, removing a row, showing a row's card, export, the register
// report and the two finds.

#include "outgoing/outgoing_window.h"

#include "core/outgoing/outgoing_list.h"
#include "core/search/working_finds.h"
#include "core/shared/unitglo_state.h"
#include "core/shared/unitglo_text.h"
#include "core/storage/record_bytes.h"
#include "core/storage/records.h"
#include "foundation/card_commands.h"
#include "foundation/working_grid.h"
#include "platform/services.h"
#include "reports/list_reports.h"
#include "widgets/string_grid.h"
#include "core/storage/rebuild.h"

#include <QLineEdit>
#include <QTabWidget>

void TIshod::workingFileChanged()
{
    RabTab->refreshRecords();
    rememberWorkingRow();
    vRab->setText(QString::number(UnitGlo::FRabIsh.count()));
}

void TIshod::rememberWorkingRow()
{
    const int k = RabTab->row() - 1;
    selectedWorking_.reset();
    if (k >= 0 && k < UnitGlo::FRabIsh.count())
        selectedWorking_ = std::pair{k, UnitGlo::FRabIsh.at(k).Klu4};
}

void TIshod::showCardAt(int index)
{
    if (UnitGlo::FKartIsh.count() == 0)
        return;
    showPosition(index);
}

void TIshod::refreshWorkingTab() { TabSheet2Show(); }

void TIshod::TabSheet2Show()
{
    if (Zakl->currentWidget() != TabSheet2) {
        // Bringing the tab to the front shows it, which fills it.
        Zakl->setCurrentWidget(TabSheet2);
        return;
    }
    workingFileChanged();
    markShownCard();
}

void TIshod::markShownCard()
{
    // Marked, not chosen: the card being edited stays on the screen, and the row highlighted is
    // that card's, the one the tab's commands then take. A tab not on the screen is marked as it
    // comes up, so stepping through the cards never scans a large working file for nothing.
    const auto key = shown_.shownKey();
    markWorkingRow(workingRowOfCard(key), key);
}

std::optional<int> TIshod::workingRowOfCard(std::optional<std::int32_t> shownKey) const
{
    if (Zakl->currentWidget() != TabSheet2)
        return std::nullopt;
    return workinggrid::rowOfCard(*RabTab, UnitGlo::FRabIsh, shownKey);
}

void TIshod::markWorkingRow(std::optional<int> row, std::optional<std::int32_t> shownKey)
{
    if (!row)
        return;
    workinggrid::markRowOfCard(*RabTab, *row);
    // The row marked holds the card shown: what DelRab takes is known without a read.
    selectedWorking_.reset();
    if (*row > 0)
        selectedWorking_ = std::pair{*row - 1, *shownKey};
}

void TIshod::nGlRabClick()
{
    // The card shown as it is stored: a new card is not stored yet.
    if (UnitGlo::RegimIsh == QStringLiteral("New")) {
        cardcommands::notSavedForWorking(this);
        return;
    }
    const auto index = editedCardIndex();
    if (!index)
        return;
    UnitGlo::FRabIsh.append(UnitGlo::FKartIsh.at(*index));
    workingFileChanged();
}

void TIshod::RabZeroClick()
{
    UnitGlo::FRabIsh.recreate();
    workingFileChanged();
}

void TIshod::RabTabSelectCell(int row)
{
    workinggrid::showCardOfRow(*this, this, *RabTab, row, UnitGlo::FKartIsh, UnitGlo::FRabIsh);
}

void TIshod::DelRabClick()
{
    if (!selectedWorking_)
        return;
    const auto [k, key] = *selectedWorking_;
    // The row must still stand for the record it is removed with.
    if (k >= UnitGlo::FRabIsh.count() || UnitGlo::FRabIsh.at(k).Klu4 != key) {
        services().messages->warn(QStringLiteral("Рабочая картотека изменилась. Таблица показана заново; "
                                                 "выберите строку ещё раз."),
                                  QStringLiteral("Ничего не удалено"), this);
        workingFileChanged();
        return;
    }
    rebuild::rewrite(UnitGlo::FRabIsh, [k](int i, const char*) { return i != k; });
    // The card stays on the screen (showing the next one would drop what is typed into it), so no
    // row stands highlighted, and the removal takes nothing until a row is chosen.
    RabTab->clearRow();
    workingFileChanged();
}

void TIshod::RabExcClick()
{
    std::vector<Spreadsheet::Cell> cells;
    cells.reserve(std::size_t(RabTab->rowCount()) * std::size_t(RabTab->colCount()));
    for (int r = 0; r < RabTab->rowCount(); ++r)
        for (int c = 0; c < RabTab->colCount(); ++c)
            cells.push_back({r + 1, c + 1, RabTab->cells(c, r)});
    services().spreadsheet->showCells(cells);
}

void TIshod::KnigaIshRabClick() { UnitGlo::PechatKniIs(this); }

void TIshod::NonGurClick()
{
    // A number that is no number is refused before the working file is touched.
    const std::int32_t gurN = UnitGlo::CeloeIzTeksta(GurN->text().trimmed());
    RecordView view(UnitGlo::FKartIsh);
    const Records<IshodRec> cards(view);
    showFound(cards, workingfinds::byNumber<IshodRec>(cards, &IshodRec::GurN, gurN));
}

void TIshod::BitBtn3Click()
{
    RecordView view(UnitGlo::FKartIsh);
    const Records<IshodRec> cards(view);
    showFound(cards, workingfinds::byContained<IshodRec>(cards, &IshodRec::NashIshNom, NashIshNom->text()));
}

void TIshod::showFound(const Records<IshodRec>& cards, const std::vector<int>& hits)
{
    Zakl->setCurrentWidget(TabSheet1);
    rebuild::gather(UnitGlo::FRabIsh, cards, hits);
    workingFileChanged();
    if (hits.empty()) {
        cardcommands::noSuchJournalNumber(this);
        return;
    }
    // The hit nearest the end of the file becomes the card shown and edited.
    showPosition(hits.front());
}
