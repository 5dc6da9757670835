/*
 * Builds and runs the selection window over three card files: main, working and archive. Each is a
 * tab with a StringGrid backed by a record model that reads rows from the file. Clicking or
 * selecting a row in the shown table makes its card the chosen one (chosen_), which fills the
 * summary strip and the reserve-to-deadline display; printing, copying and removing act on
 * chosen_. Each activation unsorts and refills all three tables. Sorting is per table and is
 * dropped when the window hides. Changes to the working file end in workingFileChanged.
 */
#include "reports/print_selection_window.h"

#include "core/printsel/selection_deadlines.h"
#include "core/printsel/selection_table.h"
#include "core/settings/settings_cwetfona.h"
#include "core/settings/settings_files.h"
#include "core/shared/clock.h"
#include "core/shared/unitglo_dates.h"
#include "core/shared/unitglo_state.h"
#include "core/storage/errors.h"
#include "core/storage/program_folder.h"
#include "core/storage/intent.h"
#include "core/storage/rebuild.h"
#include "core/storage/record_bytes.h"
#include "core/storage/record_view.h"
#include "core/storage/records.h"
#include "core/text/colour_text.h"
#include "core/text/date_value.h"
#include "incoming/incoming_card_window.h"
#include "widgets/window_colours.h"
#include "platform/activation.h"
#include "platform/handler_guard.h"
#include "platform/services.h"
#include "reports/card_reports.h"
#include "reports/list_reports.h"
#include "reports/selection_filter_window.h"
#include "widgets/color_button.h"
#include "widgets/date_picker.h"
#include "widgets/named.h"
#include "widgets/masked_time_edit.h"
#include "widgets/menu_bar.h"
#include "widgets/phone_edit.h"
#include "widgets/record_grid_model.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QFile>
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
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <numeric>

using windowcolours::qcolour;

namespace {

const QString kIspolneno = QStringLiteral("Исполнено");
// Colours are in colourtext form and turned into QColor by qcolour. kPageControl paints the tab
// widget; each of the other three paints one page.
constexpr colourtext::Colour kPageControl = 0xF0CAA6;
constexpr colourtext::Colour kGlavColour = 0xFFFF80;
constexpr colourtext::Colour kRabColour = 0xC1FFC1;
constexpr colourtext::Colour kArhColour = 0xC0DCC0;

// Counters only show totals and journal numbers, so they are read-only and narrow.
QLineEdit* counter(const char* name, const QString& hint)
{
    auto* e = named(new QLineEdit, name, hint);
    e->setReadOnly(true);
    e->setFixedWidth(70);
    return e;
}

QToolButton* toolButton(const char* name, const QString& text, const QString& hint)
{
    auto* b = named(new QToolButton, name, hint);
    b->setText(text);
    return b;
}

// With autoDefault off, Enter typed in a field of the dialog does not press one of these buttons.
QPushButton* pushButton(const char* name, const QString& text, const QString& hint = {})
{
    auto* b = named(new QPushButton(text), name, hint);
    b->setAutoDefault(false);
    return b;
}

// The window's round buttons are all of one size.
TdxfColorButton* sizedButton(const char* name, const QString& caption, const QColor& colour, const QString& hint = {})
{
    TdxfColorButton* b = roundButton(name, caption, colour, hint);
    b->setFixedSize(92, 34);
    return b;
}

// Today's date as a day value. It is read fresh on each call, so a window left open follows the
// clock.
double today() { return datevalue::fromDate(appclock::current().today()); }

}  // namespace

// The main card window is held by reference and must outlive this dialog. FormCreate runs last,
// after every widget it paints exists.
TPrintWibor::TPrintWibor(IncomingCardWindow& mainWindow, QWidget* parent) : QDialog(parent), main_(mainWindow)
{
    setObjectName(QStringLiteral("PrintWibor"));
    setWindowTitle(QStringLiteral("Входящие:  Список                 Выборка и печать отчетов"));
    buildWindow();
    connectHandlers();
    guarded(this, [this] { FormCreate(); });
}

// Binds one page's Table to its grid and its file: main, working or archive, according to the
// page.
StringGrid* TPrintWibor::buildGrid(const char* name, Page page)
{
    auto* grid = named(new StringGrid, name, QStringLiteral("Столбцы можно раздвитуть мышкой"));
    Table& t = table(page);
    t.grid = grid;
    t.file = page == GlavPage ? &UnitGlo::FAnketi : page == RabPage ? &UnitGlo::FRabAnket : &UnitGlo::FArhAnket;
    grid->setColCount(selectiontable::ColumnCount);
    // Row 0 holds the column titles; the model fills the rows from 1 down.
    grid->setRowCells(0, selectiontable::titles());
    grid->setDefaultRowHeight(20);
    // A row keeps its record's position only (and only once the table is sorted); its texts
    // come from the record.
    t.model = grid->showRecords(
        *t.file, [](const char* record, int) { return selectiontable::row(recordbytes::from<AnketaRec>(record)); });
    // Only the main table paints deadline marks, and only once Раскрасить has set marksShown_.
    if (page == GlavPage)
        grid->setCellPaint([this](int col, int row) -> std::optional<CellColours> {
            // The deadline marks, in the first column of the main table.
            if (!marksShown_ || col != 0)
                return std::nullopt;
            // The model maps a grid row to a file position, which differs from row minus one once
            // the table is sorted. A position outside the file, for example after the file has
            // shrunk, paints nothing.
            const int position = table(GlavPage).model->position(row);
            if (position < 0 || position >= UnitGlo::FAnketi.count())
                return std::nullopt;
            std::optional<colourtext::Colour> mark;
            try {
                mark = selectiondeadlines::mark(UnitGlo::FAnketi.at(position), today());
            } catch (const IoError&) {
                return std::nullopt;  // drawing never fails: the row itself shows the read error
            }
            if (!mark)
                return std::nullopt;
            // Text is black on the single mark colour tested here and white on every other mark.
            return CellColours{qcolour(*mark), *mark == 0x00FF00 ? QColor(Qt::black) : QColor(Qt::white)};
        });
    const auto widths = selectiontable::widths();
    QList<int> list;
    // The given widths are narrow for today's fonts: wider, and the title readable up to a limit.
    for (int c = 0; c < selectiontable::ColumnCount; ++c) {
        // The title's width plus 12 pixels of padding, capped at 140 pixels.
        const int title = grid->fontMetrics().horizontalAdvance(selectiontable::titles()[c]) + 12;
        // Example: a given width of 60 and a 100-pixel title give max(90, min(112, 140)) = 112.
        list.push_back(std::max(widths[std::size_t(c)] * 3 / 2, std::min(title, 140)));
    }
    grid->setColWidths(list);
    return grid;
}

void TPrintWibor::buildWindow()
{
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(4, 2, 4, 4);
    // Set as the layout's menu bar, it sits above the tabs without taking a layout cell.
    auto* bar = named(new MenuBar(this), "MainMenu1");
    buildMenu(bar);
    top->setMenuBar(bar);

    // The tab order must match the Page values GlavPage, RabPage, ArhPage. currentIndex is cast to
    // Page and used as a table index throughout this file.
    Zakl = named(new QTabWidget, "Zakl");
    Zakl->addTab(buildGlav(), QStringLiteral("Главная  "));
    Zakl->addTab(buildRab(), QStringLiteral("Рабочая  "));
    Zakl->addTab(buildArh(), QStringLiteral("Архив"));
    // The pages are painted only after the build calls have created Glav, Rab and Arh.
    windowcolours::paint(Zakl, qcolour(kPageControl));
    windowcolours::paint(Glav, qcolour(kGlavColour));
    windowcolours::paint(Rab, qcolour(kRabColour));
    windowcolours::paint(Arh, qcolour(kArhColour));

    auto* body = new QHBoxLayout;
    body->addWidget(Zakl, 1);
    body->addWidget(buildSide());
    top->addLayout(body, 1);
    top->addWidget(buildSummary());
    resize(1340, 680);
}

void TPrintWibor::buildMenu(QMenuBar* bar)
{
    auto* n1 = named(new QMenu(QStringLiteral("Печать из записи  "), bar), "N1");
    N5 = n1->addAction(QStringLiteral("Карточка учета жалоб и заявлений"));
    N2 = n1->addAction(QStringLiteral("Контрольная карточка  Новая"));
    N6 = n1->addAction(QStringLiteral("Контрольная карточка на входящий документ"));
    N9 = n1->addAction(QStringLiteral("Полная карточка"));
    bar->addMenu(n1);
    N10 = bar->addAction(QStringLiteral("Шаблоны  "));
    // Stays disabled until setTemplatesWindow supplies a window.
    N10->setEnabled(false);
    auto* n7 = named(new QMenu(QStringLiteral("На контроле  "), bar), "N7");
    N3 = n7->addAction(QStringLiteral("Просроченные дела на сегодня включительно"));
    bar->addMenu(n7);
    N8 = bar->addAction(QStringLiteral("Напоминалка  "));
    auto* n11 = named(new QMenu(QStringLiteral("Цвета"), bar), "N11");
    N12 = n11->addAction(QStringLiteral("Общий фон"));
    bar->addMenu(n11);
    // Object names are set afterwards because addAction creates the actions. Each action must be
    // listed exactly once.
    const std::pair<QAction*, const char*> names[] = {{N5, "N5"}, {N2, "N2"},   {N6, "N6"}, {N9, "N9"},
                                                      {N10, "N10"}, {N3, "N3"}, {N8, "N8"}, {N12, "N12"}};
    for (const auto& [action, name] : names)
        action->setObjectName(QLatin1String(name));
}

QWidget* TPrintWibor::buildGlav()
{
    Glav = named(new QWidget, "Glav");
    Tabl = buildGrid("Tabl", GlavPage);
    KGlav = counter("KGlav", QStringLiteral("Всего карточек"));
    GNGlav = counter("GNGlav", QStringLiteral("№ в журнале"));
    PluswRab = toolButton("PluswRab", QStringLiteral("В Рабочую"),
                          QStringLiteral("Выбранную запись скопировать в Рабочую картотеку"));
    GurnNom = pushButton("GurnNom", QStringLiteral("Показать"), QStringLiteral("Показать эту карточку"));
    CwetDolgov = pushButton("CwetDolgov", QStringLiteral("Раскрасить"), QStringLiteral("Раскрасить дела"));
    auto* commands = named(new QGroupBox(QStringLiteral("В Рабочую   Показать  Раскрасить")), "GroupBox7");
    auto* row = new QHBoxLayout(commands);
    for (QWidget* w : std::initializer_list<QWidget*>{PluswRab, GurnNom, CwetDolgov})
        row->addWidget(w);
    // The page's counters are registered in its Table, so refill and showSummary can reach them by
    // page.
    table(GlavPage).total = KGlav;
    table(GlavPage).gurN = GNGlav;

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Всего")));
    bottom->addWidget(KGlav);
    bottom->addWidget(new QLabel(QStringLiteral("№ в журнале")));
    bottom->addWidget(GNGlav);
    bottom->addWidget(commands);
    bottom->addStretch();
    auto* page = new QVBoxLayout(Glav);
    page->setContentsMargins(2, 2, 2, 2);
    page->addWidget(Tabl, 1);
    page->addLayout(bottom);
    return Glav;
}

QWidget* TPrintWibor::buildRab()
{
    Rab = named(new QWidget, "Rab");
    RabTab = buildGrid("RabTab", RabPage);
    KRab = counter("KRab", QStringLiteral("Карточек в Рабочей"));
    GNRab = counter("GNRab", QStringLiteral("№ в журнале"));
    PokazIzRab = pushButton("PokazIzRab", QStringLiteral("Показать"), QStringLiteral("Показать эту карточку"));
    const QColor print(0xFF, 0xFF, 0xA0);
    Kwitki = sizedButton("Kwitki", QStringLiteral("Квитки"), print);
    Kniga = sizedButton("Kniga", QStringLiteral("Книга"), print);
    BitBtn2 = sizedButton("BitBtn2", QStringLiteral("Список"), print, QStringLiteral("Состояние исполнения документов"));
    BitBtn3 = sizedButton("BitBtn3", QStringLiteral("Альбом"), print);
    PaketPrint = sizedButton("PaketPrint", QStringLiteral("Пакет Карточек"), print,
                             QStringLiteral("Пакет Контрольных карточек"));
    // The longest caption needs a wider button than the shared size allows.
    PaketPrint->setFixedWidth(116);
    DelRab = toolButton("DelRab", QStringLiteral("Удалить"), QStringLiteral("Выбранную запись из Рабочей удалить"));
    RabZero = toolButton("RabZero", QStringLiteral("0"), QStringLiteral("Очистить Рабочую картотеку"));
    PrintTemp = named(new QGroupBox(QStringLiteral("Печать из рабочей картотеки")), "PrintTemp",
                      QStringLiteral("Печать из рабочей картотеки"));
    auto* row = new QHBoxLayout(PrintTemp);
    for (QWidget* w : std::initializer_list<QWidget*>{Kwitki, Kniga, BitBtn2, BitBtn3, PaketPrint, DelRab, RabZero})
        row->addWidget(w);
    table(RabPage).total = KRab;
    table(RabPage).gurN = GNRab;

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Всего")));
    bottom->addWidget(KRab);
    bottom->addWidget(new QLabel(QStringLiteral("№ в журнале")));
    bottom->addWidget(GNRab);
    bottom->addWidget(PokazIzRab);
    bottom->addWidget(PrintTemp);
    bottom->addStretch();
    auto* page = new QVBoxLayout(Rab);
    page->setContentsMargins(2, 2, 2, 2);
    page->addWidget(RabTab, 1);
    page->addLayout(bottom);
    return Rab;
}

QWidget* TPrintWibor::buildArh()
{
    Arh = named(new QWidget, "Arh");
    ArhTab = buildGrid("ArhTab", ArhPage);
    KArh = counter("KArh", QStringLiteral("Карточек в Архиве"));
    GNArh = counter("GNArh", QStringLiteral("№ в журнале"));
    ZapPosled = pushButton("ZapPosled", QStringLiteral("Запомнить карточку"), QStringLiteral("Запомнить выбранную карточку"));
    NameZap = named(new QLineEdit, "NameZap", QStringLiteral("Запомненная карточка"));
    // Only shows the title of the card that ZapPosledClick put in the paste buffer.
    NameZap->setReadOnly(true);
    DelArh = pushButton("DelArh", QStringLiteral("Удалить карточку"), QStringLiteral("Удалить выбранную карточку из Архива"));
    table(ArhPage).total = KArh;
    table(ArhPage).gurN = GNArh;

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Всего")));
    bottom->addWidget(KArh);
    bottom->addWidget(new QLabel(QStringLiteral("№ в журнале")));
    bottom->addWidget(GNArh);
    bottom->addWidget(ZapPosled);
    bottom->addWidget(NameZap, 1);
    bottom->addWidget(DelArh);
    auto* page = new QVBoxLayout(Arh);
    page->setContentsMargins(2, 2, 2, 2);
    page->addWidget(ArhTab, 1);
    page->addLayout(bottom);
    return Arh;
}

QWidget* TPrintWibor::buildSide()
{
    auto* side = named(new QWidget, "SidePanel");
    side->setFixedWidth(210);
    SegSei = named(new QGroupBox(QStringLiteral("Сегодня              и  сейчас")), "SegSei");
    Segodny = named(new DatePicker, "Segodny");
    Sei4as = named(new MaskedTimeEdit, "Sei4as");
    auto* segSei = new QHBoxLayout(SegSei);
    segSei->addWidget(Segodny);
    segSei->addWidget(Sei4as);

    WhNom = named(new QLineEdit, "WhNom", QStringLiteral("Набирайте входящий номер"));
    auto* whNomBox = named(new QGroupBox(QStringLiteral("Вход №")), "GroupBoxWhNom");
    (new QHBoxLayout(whNomBox))->addWidget(WhNom);
    Sortir = pushButton("Sortir", QStringLiteral("Сортировать"), QStringLiteral("Сортировать по выбранному столбцу"));

    // One checkable item per table column, in column order. ExcelTClick reads item c as column c,
    // so the list must stay in step with selectiontable::titles().
    StolbExcel = named(new QListWidget, "StolbExcel");
    for (const QString& title : selectiontable::titles()) {
        auto* item = new QListWidgetItem(title, StolbExcel);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    ExcelT = pushButton("ExcelT", QStringLiteral("Печать Акт. таблицы"), QStringLiteral("Из Активной Картотеки в Excel"));
    Gauge1 = named(new QProgressBar, "Gauge1");
    Gauge1->setOrientation(Qt::Vertical);
    Gauge1->setTextVisible(false);
    // A range of 0 to 1 with value 0 shows an empty bar; nothing in this window advances it.
    Gauge1->setRange(0, 1);
    Gauge1->setValue(0);
    Gauge1->setFixedWidth(12);
    StEx = named(new QGroupBox(QStringLiteral("  Указать столбцы для Excel  ")), "StEx");
    auto* stEx = new QGridLayout(StEx);
    stEx->addWidget(StolbExcel, 0, 0);
    stEx->addWidget(Gauge1, 0, 1);
    stEx->addWidget(ExcelT, 1, 0, 1, 2);

    dxfColorButton1 = sizedButton("dxfColorButton1", QStringLiteral("Фильтр"), QColor(0xFF, 0xFF, 0x00));

    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(SegSei);
    column->addWidget(whNomBox);
    column->addWidget(Sortir);
    column->addWidget(StEx, 1);
    column->addWidget(dxfColorButton1, 0, Qt::AlignHCenter);
    return side;
}

QGroupBox* TPrintWibor::buildSummary()
{
    sUkazKart = named(new QGroupBox(QStringLiteral("Карточка Исполнено/Нет          Название/Фабула")), "sUkazKart");
    nUkazKart = named(new QLineEdit, "nUkazKart", QStringLiteral("Номер указанной карточки"));
    nIspNet = named(new QLineEdit, "nIspNet");
    windowcolours::paintEdit(nIspNet, QColor(0xFF, 0xFF, 0x80), Qt::black);
    NazwD = named(new QLineEdit, "NazwD");
    Fabul = named(new QPlainTextEdit, "Fabul", QStringLiteral("Содержание документа"));
    Fabul->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Fabul->setFixedHeight(58);
    // The summary only shows the chosen card; nothing typed there is stored.
    for (QLineEdit* e : {nUkazKart, nIspNet, NazwD})
        e->setReadOnly(true);
    Fabul->setReadOnly(true);
    nUkazKart->setFixedWidth(70);

    KontrolDate = named(new DatePicker, "KontrolDate");
    KontrolWrem = named(new MaskedTimeEdit, "KontrolWrem");
    auto* kontr = named(new QGroupBox(QStringLiteral("Контрольная Дата     Время")), "Kontr");
    auto* kontrRow = new QHBoxLayout(kontr);
    kontrRow->addWidget(KontrolDate);
    kontrRow->addWidget(KontrolWrem);

    Zapas = named(new QLineEdit, "Zapas", QStringLiteral("до контрольной даты"));
    Zapas->setReadOnly(true);
    Zapas->setFixedWidth(80);
    ZapOkno = named(new QGroupBox(QStringLiteral("Запас")), "ZapOkno");
    (new QHBoxLayout(ZapOkno))->addWidget(Zapas);
    Marker = named(new QGroupBox(QStringLiteral("Стикер")), "Marker");
    Marker->setFixedWidth(60);
    nWagnost = named(new QLineEdit, "nWagnost");
    nWagnost->setReadOnly(true);
    BitBtn1 = toolButton("BitBtn1", QStringLiteral("Печать"), QStringLiteral("Полная карточка"));
    nWagnOkno = named(new QGroupBox(QStringLiteral("Важность                   Печать")), "nWagnOkno");
    auto* wagn = new QHBoxLayout(nWagnOkno);
    wagn->addWidget(nWagnost);
    wagn->addWidget(BitBtn1);
    TelIspoln = named(new PhoneEdit, "TelIspoln", QStringLiteral("Телефон"));
    TelKorr = named(new PhoneEdit, "TelKorr", QStringLiteral("Телефон"));
    for (PhoneEdit* e : {TelIspoln, TelKorr})
        e->setReadOnly(true);

    auto* grid = new QGridLayout(sUkazKart);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->addWidget(nUkazKart, 0, 0);
    grid->addWidget(nIspNet, 0, 1);
    grid->addWidget(NazwD, 0, 2, 1, 3);
    grid->addWidget(Fabul, 1, 0, 2, 5);
    grid->addWidget(kontr, 0, 5, 2, 1);
    grid->addWidget(ZapOkno, 0, 6, 2, 1);
    grid->addWidget(Marker, 0, 7, 2, 1);
    grid->addWidget(nWagnOkno, 0, 8, 2, 1);
    grid->addWidget(TelIspoln, 2, 5);
    grid->addWidget(TelKorr, 2, 6, 1, 3);
    grid->setColumnStretch(2, 1);
    return sUkazKart;
}

void TPrintWibor::connectHandlers()
{
    // Activation fires each time the window comes to the front and drives FormActivate's full
    // refresh.
    connectGuarded(new Activation(this), &Activation::activated, this, &TPrintWibor::FormActivate);
    connectGuarded(Zakl, &QTabWidget::currentChanged, this, &TPrintWibor::pageShown);
    // Each lambda captures its page, so one body serves all three grids.
    for (const Page page : {GlavPage, RabPage, ArhPage}) {
        StringGrid* grid = table(page).grid;
        connectGuarded(grid, &StringGrid::mousePressed, this,
                       [this, page](int col, int row) { rowClicked(page, col, row); });
        // A selection change in the grid of a hidden page, such as setRow during a refill, leaves
        // the chosen card alone.
        connectGuarded(grid, &StringGrid::rowSelected, this, [this, page](int) {
            if (Zakl->currentIndex() == page)
                choose(page);
        });
    }
    connectGuarded(Sortir, &QPushButton::clicked, this, &TPrintWibor::SortirClick);
    connectGuarded(WhNom, &QLineEdit::textChanged, this, &TPrintWibor::WhNomChange);
    connectGuarded(GurnNom, &QPushButton::clicked, this, &TPrintWibor::GurnNomClick);
    connectGuarded(PokazIzRab, &QPushButton::clicked, this, &TPrintWibor::GurnNomClick);
    connectGuarded(CwetDolgov, &QPushButton::clicked, this, &TPrintWibor::CwetDolgovClick);

    // Every card print goes through printCard, which finds the chosen card in its file again
    // before printing.
    connectGuarded(N5, &QAction::triggered, this, [this] { printCard(&UnitGlo::PechatKUGiZ); });
    connectGuarded(N2, &QAction::triggered, this, [this] { printCard(&UnitGlo::PechatKKUkr); });
    connectGuarded(N6, &QAction::triggered, this, [this] { printCard(&UnitGlo::PechatKontr); });
    connectGuarded(N9, &QAction::triggered, this, [this] { printCard(&UnitGlo::PechatPoln); });
    // The summary's print button gives the same full card as menu item N9.
    connectGuarded(BitBtn1, &QToolButton::clicked, this, [this] { printCard(&UnitGlo::PechatPoln); });
    connectGuarded(N3, &QAction::triggered, this, &TPrintWibor::N3Click);
    connectGuarded(N10, &QAction::triggered, this, &TPrintWibor::N10Click);
    connectGuarded(N8, &QAction::triggered, this, &TPrintWibor::N8Click);
    connectGuarded(N12, &QAction::triggered, this, &TPrintWibor::N12Click);
    connectGuarded(PluswRab, &QToolButton::clicked, this, &TPrintWibor::PluswRabClick);
    // The working-file reports take the whole file, not the chosen card.
    connectGuarded(Kwitki, &TdxfColorButton::clicked, this, [] { UnitGlo::PechatKartS(); });
    connectGuarded(Kniga, &TdxfColorButton::clicked, this, [this] { UnitGlo::PechatKniga(this); });
    connectGuarded(BitBtn2, &TdxfColorButton::clicked, this,
                   [] { UnitGlo::PechatSidSk(QStringLiteral("Из рабочей Картотеки")); });
    connectGuarded(BitBtn3, &TdxfColorButton::clicked, this, [] { UnitGlo::PechatAlbom(QStringLiteral("Альбом")); });
    connectGuarded(PaketPrint, &TdxfColorButton::clicked, this, [] { UnitGlo::PechatPakKK(); });
    connectGuarded(DelRab, &QToolButton::clicked, this, &TPrintWibor::DelRabClick);
    connectGuarded(RabZero, &QToolButton::clicked, this, &TPrintWibor::RabZeroClick);
    connectGuarded(ZapPosled, &QPushButton::clicked, this, &TPrintWibor::ZapPosledClick);
    connectGuarded(DelArh, &QPushButton::clicked, this, &TPrintWibor::DelArhClick);
    connectGuarded(dxfColorButton1, &TdxfColorButton::clicked, this, &TPrintWibor::FilterClick);
    connectGuarded(ExcelT, &QPushButton::clicked, this, &TPrintWibor::ExcelTClick);
}

// Passing null disables the Шаблоны item again. This window does not own the one it is given.
void TPrintWibor::setTemplatesWindow(QDialog* shabloniDok)
{
    shabloniDok_ = shabloniDok;
    N10->setEnabled(shabloniDok_ != nullptr);
}

void TPrintWibor::FormCreate()
{
    // The main page counts as the active table until a page is shown.
    UnitGlo::AktivTabl = GlavPage;
    // The colour file is made at the first start; until then the window keeps its colour.
    if (!QFile::exists(programfolder::resolve(cwetfona::ImaCwetFona)))
        return;
    // A colour text that does not parse keeps the window's present colour, passed in its stored
    // form as the fallback.
    if (const auto text = cwetfona::value(UnitGlo::ChitatCwetFona(), QStringLiteral("Print")))
        windowcolours::paint(this, qcolour(colourtext::fromTextOr(*text, windowcolours::stored(
                                                                              palette().color(QPalette::Window)))));
}

void TPrintWibor::FormActivate()
{
    const QDateTime now = appclock::current().now();
    // Date and time are set here because showReserve measures the deadline against these two
    // fields.
    Segodny->setValue(datevalue::fromDate(now.date()));
    Sei4as->setText(UnitGlo::WremyaChM(datevalue::fromDateTime(now)));
    Fabul->clear();
    Sortir->setText(QStringLiteral("Сортировать"));
    // The sort column goes back to the first column, and the button caption goes back to its plain
    // text until a click picks a column.
    stolbSort_ = 0;
    // Every table takes its file as it is now, in file order; the page shown stays.
    for (const Page page : {GlavPage, RabPage, ArhPage}) {
        unsort(page);
        refill(page);
    }
    forgetMarks();
    // On the main table, the last row in file order is highlighted.
    if (Tabl->rowCount() > 1)
        Tabl->setRow(Tabl->rowCount() - 1);
    // quietPage_ stops pageShown from running RabShow, so its empty-list warning does not appear
    // on every activation. The working table was refilled just above anyway.
    quietPage_ = true;
    // Calling pageShown directly sets AktivTabl and the page's buttons; currentChanged would not
    // fire when the page stays the same.
    pageShown(Zakl->currentIndex());
    quietPage_ = false;
}

void TPrintWibor::hideEvent(QHideEvent* event)
{
    // The next opening shows the files in their order again; until then a sorted table would
    // only make every change of its file dearer.
    for (const Page page : {GlavPage, RabPage, ArhPage})
        unsort(page);
    QDialog::hideEvent(event);
}

// A sortColumn of -1 means file order. setOrder with no functions returns the model to that order.
void TPrintWibor::unsort(Page page)
{
    Table& t = table(page);
    if (t.sortColumn < 0)
        return;
    t.sortColumn = -1;
    t.model->setOrder({});
}

void TPrintWibor::refill(Page page)
{
    Table& t = table(page);
    // The model follows the program's own changes; what it takes again here is a change made
    // underneath.
    t.model->refresh();
    // Row 0 holds the titles, so rows minus one is the number of cards.
    t.total->setText(QString::number(t.grid->rowCount() - 1));
    // Taken again, the row highlighted may stand for another card: the summary follows it.
    if (Zakl->currentIndex() == page)
        followShownRow();
}

void TPrintWibor::pageShown(int page)
{
    // The page index is stored globally as the active table.
    UnitGlo::AktivTabl = page;
    GurnNom->setEnabled(page != ArhPage);
    // The print group needs the working page shown and a working file that is not empty.
    PrintTemp->setEnabled(page == RabPage && UnitGlo::FRabAnket.count() > 0);
    if (page == RabPage && !quietPage_)
        RabShow();
    // The archive is refilled each time it is shown; the working page is refilled only when the
    // call is not quiet.
    if (page == ArhPage)
        refill(ArhPage);
    // The summary follows whatever row the new page highlights, or is emptied.
    followShownRow();
}

void TPrintWibor::followShownRow()
{
    const Page page = Page(Zakl->currentIndex());
    // rowCard fails on the title row, with no row selected, or for a position past the file's end;
    // in each of these cases the summary is emptied.
    if (rowCard(page))
        choose(page);
    else
        clearSummary();
}

void TPrintWibor::RabShow()
{
    refill(RabPage);
    PrintTemp->setEnabled(Zakl->currentIndex() == RabPage && RabTab->rowCount() > 1);
    // Fewer than two rows means only the title row is left: the selection found nothing.
    if (RabTab->rowCount() < 2)
        services().messages->warn(QStringLiteral("Нет таких карточек. Измените условия выбора"),
                                  QStringLiteral("Нет таких карточек"), this);
}

void TPrintWibor::showWorkingSelection()
{
    if (Zakl->currentIndex() == RabPage) {
        RabShow();
        return;
    }
    // Bringing the page to the front shows it, which fills it.
    Zakl->setCurrentIndex(RabPage);
}

void TPrintWibor::workingFileChanged()
{
    refill(RabPage);
    // No warning here, since an empty working file is an expected result, for example after
    // clearing it.
    PrintTemp->setEnabled(Zakl->currentIndex() == RabPage && RabTab->rowCount() > 1);
}

// Relies on the tab index equalling the Page value.
TPrintWibor::Table& TPrintWibor::shownTable() { return table(Zakl->currentIndex()); }

std::optional<TPrintWibor::RowCard> TPrintWibor::rowCard(Page page) const
{
    const Table& t = table(page);
    const int row = t.grid->row();
    if (row < 1)
        return std::nullopt;
    // Checked against the file's current count, since the model may not yet reflect a change made
    // underneath it.
    const int position = t.model->position(row);
    if (position < 0 || position >= t.file->count())
        return std::nullopt;
    return RowCard{position, t.file->at(position)};
}

void TPrintWibor::sayNoneChosen()
{
    services().messages->warn(QStringLiteral("Выберите карточку в таблице"), QStringLiteral("Карточка не выбрана"), this);
}

std::optional<AnketaRec> TPrintWibor::chosenOrSay()
{
    // Without a chosen card, every action that needs one says so and stops.
    if (!chosen_) {
        sayNoneChosen();
        return std::nullopt;
    }
    // The chosen card is looked up again through its stored ListedCard, since the file may have
    // changed after the card was chosen.
    RecordView cards(*table(chosen_->page).file);
    const auto card = listedCard<AnketaRec>(cards, chosen_->at);
    if (!card) {
        // Indexed by Page, so the order must stay main, working, archive.
        static const QString where[] = {QStringLiteral("главной"), QStringLiteral("рабочей"),
                                        QStringLiteral("архивной")};
        services().messages->warn(QStringLiteral("Карточки № %1 в %2 картотеке больше нет.")
                                      .arg(nUkazKart->text(), where[chosen_->page]),
                                  QStringLiteral("Карточка не найдена"), this);
        return std::nullopt;
    }
    // The summary is refreshed from the card as it reads now.
    showSummary(*card);
    return card;
}

void TPrintWibor::rowClicked(Page page, int col, int row)
{
    const Table& t = table(page);
    // A click on the title row or outside the cells changes neither the sort column nor the
    // choice, but the reserve is still recomputed.
    if (row >= 1 && row < t.grid->rowCount() && col >= 0) {
        // value(col) gives an empty caption for a column beyond the titles.
        Sortir->setText(selectiontable::titles().value(col));
        stolbSort_ = col;
        choose(page);
    }
    showReserve();
}

void TPrintWibor::choose(Page page)
{
    const auto c = rowCard(page);
    if (!c)
        return;
    // Stores the position and the key rather than the row, so sorting later does not change which
    // card is meant.
    chosen_ = SummaryCard{page, ListedCard{{}, c->position, c->card.Klu4}};
    showSummary(c->card);
}

void TPrintWibor::clearSummary()
{
    // Once the chosen card is forgotten, later prints and copies ask for a choice.
    chosen_.reset();
    for (QLineEdit* e : {nUkazKart, nIspNet, NazwD, nWagnost})
        e->clear();
    Fabul->clear();
    TelKorr->setDigits({});
    TelIspoln->setDigits({});
    KontrolDate->setValue(0);
    KontrolWrem->clear();
    windowcolours::paint(Marker, qcolour(0xFFFFFF));
    showReserve();
}

void TPrintWibor::showSummary(const AnketaRec& card)
{
    nUkazKart->setText(QString::number(card.GurN));
    // The card's journal number also becomes the global TekGurN each time a card is shown.
    UnitGlo::TekGurN = card.GurN;
    // Requires chosen_ to be set. choose sets it before calling, and chosenOrSay checks it first.
    table(chosen_->page).gurN->setText(nUkazKart->text());
    TelKorr->setDigits(card.Telefon.get());
    TelIspoln->setDigits(card.TelIspoln.get());
    NazwD->setText(card.NazwDok.get());
    Fabul->setPlainText(card.Fabula.get());
    nIspNet->setText(card.Rezultat.get());
    KontrolDate->setValue(datevalue::dayOf(card.KontrolDate));
    KontrolWrem->setText(UnitGlo::WremyaChM(card.KontrolDate));
    nWagnost->setText(card.Wagnost.get());
    // A blank or unparsable marker paints the sticker in the same default colour that clearSummary
    // uses.
    windowcolours::paint(Marker, qcolour(colourtext::fromTextOr(card.Marker.get().trimmed(), 0xFFFFFF)));
    showReserve();
}

void TPrintWibor::showReserve()
{
    const QDateTime now = appclock::current().now();
    // The clock fields are refreshed first, so the reserve is measured from this moment.
    Segodny->setValue(datevalue::fromDate(now.date()));
    Sei4as->setText(UnitGlo::WremyaChM(datevalue::fromDateTime(now)));
    const auto paintZapas = [this](const QColor& background, const QColor& text, const QString& caption) {
        ZapOkno->setTitle(caption);
        windowcolours::paint(ZapOkno, background, text);
        windowcolours::paintEdit(Zapas, background, text);
    };
    // The box starts in its neutral look with no text, and every early return below leaves it that
    // way.
    paintZapas(Qt::cyan, Qt::black, QStringLiteral("Запас"));
    Zapas->clear();
    // Without a valid control time there is no reserve to show.
    const auto kontrolWrem = MaskedTimeEdit::parse(KontrolWrem->displayText());
    if (!kontrolWrem)
        return;
    // Every input is read back from the summary widgets, so showSummary must fill them before this
    // call.
    const auto zapas = selectiondeadlines::reserve(nIspNet->text(), KontrolDate->value(),
                                                   kontrolWrem->toString(QStringLiteral("hh:mm")), Sei4as->text(),
                                                   Segodny->value());
    if (!zapas)
        return;
    Zapas->setText(zapas->text);
    // For overdue and short reserves, the text takes the base colour so it stays readable on black
    // or red.
    const QColor window = palette().color(QPalette::Base);
    switch (zapas->verdict) {
    case deadline::Zapas::Verdict::Overdue: paintZapas(Qt::black, window, QStringLiteral("Прокол")); break;
    case deadline::Zapas::Verdict::Short: paintZapas(Qt::red, window, QStringLiteral("Запас")); break;
    case deadline::Zapas::Verdict::Ample: paintZapas(Qt::green, Qt::black, QStringLiteral("Запас")); break;
    }
}

void TPrintWibor::SortirClick()
{
    Table& t = shownTable();
    // The current row's card stays current in its new place.
    const auto before = rowCard(Page(Zakl->currentIndex()));
    // The column is captured by value, so the order functions do not depend on later clicks.
    const int column = stolbSort_;
    // A card a bad sector keeps from being read fails the sort, and the list keeps its order.
    t.model->setOrder(
        [column](RecordView& view) {
            // The first function sorts every position from scratch, reading each card through the
            // view.
            std::vector<int> positions(std::size_t(view.count()));
            std::iota(positions.begin(), positions.end(), 0);
            selectiontable::sortRows(positions, column, [&view](int i) {
                AnketaRec card{};
                view.read(i, card);
                return card;
            });
            return positions;
        },
        [column](const char* a, int pa, const char* b, int pb) {
            return selectiontable::sortsBefore(recordbytes::from<AnketaRec>(a), pa, recordbytes::from<AnketaRec>(b), pb,
                                               column);
        });
    // Set only after setOrder returns, so a failed sort leaves sortColumn as it was.
    t.sortColumn = column;
    if (before)
        t.grid->setRow(t.model->rowOfPosition(before->position));
}

void TPrintWibor::WhNomChange(const QString& text)
{
    const Table& t = shownTable();
    std::vector<int> positions;
    // Positions are taken in the table's present row order, so the search follows the sort.
    positions.reserve(std::size_t(t.grid->rowCount() - 1));
    for (int row = 1; row < t.grid->rowCount(); ++row)
        positions.push_back(t.model->position(row));
    RecordView view(*t.file);
    // findNumber reads cards by position through a view of the shown file. It returns an index
    // into positions, or a negative value when nothing matches.
    const int found = selectiontable::findNumber(positions, text, [&view](int i) {
        AnketaRec card{};
        view.read(i, card);
        return card;
    });
    // With no match, the highlighted row stays where it is.
    if (found < 0)
        return;
    // found counts data rows from 0. Example: a match in the third data row gives found 2, so row
    // 3 is highlighted and NaidStroka becomes 3.
    UnitGlo::NaidStroka = found + 1;
    t.grid->setRow(found + 1);
}

void TPrintWibor::GurnNomClick()
{
    if (!chosen_) {
        sayNoneChosen();
        return;
    }
    // The summary's card, found in the main file by its key, also from the working page.
    RecordView cards(UnitGlo::FAnketi);
    // Searches by key rather than position, since a card chosen on the working page has a
    // different position there.
    const int index = indexOfKey<AnketaRec>(cards, chosen_->at.key);
    if (index < 0) {
        services().messages->warn(
            QStringLiteral("Карточки с уникальным номером %1 в главной картотеке больше нет.").arg(chosen_->at.key),
            QStringLiteral("Карточка не найдена"), this);
        return;
    }
    // The main window's list row is the file index plus one for its title row.
    main_.showCardAt(index);
    main_.selectListRow(index + 1);
    // accept closes this dialog so the main window shows the card.
    accept();
}

void TPrintWibor::CwetDolgovClick()
{
    marksShown_ = true;
    // Only the viewport is repainted; the rows themselves do not change.
    Tabl->viewport()->update();
}

void TPrintWibor::forgetMarks()
{
    marksShown_ = false;
    Tabl->viewport()->update();
}

void TPrintWibor::printCard(void (*print)(const AnketaRec&))
{
    if (const auto card = chosenOrSay())
        print(*card);
}

void TPrintWibor::N3Click()
{
    RecordView cards(UnitGlo::FAnketi);
    // Gathers the main file's cards that are overdue as of the date shown in Segodny, not the
    // clock, into the working file.
    rebuild::gather<AnketaRec>(UnitGlo::FRabAnket, cards, selectiondeadlines::overdueCards(cards, Segodny->value()));
    // If any are found, the working page is brought forward, and showing it refills the table;
    // otherwise the table is refilled here before the message.
    if (UnitGlo::FRabAnket.count() > 0) {
        showWorkingSelection();
        return;
    }
    workingFileChanged();
    services().messages->warn(QStringLiteral("Ура!!! Нет таких карточек"),
                              QStringLiteral("Нет таких карточек"), this);
}

void TPrintWibor::PluswRabClick()
{
    // Copying works only from the main page.
    if (Zakl->currentIndex() != GlavPage)
        return;
    const auto card = chosenOrSay();
    if (!card)
        return;
    // The card is appended without checking whether the working file already holds it.
    UnitGlo::FRabAnket.append(*card);
    workingFileChanged();
}

void TPrintWibor::DelRabClick()
{
    if (Zakl->currentIndex() == RabPage)
        removeChosen(RabPage);
}

void TPrintWibor::DelArhClick()
{
    if (UnitGlo::PolzDostup != QStringLiteral("Z")) {
        services().messages->warn(QStringLiteral("Это может сделать только главный администратор"),
                                  QStringLiteral("Операция не выполнена"), this);
        return;
    }
    if (Zakl->currentIndex() == ArhPage)
        removeChosen(ArhPage);
}

void TPrintWibor::removeChosen(Page page)
{
    Table& t = table(page);
    intent::refuseWriting({t.file->path()});
    const auto c = rowCard(page);
    if (!c)
        return;
    // The row is kept so the same place is highlighted after removal; min clamps it when the last
    // row was removed.
    const int row = t.grid->row();
    // The record the row shows, whatever the order of the rows; nothing else moves.
    rebuild::rewrite(*t.file, [&c](int i, const char*) { return i != c->position; });
    refill(page);
    if (t.grid->rowCount() > 1)
        t.grid->setRow(std::min(row, t.grid->rowCount() - 1));
    PrintTemp->setEnabled(page == RabPage && RabTab->rowCount() > 1);
}

void TPrintWibor::ZapPosledClick()
{
    const auto card = chosenOrSay();
    if (!card)
        return;
    // The card goes to the global paste buffer, and the main window is told the buffer is filled.
    UnitGlo::BufAnketa = *card;
    NameZap->setText(card->NazwDok.get());
    main_.pasteBufferFilled();
}

void TPrintWibor::RabZeroClick()
{
    // recreate empties the working file, and the refill then shows no cards.
    UnitGlo::FRabAnket.recreate();
    workingFileChanged();
}

void TPrintWibor::FilterClick()
{
    // If no filter window has been given, the button does nothing.
    if (!filtr_)
        return;
    // The counter shows 0 while the filter is open.
    KRab->setText(QStringLiteral("0"));
    filtr_->exec();
    // The filter empties the working file on opening, whether or not it selects anything.
    workingFileChanged();
}

void TPrintWibor::N10Click()
{
    if (shabloniDok_)
        shabloniDok_->exec();
}

void TPrintWibor::N8Click()
{
    if (!pervay_)
        return;
    pervay_->exec();
    // The working table is refilled after the reminder window closes.
    workingFileChanged();
}

void TPrintWibor::N12Click()
{
    // An invalid colour leaves both the window and the setting unchanged.
    const QColor colour = services().fileDialogs->colour(palette().color(QPalette::Window), this);
    if (!colour.isValid())
        return;
    windowcolours::paint(this, colour);
    // Stored under the same Print key that FormCreate reads at the next start.
    UnitGlo::ZapomniNastr(colourtext::toText(windowcolours::stored(colour)), QStringLiteral("Print"));
}

void TPrintWibor::ExcelTClick()
{
    std::array<bool, selectiontable::ColumnCount> checked{};
    // Item c of StolbExcel stands for column c.
    for (int c = 0; c < selectiontable::ColumnCount; ++c)
        checked[std::size_t(c)] = StolbExcel->item(c)->checkState() == Qt::Checked;
    const std::vector<int> columns = selectiontable::exportColumns(checked);
    // The table shown, in its order, titles in the first row.
    const StringGrid* grid = shownTable().grid;
    std::vector<Spreadsheet::Cell> cells;
    cells.reserve(std::size_t(grid->rowCount()) * columns.size());
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QStringList texts = grid->rowCells(row);
        for (std::size_t j = 0; j < columns.size(); ++j)
            cells.push_back({row + 1, int(j) + 1, texts.value(columns[j])});
    }
    services().spreadsheet->showCells(cells);
}
