/*
 * Builds the outgoing table dialog and keeps its three grids, the detail panel and the
 * working-file commands in step. The constructor lays out the controls, binds each grid to its
 * record file through showRecords, and keeps the returned model in a Page together with the grid
 * and the file. Presses, key moves, activations and page switches all end in rowClicked or
 * clearPanel, which set or reset chosen_. The commands read chosen_ again through chosenCard, so
 * they act on the record as it stands now. Every write to the working file is followed by
 * workingFileChanged, which refreshes the grid, KRab, selectedWorking_ and, on the working page,
 * the panel.
 */
#include "outgoing/outgoing_table_window.h"

#include "core/outgoing/outgoing_card_fields.h"
#include "core/outgoing/outgoing_list.h"
#include "core/settings/settings_cwetfona.h"
#include "core/settings/settings_files.h"
#include "core/shared/clock.h"
#include "core/shared/unitglo_dates.h"
#include "core/shared/unitglo_state.h"
#include "core/storage/program_folder.h"
#include "core/storage/record_bytes.h"
#include "core/storage/records.h"
#include "core/text/date_value.h"
#include "foundation/card_window.h"
#include "widgets/window_colours.h"
#include "platform/activation.h"
#include "platform/handler_guard.h"
#include "platform/services.h"
#include "reports/card_reports.h"
#include "reports/list_reports.h"
#include "widgets/color_button.h"
#include "widgets/date_picker.h"
#include "widgets/form_controls.h"
#include "widgets/masked_time_edit.h"
#include "widgets/menu_bar.h"
#include "widgets/phone_edit.h"
#include "widgets/record_grid_model.h"
#include "widgets/string_grid.h"
#include "core/storage/rebuild.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace formcontrols;
using windowcolours::qcolour;

namespace {

// Used by all five colour buttons: GurnNom, PokazIzRab, Kniga, BitBtn1 and ExcelT.
const QColor kButtonColour(166, 202, 240);

// All three grids get the same headings and the same eighteen widths, given in heading order, so a
// column index means the same field on every page and in the export list.
StringGrid* tableGrid(const char* name)
{
    auto* grid = named(new StringGrid, name);
    setColumns(grid, outgoinglist::tablHeaders(),
               {46, 50, 56, 90, 110, 110, 80, 50, 56, 60, 56, 50, 56, 60, 60, 56, 80, 90});
    return grid;
}

}  // namespace

// buildControls must come before connectHandlers, because the connections take the widgets it
// creates. FormCreate runs last and guarded because it paints those widgets and reads the settings
// file.
TIshodTabl::TIshodTabl(CardWindow& ishod, QWidget* parent) : QDialog(parent), ishod_(ishod)
{
    setObjectName(QStringLiteral("IshodTabl"));
    setWindowTitle(QStringLiteral("Исходящие  Выборка и печать."));
    buildControls();
    connectHandlers();
    guarded(this, [this] { FormCreate(); });
}

// The window is a menu bar, a row of counters, the tab pages beside a side panel, and the progress
// bar at the bottom.
void TIshodTabl::buildControls()
{
    auto* menu = named(new MenuBar, "MainMenu");
    auto* colours = menu->addMenu(QStringLiteral("Цвета"));
    QAction* n2 = colours->addAction(QStringLiteral("Общий фон"));
    n2->setObjectName(QStringLiteral("N2"));
    connectGuarded(n2, &QAction::triggered, this, &TIshodTabl::N2Click);

    Zakl = named(new QTabWidget, "Zakl");
    // Each page is a widget holding a caption label above its grid, and the grid takes all the
    // stretch. The page widget is returned because activeTable and shownPage compare the current
    // tab with Glav, Rab and Arh.
    const auto page = [this](const char* name, StringGrid* grid, const QString& caption, const QString& label) {
        auto* w = named(new QWidget, name);
        auto* layout = new QVBoxLayout(w);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->addWidget(new QLabel(label));
        layout->addWidget(grid, 1);
        Zakl->addTab(w, caption);
        return w;
    };
    Tabl = tableGrid("Tabl");
    RabTab = tableGrid("RabTab");
    ArhTab = tableGrid("ArhTab");
    Glav = page("Glav", Tabl, QStringLiteral(" Главная"), QStringLiteral(" Главная картотека "));
    Rab = page("Rab", RabTab, QStringLiteral("Рабочая   "), QStringLiteral(" Рабочая картотека "));
    Arh = page("Arh", ArhTab, QStringLiteral("Архив"), QStringLiteral(" Архивная картотека "));
    // The pages are built from their files as they are shown.
    const auto rowOf = [](const char* card, int) { return outgoinglist::tablRow(recordbytes::from<IshodRec>(card)); };
    // The model returned by showRecords maps grid rows to record positions. recordOfRow relies on
    // it, so each Page must keep the model of its own grid. rowOf ignores the position argument,
    // so these rows carry no running number.
    glav_ = {Tabl, &UnitGlo::FKartIsh, Tabl->showRecords(UnitGlo::FKartIsh, rowOf)};
    rab_ = {RabTab, &UnitGlo::FRabIsh, RabTab->showRecords(UnitGlo::FRabIsh, rowOf)};
    arh_ = {ArhTab, &UnitGlo::FArhIsh, ArhTab->showRecords(UnitGlo::FArhIsh, rowOf)};
    // Only the working page gets this setting. The card-file and archive grids keep the model's
    // default.
    rab_.model->setBlankWhenEmpty(true);

    // ExcelTClick reads the check state by item index and passes it to packColumns as a column
    // flag. The items must therefore stay in heading order. Every column starts checked, so an
    // untouched list exports all eighteen.
    StolbExcel = named(new QListWidget, "StolbExcel");
    for (const QString& heading : outgoinglist::tablHeaders()) {
        auto* item = new QListWidgetItem(heading, StolbExcel);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    StolbExcel->setMaximumWidth(170);

    // These counters show file record counts from fillPage, not grid row counts.
    KGlav = infoEdit("KGlav", QStringLiteral("Карточек в Главной"), 6);
    KRab = infoEdit("KRab", QStringLiteral("Карточек в Рабочей"), 6);
    KArh = infoEdit("KArh", QStringLiteral("Карточек в Архиве"), 6);
    GNGlav = infoEdit("GNGlav", QStringLiteral("Номер по Журналу"), 6);
    // Segodny and Sei4as only display: they are disabled or read-only here and are set on each
    // activation in FormActivate.
    Segodny = datePicker("Segodny");
    Segodny->setEnabled(false);
    Sei4as = maskedTime("Sei4as");
    Sei4as->setReadOnly(true);

    // The detail panel is filled by showPanel and emptied by clearPanel. Its read-only controls
    // mirror the card held in chosen_.
    sUkazKart = group("sUkazKart", QStringLiteral("Карточка Ответ Есть/Нет          Название/Фабула"));
    auto* panel = gridOf(sUkazKart);
    nUkazKart = infoEdit("nUkazKart", QStringLiteral("Номер указанной карточки"), 6);
    nIspNet = infoEdit("nIspNet", QString(), 12);
    NazwD = lineEdit("NazwD");
    NazwD->setReadOnly(true);
    Fabul = named(new QPlainTextEdit, "Fabul");
    Fabul->setToolTip(QStringLiteral("Содержание документа"));
    Fabul->setReadOnly(true);
    // Sized to three text lines plus 10 pixels of frame, whatever the font.
    Fabul->setFixedHeight(Fabul->fontMetrics().lineSpacing() * 3 + 10);
    auto* kont = group("GroupKontrol", QStringLiteral("Дата  контроля      Время"));
    auto* kontRow = new QHBoxLayout(kont);
    KontrolDate = datePicker("KontrolDate");
    KontrolDate->setEnabled(false);
    KontrolWrem = maskedTime("KontrolWrem");
    KontrolWrem->setReadOnly(true);
    kontRow->addWidget(KontrolDate);
    kontRow->addWidget(KontrolWrem);
    auto* wagn = group("nWagnOkno", QStringLiteral("Важность"));
    nWagnost = infoEdit("nWagnost", QString(), 12);
    (new QHBoxLayout(wagn))->addWidget(nWagnost);
    Marker = group("Marker", QStringLiteral("Стикер"));
    Marker->setMinimumWidth(60);
    TelIspoln = named(new PhoneEdit, "TelIspoln");
    TelIspoln->setReadOnly(true);
    TelKor = named(new PhoneEdit, "TelKor");
    TelKor->setReadOnly(true);
    // GurnNom and PokazIzRab are both wired to GurnNomClick, so either one opens the panel's card,
    // whichever page it came from.
    GurnNom = colourButton("GurnNom", QStringLiteral("Показать"), kButtonColour, QStringLiteral("Показать эту карточку"));
    PokazIzRab =
        colourButton("PokazIzRab", QStringLiteral("Показать"), kButtonColour, QStringLiteral("Показать эту карточку"));
    panel->addWidget(inRow({nUkazKart, nIspNet, GurnNom, PokazIzRab}), 0, 0, 1, 2);
    panel->addWidget(NazwD, 1, 0, 1, 2);
    panel->addWidget(Fabul, 2, 0, 1, 2);
    panel->addWidget(inRow({kont, wagn, Marker}), 3, 0, 1, 2);
    addField(panel, 4, 0, QStringLiteral("Исполнитель"), TelIspoln);
    addField(panel, 5, 0, QStringLiteral("Корреспондент"), TelKor);

    PluswRab = toolButton("PluswRab", QStringLiteral("+"), QStringLiteral("Выбранную запись скопировать в Рабочую картотеку"));
    DelRab = toolButton("DelRab", QStringLiteral("-"), QStringLiteral("Выбранную запись из Рабочей удалить"));
    RabZero = toolButton("RabZero", QStringLiteral("0"), QStringLiteral("Очистить Рабочую картотеку"));
    auto* print = group("PrintTemp", QStringLiteral("  Печать         Запись      Всю"));
    Kniga = colourButton("Kniga", QStringLiteral("Книга"), kButtonColour, QStringLiteral("Печать из рабочей картотеки"));
    BitBtn1 = colourButton("BitBtn1", QStringLiteral("Карточка"), kButtonColour, QStringLiteral("Полная карточка"));
    (new QHBoxLayout(print))->addWidget(BitBtn1);
    print->layout()->addWidget(Kniga);
    ExcelT = colourButton("ExcelT", QStringLiteral("Печать Акт. таблицы"), kButtonColour,
                          QStringLiteral("Из Активной Картотеки в Excel"));
    // Used only by ExcelTClick, which sets its range per export and returns it to zero afterwards.
    Gauge1 = named(new QProgressBar, "Gauge1");
    Gauge1->setTextVisible(false);
    Gauge1->setValue(0);

    auto* counters = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{new QLabel(QStringLiteral("Главная")), KGlav,
                                                      new QLabel(QStringLiteral("Рабочая")), KRab, PluswRab, DelRab,
                                                      RabZero, new QLabel(QStringLiteral("Архив")), KArh,
                                                      new QLabel(QStringLiteral("№ журн.")), GNGlav, Segodny, Sei4as})
        counters->addWidget(w);
    counters->addStretch(1);

    auto* side = new QVBoxLayout;
    side->addWidget(sUkazKart);
    side->addWidget(print);
    side->addWidget(ExcelT);
    side->addWidget(StolbExcel, 1);

    auto* body = new QHBoxLayout;
    body->addWidget(Zakl, 1);
    body->addLayout(side);

    auto* all = new QVBoxLayout(this);
    all->setMenuBar(menu);
    all->addLayout(counters);
    all->addLayout(body, 1);
    all->addWidget(Gauge1);
    resize(1340, 690);
}

void TIshodTabl::connectHandlers()
{
    // FormActivate runs on every activation, not only the first, so counts and grids are re-read
    // whenever the dialog comes to the front.
    connectGuarded(new Activation(this), &Activation::activated, this, &TIshodTabl::FormActivate);
    connectGuarded(Zakl, &QTabWidget::currentChanged, this, &TIshodTabl::pageShown);
    connectGuarded(Tabl, &StringGrid::mousePressed, this, &TIshodTabl::TablMouseDown);
    connectGuarded(RabTab, &StringGrid::mousePressed, this, &TIshodTabl::RabTabMouseDown);
    connectGuarded(ArhTab, &StringGrid::mousePressed, this, &TIshodTabl::ArhTabMouseDown);
    // Connected before the loop below, and Qt calls slots in connection order. selectedWorking_ is
    // therefore updated before the panel follows the same working row.
    connectGuarded(RabTab, &StringGrid::rowSelected, this, &TIshodTabl::rememberWorkingRow);
    // A row reached with the keys is chosen as a pressed one: the highlighted row of the page
    // shown is the card of the panel.
    for (Page* page : {&glav_, &rab_, &arh_})
        connectGuarded(page->grid, &StringGrid::rowSelected, this, [this, page](int) {
            // A selection change on a hidden page, for example while its grid refreshes, leaves
            // the panel alone. Only the shown page drives it.
            if (&shownPage() == page)
                showHighlighted();
        });
    connectGuarded(GurnNom, &TdxfColorButton::clicked, this, &TIshodTabl::GurnNomClick);
    connectGuarded(PokazIzRab, &TdxfColorButton::clicked, this, &TIshodTabl::GurnNomClick);
    connectGuarded(PluswRab, &QToolButton::clicked, this, &TIshodTabl::PluswRabClick);
    connectGuarded(DelRab, &QToolButton::clicked, this, &TIshodTabl::DelRabClick);
    connectGuarded(RabZero, &QToolButton::clicked, this, &TIshodTabl::RabZeroClick);
    connectGuarded(Kniga, &TdxfColorButton::clicked, this, &TIshodTabl::KnigaClick);
    connectGuarded(BitBtn1, &TdxfColorButton::clicked, this, &TIshodTabl::BitBtn1Click);
    connectGuarded(ExcelT, &TdxfColorButton::clicked, this, &TIshodTabl::ExcelTClick);
}

// The window background comes from the settings file only if that file exists, holds an "IsTab"
// entry and the text parses as a colour. Otherwise the default stays. "IsTab" is the key N2Click
// stores. The tab and page colours below are applied every time.
void TIshodTabl::FormCreate()
{
    if (QFileInfo::exists(programfolder::resolve(cwetfona::ImaCwetFona)))
        if (const auto text = cwetfona::value(UnitGlo::ChitatCwetFona(), QStringLiteral("IsTab")))
            if (const auto colour = colourtext::fromText(*text))
                windowcolours::paint(this, qcolour(*colour));
    windowcolours::paint(Zakl, qcolour(0xF0CAA6));
    windowcolours::paint(Glav, qcolour(0xFFFF80));
    windowcolours::paint(Rab, qcolour(0x80FF80));
    windowcolours::paint(Arh, qcolour(0xC0DCC0));
}

// Any page other than Rab or Arh, including Glav, counts as 0, matching shownPage.
int TIshodTabl::activeTable() const
{
    // The table the person sees is the one exported.
    const QWidget* shown = Zakl->currentWidget();
    return shown == Rab ? 1 : shown == Arh ? 2 : 0;
}

// Refreshes the card-file and archive counts and then, through workingFileChanged, the working
// page. When the card-file grid has more than one row, the last is highlighted: with 5 rows, row
// 4. Fabul is cleared first, and showHighlighted refills it if the shown page has a card.
void TIshodTabl::FormActivate()
{
    const QDateTime now = appclock::current().now();
    Segodny->setValue(datevalue::fromDate(now.date()));
    Sei4as->setText(UnitGlo::WremyaChM(datevalue::fromDateTime(now)));
    Fabul->clear();
    KGlav->setText(QString::number(fillPage(glav_)));
    KArh->setText(QString::number(fillPage(arh_)));
    workingFileChanged();
    if (Tabl->rowCount() > 1)
        Tabl->setRow(Tabl->rowCount() - 1);
    showHighlighted();
}

// Refreshes the grid first, then returns the file's own record count. The counters can thus show 0
// for an empty file even when the grid shows a blank row.
int TIshodTabl::fillPage(Page& page)
{
    page.grid->refreshRecords();
    return page.file->count();
}

// Returns nothing in two cases: the model gives a negative position for the row, or the position
// is past the file's end because the file shrank since the grid was filled. For example, a row
// mapped to position 2 in a file of 2 records yields nothing. Otherwise it reads the record now
// and pairs its index and key Klu4 with the card.
std::optional<std::pair<TIshodTabl::RowRecord, IshodRec>> TIshodTabl::recordOfRow(Page& page, int row)
{
    const int index = page.model->position(row);
    if (index < 0)
        return std::nullopt;
    IshodRec card;
    if (index >= page.file->count())
        return std::nullopt;
    page.file->read(index, &card);
    return std::pair{RowRecord{index, card.Klu4}, card};
}

// Every change to FRabIsh in this dialog ends here. It refreshes the grid and KRab, then re-reads
// selectedWorking_ so DelRab never acts on a stale row. The panel follows only while the working
// page is shown.
void TIshodTabl::workingFileChanged()
{
    KRab->setText(QString::number(fillPage(rab_)));
    rememberWorkingRow();
    // Taken again, the highlighted row may stand for another card: the panel follows it.
    if (&shownPage() == &rab_)
        showHighlighted();
}

// Reset first, so an empty file or a row without a record leaves nothing selected, and DelRabClick
// then does nothing.
void TIshodTabl::rememberWorkingRow()
{
    selectedWorking_.reset();
    if (const auto found = recordOfRow(rab_, RabTab->row()))
        selectedWorking_ = found->first;
}

// Switching to the working page rebuilds it, which may warn that it is empty. The panel then
// follows the new page's highlighted row.
void TIshodTabl::pageShown(int index)
{
    if (Zakl->widget(index) == Rab)
        RabShow();
    showHighlighted();
}

TIshodTabl::Page& TIshodTabl::shownPage()
{
    const QWidget* shown = Zakl->currentWidget();
    return shown == Rab ? rab_ : shown == Arh ? arh_ : glav_;
}

// The row is checked before rowClicked so that a blank or vanished row clears the panel instead of
// leaving an old card in it. The sticker colour is shown only for the card-file page.
void TIshodTabl::showHighlighted()
{
    Page& page = shownPage();
    if (recordOfRow(page, page.grid->row()))
        rowClicked(page, page.grid->row(), &page == &glav_);
    else
        clearPanel();
}

// The warning follows the refresh, so it reflects the working file as it is now.
void TIshodTabl::RabShow()
{
    workingFileChanged();
    if (UnitGlo::FRabIsh.count() == 0)
        services().messages->warn(QStringLiteral("Нет таких карточек. Измените условия выбора"),
                                  QStringLiteral("Нет таких карточек"), this);
}

// The column is ignored; only the card-file grid shows the sticker colour.
void TIshodTabl::TablMouseDown(int, int row) { rowClicked(glav_, row, true); }

void TIshodTabl::RabTabMouseDown(int, int row) { rowClicked(rab_, row, false); }

void TIshodTabl::ArhTabMouseDown(int, int row) { rowClicked(arh_, row, false); }

// A row without a record leaves chosen_ and the panel as they were. Otherwise chosen_ keeps the
// page's file with the record's index and key, and showPanel follows. showPanel dereferences
// chosen_, so chosen_ must be set first.
void TIshodTabl::rowClicked(Page& page, int row, bool withSticker)
{
    const auto found = recordOfRow(page, row);
    if (!found)
        return;
    chosen_ = PanelCard{page.file, ListedCard{{}, found->first.index, found->first.key}, withSticker};
    showPanel(found->second);
}

// Resetting chosen_ makes every panel command go through chosenCard's "no card chosen" warning.
void TIshodTabl::clearPanel()
{
    chosen_.reset();
    for (QLineEdit* e : {nUkazKart, nIspNet, NazwD, nWagnost})
        e->clear();
    Fabul->clear();
    KontrolDate->setValue(0);
    KontrolWrem->clear();
    windowcolours::paint(Marker, qcolour(0xFFFFFF));
    TelIspoln->setDigits({});
    TelKor->setDigits({});
}

// Sets the shared UnitGlo::TekGurN, which other windows read. KontrolWrem shows the time part of
// the same KontrolDate value. Without a sticker the Marker keeps its last colour. A sticker text
// that does not parse falls back to the fixed colour.
void TIshodTabl::showPanel(const IshodRec& card)
{
    UnitGlo::TekGurN = card.GurN;
    nUkazKart->setText(QString::number(card.GurN));
    GNGlav->setText(QString::number(card.GurN));
    nIspNet->setText(card.Rezult.get());
    NazwD->setText(card.NazwIsh.get());
    Fabul->setPlainText(outgoingcard::fabIshShown(card.FabIsh.get()));
    KontrolDate->setValue(card.KontrolDate);
    KontrolWrem->setText(UnitGlo::WremyaChM(card.KontrolDate));
    nWagnost->setText(card.Wagnost.get());
    if (chosen_->withSticker)
        windowcolours::paint(Marker, qcolour(colourtext::fromTextOr(card.Marker.get().trimmed(), 0xFFFFFF)));
    TelIspoln->setDigits(card.TelIspoln.get());
    TelKor->setDigits(card.TelKor.get());
}

// Each command re-reads the card through listedCard with the stored place and key, so edits made
// elsewhere since the click are used. The panel is repainted with that copy. Both failures tell
// the person and return nothing, so callers just stop.
std::optional<IshodRec> TIshodTabl::chosenCard()
{
    if (!chosen_) {
        services().messages->warn(QStringLiteral("Выберите карточку в таблице."),
                                  QStringLiteral("Карточка не выбрана"),
                                  this);
        return std::nullopt;
    }
    // Edited or moved since it was chosen: as it stands now; removed: said so.
    RecordView cards(*chosen_->file);
    const auto card = listedCard<IshodRec>(cards, chosen_->at);
    if (!card) {
        services().messages->warn(
            QStringLiteral("Карточки № %1 в картотеке больше нет.").arg(nUkazKart->text()),
            QStringLiteral("Карточка не найдена"), this);
        return std::nullopt;
    }
    showPanel(*card);
    return card;
}

// Whichever page the card came from, it is located in the card file by Klu4; a negative index
// means it is not there. On success the card window moves to that index and the dialog closes with
// accept.
void TIshodTabl::GurnNomClick()
{
    const auto card = chosenCard();
    if (!card)
        return;
    // The card is found in the card file by its key, wherever it stands now.
    RecordView cards(UnitGlo::FKartIsh);
    const int index = indexOfKey<IshodRec>(cards, card->Klu4);
    if (index < 0) {
        services().messages->warn(QStringLiteral("Этой карточки нет в Главной картотеке."),
                                  QStringLiteral("Карточка не найдена"), this);
        return;
    }
    UnitGlo::TekGurN = card->GurN;
    ishod_.showCardAt(index);
    accept();
}

// Appends the current copy without checking for duplicates, so two presses add two records.
// setWorkingCount follows workingFileChanged so that KRab already holds the new count.
void TIshodTabl::PluswRabClick()
{
    const auto card = chosenCard();
    if (!card)
        return;
    UnitGlo::FRabIsh.append(*card);
    workingFileChanged();
    ishod_.setWorkingCount(KRab->text());
}

// The stored index is mapped back to a row and re-read. If that record is gone, or its key differs
// because the file was rewritten meanwhile, nothing is removed and the grid is refreshed.
// Otherwise every record except that index is kept. The next row is then highlighted, capped at
// the last: index 2 in a 5-row grid gives row 3, and index 4 gives row 4.
void TIshodTabl::DelRabClick()
{
    if (!selectedWorking_)
        return;
    const RowRecord r = *selectedWorking_;
    // The row must still stand for the record it is removed with.
    const auto now = recordOfRow(rab_, rab_.model->rowOfPosition(r.index));
    if (!now || now->first.key != r.key) {
        services().messages->warn(QStringLiteral("Рабочая картотека изменилась. Таблица показана заново; "
                                                 "выберите строку ещё раз."),
                                  QStringLiteral("Ничего не удалено"), this);
        workingFileChanged();
        return;
    }
    rebuild::rewrite(UnitGlo::FRabIsh, [&r](int i, const char*) { return i != r.index; });
    workingFileChanged();
    RabTab->setRow(std::min(r.index + 1, RabTab->rowCount() - 1));
    ishod_.setWorkingCount(KRab->text());
}

// Empties the working file and passes the new count to the card window.
void TIshodTabl::RabZeroClick()
{
    UnitGlo::FRabIsh.recreate();
    workingFileChanged();
    ishod_.setWorkingCount(KRab->text());
}

// Needs no chosen card; the register print is handled entirely by UnitGlo.
void TIshodTabl::KnigaClick() { UnitGlo::PechatKniIs(this); }

void TIshodTabl::BitBtn1Click()
{
    if (const auto card = chosenCard())
        UnitGlo::PechatIsPol(*card);
}

// Exports the visible page's grid rows as the grid shows them, keeping the columns whose item is
// checked. Spreadsheet rows and columns are 1-based: 3 packed rows of 2 fields give cells (1,1) to
// (3,2). The gauge range is then 0 to 4. The gauge is reset before the cells are handed over.
void TIshodTabl::ExcelTClick()
{
    const StringGrid* grid = activeTable() == 1 ? RabTab : activeTable() == 2 ? ArhTab : Tabl;
    std::vector<bool> checked;
    for (int c = 0; c < StolbExcel->count(); ++c)
        checked.push_back(StolbExcel->item(c)->checkState() == Qt::Checked);
    std::vector<QStringList> rows;
    rows.reserve(std::size_t(grid->rowCount()));
    for (int r = 0; r < grid->rowCount(); ++r)
        rows.push_back(grid->rowCells(r));
    const auto packed = outgoinglist::packColumns(rows, checked);
    std::vector<Spreadsheet::Cell> cells;
    Gauge1->setRange(0, int(packed.size()) + 1);
    for (std::size_t r = 0; r < packed.size(); ++r) {
        for (int k = 0; k < packed[r].size(); ++k)
            cells.push_back({int(r) + 1, k + 1, packed[r][k]});
        Gauge1->setValue(int(r) + 1);
    }
    Gauge1->setValue(0);
    services().spreadsheet->showCells(cells);
}

// The dialog starts from the current window colour; an invalid result means the choice was
// cancelled and nothing changes. The colour is stored under "IsTab", which FormCreate reads the
// next time the dialog is built.
void TIshodTabl::N2Click()
{
    const QColor colour = services().fileDialogs->colour(palette().color(QPalette::Window), this);
    if (!colour.isValid())
        return;
    windowcolours::paint(this, colour);
    UnitGlo::ZapomniNastr(colourtext::toText(windowcolours::stored(colour)), QStringLiteral("IsTab"));
}
