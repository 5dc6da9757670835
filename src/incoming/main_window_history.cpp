// Co-executors of the card (added through the employee directory, removed from the grid, stored
// by the save) and the card's history snapshots in "Baza\Istor.dat".

#include "incoming/main_window.h"

#include "core/incoming/incoming_card_fields.h"
#include "core/incoming/incoming_list.h"
#include "core/shared/clock.h"
#include "core/shared/unitglo_state.h"
#include "core/shared/unitglo_text.h"
#include "core/storage/rebuild.h"
#include "core/storage/record_bytes.h"
#include "core/text/date_value.h"
#include "foundation/employee_directory.h"
#include "platform/handler_guard.h"
#include "platform/services.h"
#include "widgets/command_button.h"
#include "widgets/string_grid.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace {

bool newMode() { return UnitGlo::Regim == QStringLiteral("New"); }

}  // namespace

void TForm1::buildHistoryControls()
{
    // The co-executor buttons stand beside their grid.
    DobSoisp = new QToolButton;
    DobSoisp->setObjectName(QStringLiteral("DobSoisp"));
    DobSoisp->setText(QStringLiteral("+"));
    DobSoisp->setToolTip(QStringLiteral("Добавить соисполнителей"));
    UdalSoisp = new QToolButton;
    UdalSoisp->setObjectName(QStringLiteral("UdalSoisp"));
    UdalSoisp->setText(QStringLiteral("−"));
    UdalSoisp->setToolTip(QStringLiteral("Удалить соисполнителя"));
    QWidget* group = SoIspTab->parentWidget();
    auto* holder = new QWidget(group);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    delete group->layout()->replaceWidget(SoIspTab, holder);
    row->addWidget(SoIspTab, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(DobSoisp);
    buttons->addWidget(UdalSoisp);
    buttons->addStretch(1);
    row->addLayout(buttons);
    SoispZap = commandButton("SoispZap", QString(), Qt::gray, QString());
    SoispZap->setParent(group);
    SoispZap->hide();

    Istor1 = commandButton("Istor1", QStringLiteral("В историю"), QColor(0xC0, 0xFF, 0xC0),
                         QStringLiteral("Копию карточки добавить в  картотеку История"));
    auto* commands = static_cast<QBoxLayout*>(GroupBox9->layout());
    commands->insertWidget(commands->count() - 1, Istor1);

    UdalKartIstor = commandButton("UdalKartIstor", QStringLiteral("Удалить"), QColor(0xFF, 0xC0, 0xC0),
                                QStringLiteral("Удалить Карточку из Истории"));
    auto* istorRow = static_cast<QBoxLayout*>(IstorKol->parentWidget()->layout());
    istorRow->insertWidget(istorRow->count() - 1, UdalKartIstor);
}

void TForm1::connectHistoryHandlers()
{
    connectGuarded(DobSoisp, &QToolButton::clicked, this, &TForm1::DobSoispClick);
    connectGuarded(UdalSoisp, &QToolButton::clicked, this, &TForm1::UdalSoispClick);
    connectGuarded(SoispZap, &TdxfColorButton::clicked, this, &TForm1::SoispZapClick);
    connectGuarded(Istor1, &TdxfColorButton::clicked, this, &TForm1::Istor1Click);
    // A press on a row and a keyboard move onto it both show its snapshot, so the snapshot on the
    // screen is the one the removal takes.
    connectGuarded(Istoriya, &StringGrid::rowChosen, this, &TForm1::IstoriyaSelectCell);
    connectGuarded(UdalKartIstor, &TdxfColorButton::clicked, this, &TForm1::UdalKartIstorClick);
}

void TForm1::DobSoispClick()
{
    if (!sotrForm_)
        return;
    sotrForm_->setCardColour(nashiOtmColour());
    // Row 0 holds the headings: a card without a co-executor row pre-fills nothing.
    const int row = SoIspTab->row();
    const bool dataRow = row >= 1 && row < SoIspTab->rowCount();
    sotrForm_->setCardText(QStringLiteral("FIOSotr"), dataRow ? SoIspTab->cells(0, row) : QString());
    sotrForm_->setCardText(QStringLiteral("NazPodraz"), dataRow ? SoIspTab->cells(1, row) : QString());
    openDirectory(sotrForm_, QStringLiteral("ВходСоисп"), 70);
}

void TForm1::UdalSoispClick()
{
    // The highlighted row goes, whether a press or a key put it there, as "+" takes it; the row
    // that takes its place (at the end, the one before) is highlighted next.
    const int chosen = SoIspTab->row();
    const int rows = SoIspTab->rowCount();
    if (chosen < 1)
        return;
    if (rows > 2) {
        for (int r = chosen; r < rows - 1; ++r)
            SoIspTab->setRowCells(r, SoIspTab->rowCells(r + 1));
        SoIspTab->setRowCount(rows - 1);
    } else {
        SoIspTab->setRowCells(chosen, {QString(), QString()});
    }
}

void TForm1::Istor1Click()
{
    if (newMode())
        return;
    // The card as the controls hold it, with the creation stamp of the stored card shown.
    AnketaRec snapshot = incomingcard::build(shown_.record(), cardFields(), shown_.fields());
    incomingcard::stampSave(snapshot, false, datevalue::fromDateTime(appclock::current().now()), UnitGlo::PolzFIO);
    const int index = UnitGlo::FIstor.append(snapshot);
    const QStringList cells = incominglist::istoriyaRow(snapshot, index);
    int n = IstorKol->text().toInt() + 1;
    if (Istoriya->cells(5, 1).isEmpty())
        n = 1;
    if (n > 1)
        Istoriya->setRowCount(n + 1);
    Istoriya->setRowCells(n, cells);
    IstorKol->setText(QString::number(n));
}

void TForm1::IstoriyaSelectCell(int row)
{
    if (newMode() || row < 1)
        return;
    const QString index = Istoriya->cells(5, row).trimmed();
    if (index.isEmpty())
        return;
    // Read whole before any control changes.
    const AnketaRec snapshot = UnitGlo::FIstor.at(UnitGlo::CeloeIzTeksta(index));
    const Beside beside = readBeside(snapshot.Klu4);
    UnitGlo::TekAnketa = snapshot;
    ShowRecord(beside);
}

void TForm1::UdalKartIstorClick()
{
    if (UnitGlo::PolzDostup != QStringLiteral("Z")) {
        services().messages->warn(QStringLiteral("Это может сделать только главный администратор"),
                                  QStringLiteral("Операция не выполнена"), this);
        return;
    }
    // A new card has no snapshots.
    const auto shownKey = shown_.shownKey();
    if (!shownKey || Istoriya->cells(5, 1).trimmed().isEmpty())
        return;
    const int row = std::max(1, Istoriya->row());
    const int t = UnitGlo::CeloeIzTeksta(Istoriya->cells(5, row));
    const AnketaRec deleted = UnitGlo::FIstor.at(t);
    // Only a snapshot of the card shown goes; rows that are not its are shown again instead.
    if (deleted.Klu4 != *shownKey) {
        showHistory();
        return;
    }
    // Whether the snapshot deleted is the one on the screen; a stored card shown stays.
    const bool wasShown = recordbytes::of(shown_.record()) == recordbytes::of(deleted);
    const QString scratchWarning =
        rebuild::remove(UnitGlo::FIstor, [t](int i, const AnketaRec&) { return i != t; }, UnitGlo::FRabAnket).warning;
    // The rebuild went through the working file, which it leaves empty.
    workingFileChanged();
    if (!scratchWarning.isEmpty())
        services().messages->warn(scratchWarning, QStringLiteral("Запись истории удалена"), this);
    showHistory();
    // The snapshot highlighted in the deleted one's place takes its place on the screen too.
    const int next = std::min(row, Istoriya->rowCount() - 1);
    Istoriya->markRow(next);
    if (wasShown)
        IstoriyaSelectCell(next);
}

void TForm1::showHistory() { showHistory(historyRows(shown_.shownKey())); }

std::vector<QStringList> TForm1::historyRows(std::optional<std::int32_t> shownKey)
{
    if (!shownKey)
        return {};
    return incominglist::istoriyaRows(UnitGlo::IstorIndex, *shownKey);
}

void TForm1::showHistory(std::vector<QStringList> rows)
{
    IstorKol->setText(QString::number(rows.size()));
    // One empty data row when there are none.
    if (rows.empty())
        rows.emplace_back();
    Istoriya->setRows(std::move(rows));
}
