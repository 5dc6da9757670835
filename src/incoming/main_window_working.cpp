// The working selection "Temp\RabAnket.dat" in the main incoming window: the working tab and
// its commands, copying the shown card into it, emptying it, and the two finds that fill it.
//
// The working grid and the count vRab follow every change of the working file. The scans read
// through buffers of their own: the card the window shows changes only when a card is shown.

#include "incoming/main_window.h"

#include "core/incoming/incoming_list.h"
#include "core/incoming/incoming_working.h"
#include "core/storage/record_bytes.h"
#include "core/shared/unitglo_state.h"
#include "core/shared/unitglo_text.h"
#include "incoming/empty_card_file.h"
#include "platform/handler_guard.h"
#include "platform/program_title.h"
#include "platform/services.h"
#include "reports/list_reports.h"
#include "widgets/color_button.h"
#include "widgets/pick_list_combo.h"
#include "widgets/string_grid.h"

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
    connectGuarded(RabTab, &StringGrid::mousePressed, this, &TForm1::RabTabMouseDown);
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

void TForm1::setWorkingCount(const QString& text)
{
    vRab->setText(text);
    // A window that changed the working file says so here; a change that keeps its size (a
    // sort) reaches the grid when that window closes.
    if (UnitGlo::FRabAnket.count() != rabShown_)
        fillRabTab();
}

int TForm1::listRowCount() const { return Spisok->rowCount(); }

void TForm1::selectListRow(int row) { Spisok->setRow(row); }

QStringList TForm1::comboItems(const QString& name) const
{
    for (const PickListCombo* box : {Rezultat, KomuPor, Otdel, FIOAvtor})
        if (box->objectName() == name)
            return box->items();
    return {};
}

int TForm1::fillRabTab()
{
    auto rows = incomingworking::rabTabRows(UnitGlo::FRabAnket.readAll());
    rabShown_ = int(rows.size());
    // An empty working file shows its heading and one empty row.
    if (rows.empty())
        rows.emplace_back();
    RabTab->setRows(std::move(rows));
    return rabShown_;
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
    UnitGlo::TekStroka = n - 1;
    RabTab->setRow(1);
}

void TForm1::nGlRabClick()
{
    if (UnitGlo::FAnketi.count() == 0) {
        emptyCardFileMessage(this);
        return;
    }
    // The card shown as it is stored: a new card is not stored yet.
    if (UnitGlo::Regim != kKorr) {
        services().messages->warn(QStringLiteral("Новая карточка ещё не записана. Запишите её, затем копируйте "
                                                 "в Рабочую картотеку."),
                                  QStringLiteral("Карточка не записана"), this);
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
    fillRabTab();
    vRab->clear();
}

void TForm1::RabTabMouseDown(int, int row)
{
    if (UnitGlo::FAnketi.count() < 2 || UnitGlo::FRabAnket.count() == 0)
        return;
    if (row < 1 || row >= RabTab->rowCount())
        return;
    const std::int32_t key = UnitGlo::CeloeIzTeksta(RabTab->cells(10, row));
    const int index = incominglist::indexOfKey(UnitGlo::FAnketi.readAll(), key);
    if (index < 0) {
        services().messages->warn(
            QStringLiteral("Карточки с уникальным номером %1 в картотеке больше нет.").arg(key),
            QStringLiteral("Карточка не найдена"), this);
        return;
    }
    NaidRab->setText(RabTab->cells(1, row));
    UnitGlo::TekStroka = -1;
    showCardAt(index);
}

void TForm1::DelRabClick()
{
    const QByteArray working = UnitGlo::FRabAnket.readAll();
    const int k = RabTab->row() - 1;
    if (k < 0 || k >= recordbytes::count<AnketaRec>(working))
        return;
    UnitGlo::FRabAnket.replaceAll(incomingworking::without(working, k));
    workingFileChanged();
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
    const QByteArray cards = UnitGlo::FAnketi.readAll();
    showFound(cards, incomingworking::byGurN(cards, gurN));
}

void TForm1::PoVhodNomClick()
{
    const QByteArray cards = UnitGlo::FAnketi.readAll();
    showFound(cards, incomingworking::byNashWxodNom(cards, NashWxodNom->text()));
}

void TForm1::showFound(const QByteArray& cards, const std::vector<int>& hits)
{
    Zakl1->setCurrentWidget(TabSheet1);
    UnitGlo::FRabAnket.replaceAll(recordbytes::gather<AnketaRec>(cards, hits));
    workingFileChanged();
    if (hits.empty()) {
        services().messages->show(QStringLiteral("Такого номера по журналу нет!"), programTitle(),
                                  MsgIcon::Information, MsgButtons::Ok, this);
        return;
    }
    // The hit nearest the end of the file.
    showCardAt(hits.front());
}
