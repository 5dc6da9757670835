/*
 * Reminder dialog over the incoming card file: the constructor builds the controls and applies the
 * stored colour, and each activation scans the card file once to fill the overdue, today and
 * tomorrow lists, the seven day counts and the chart. The view cards_ made by that scan stays open
 * until the window is closed, because the lists read their lines from it only when drawn. The
 * print commands either pass the cards straight to the print forms or first replace the working
 * file UnitGlo::FRabAnket and print that, telling the main window the new working count. A key
 * request set before an opening is filled by the next scan and then dropped.
 */
#include "incoming/reminder_window.h"

#include "core/shared/clock.h"
#include "core/text/colour_text.h"
#include "core/text/date_value.h"
#include "core/storage/errors.h"
#include "core/storage/program_folder.h"
#include "core/storage/record_bytes.h"
#include "core/storage/record_keys.h"
#include "core/storage/record_view.h"
#include "core/incoming/reminder_scan.h"
#include "core/settings/settings_cwetfona.h"
#include "core/settings/settings_files.h"
#include "core/shared/unitglo_dates.h"
#include "core/shared/unitglo_state.h"
#include "incoming/incoming_card_window.h"
#include "widgets/window_colours.h"
#include "platform/activation.h"
#include "platform/handler_guard.h"
#include "reports/list_reports.h"
#include "widgets/bar_chart.h"
#include "widgets/color_button.h"
#include "widgets/line_list.h"
#include "widgets/named.h"
#include "widgets/radio_group.h"
#include "widgets/window_placement.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QHideEvent>
#include <QShowEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Colours as the settings and the original layout give them, 0x00BBGGRR.
constexpr colourtext::Colour WindowColour = 0xE4E4E4;
constexpr colourtext::Colour OverdueBox = 0x606060;
constexpr colourtext::Colour TodayBox = 0x0000FF;
constexpr colourtext::Colour TomorrowBox = 0xA6FFD2;
constexpr colourtext::Colour DaysBox = 0xFFFFBF;
constexpr colourtext::Colour DayBox = 0xF8E4D3;
constexpr colourtext::Colour SundayBox = 0xB3B3FF;

using windowcolours::qcolour;
using windowcolours::paint;

// A read-only edit for shown figures; the width is fixed only when a positive width is given,
// otherwise the layout sizes it.
QLineEdit* field(const char* name, const QString& hint = {}, int width = 0)
{
    auto* e = named(new QLineEdit, name, hint);
    e->setReadOnly(true);
    if (width > 0)
        e->setFixedWidth(width);
    return e;
}

// The caption is always "Печать"; only the hint differs between the buttons.
QPushButton* printButton(const char* name, const QString& hint = QStringLiteral("Печать"))
{
    auto* b = named(new QPushButton(QStringLiteral("Печать")), name, hint);
    // A dialog would press its first push button on Enter: no print without a click.
    b->setAutoDefault(false);
    return b;
}

// The lists start bold; GirClick later switches all three between bold and plain.
LineList* list(const char* name)
{
    auto* t = named(new LineList, name);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont bold = t->font();
    bold.setBold(true);
    t->setFont(bold);
    return t;
}

// Only the width varies between the reminder buttons; the height is always 36.
TdxfColorButton* reminderButton(const char* name, const QString& caption, const QColor& colour, int width)
{
    auto* b = roundButton(name, caption, colour);
    b->setFixedSize(width, 36);
    return b;
}

// The controls of the "today" and "tomorrow" groups, and their names.
struct DayGroupNames {
    // The objectName given to each control, as the window's tests look it up.
    const char* box;
    const char* heading;
    const char* count;
    const char* print;
    const char* label;
    const char* lines;
};

// The window's members that receive the group's controls.
struct DayGroup {
    // References to the window's own pointer members, so that dayGroup stores each new control
    // straight into the member.
    QGroupBox*& box;
    QLineEdit*& heading;
    QLineEdit*& count;
    QPushButton*& print;
    QLabel*& label;
    LineList*& lines;
};

// Lays the group out in three rows: heading, count and print button, then the column label, then
// the list.
void dayGroup(const QString& title, colourtext::Colour colour, const DayGroupNames& names, const DayGroup& g)
{
    g.box = named(new QGroupBox(title), names.box);
    paint(g.box, qcolour(colour));
    g.heading = field(names.heading, {}, 170);
    g.count = field(names.count, QStringLiteral("Количество дел"), 50);
    g.print = printButton(names.print);
    g.label = named(new QLabel(QStringLiteral("  №  Название документа  ")), names.label);
    g.lines = list(names.lines);
    auto* grid = new QGridLayout(g.box);
    auto* head = new QHBoxLayout;
    head->addWidget(g.heading);
    head->addWidget(g.count);
    head->addWidget(g.print);
    head->addStretch();
    grid->addLayout(head, 0, 0);
    grid->addWidget(g.label, 1, 0);
    grid->addWidget(g.lines, 2, 0);
}

// The weekday name, a space and the date text for a day given as a day number.
QString dayHeading(double day)
{
    return UnitGlo::DenNedeli(day) + QLatin1Char(' ') + UnitGlo::Data10(day);
}

// Today as a day number, so that adding 1 gives tomorrow in every date helper below.
double today() { return datevalue::fromDate(appclock::current().today()); }

}  // namespace

// FormCreate comes last because it may repaint the window that buildControls has just made.
TPervay::TPervay(IncomingCardWindow& mainWindow, QWidget* parent) : QDialog(parent), main_(mainWindow)
{
    setObjectName(QStringLiteral("Pervay"));
    setWindowTitle(QStringLiteral("При печати - копии соответствующих карточек записываются в Рабочую картотеку Входящих"));
    setColor(qcolour(WindowColour));
    buildControls();
    connectHandlers();
    guarded(this, [this] { FormCreate(); });
}

void TPervay::buildControls()
{
    Label4 = named(new QLabel(QStringLiteral("  Напоминалка  по Входящим   ")), QStringLiteral("Label4"));
    QFont headingFont = Label4->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    Label4->setFont(headingFont);

    // Overdue cards.
    GroupBox1 = named(new QGroupBox(QStringLiteral(" Прошла Контрольная дата          Карточки за последний месяц")),
                      QStringLiteral("GroupBox1"));
    paint(GroupBox1, qcolour(OverdueBox), Qt::white);
    QFont boldFont = GroupBox1->font();
    boldFont.setBold(true);
    GroupBox1->setFont(boldFont);
    KDPosch = field("KDPosch", {}, 170);
    Prost = field("Prost", QStringLiteral("Количество дел"), 50);
    ProsrPr = printButton("ProsrPr");
    Gir = named(new QToolButton, QStringLiteral("Gir"), QStringLiteral("Шрифр обычный/жирный"));
    Gir->setText(QStringLiteral("Ж"));
    Label1 = named(new QLabel(QStringLiteral("  № Контроль  Ддокумент Исполнитель Телефон ")), QStringLiteral("Label1"));
    Prosr = list("Prosr");
    auto* overdue = new QGridLayout(GroupBox1);
    auto* overdueHead = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{KDPosch, Prost, ProsrPr, Gir})
        overdueHead->addWidget(w);
    overdueHead->addStretch();
    overdue->addLayout(overdueHead, 0, 0);
    overdue->addWidget(Label1, 1, 0);
    overdue->addWidget(Prosr, 2, 0);

    // Today and tomorrow.
    dayGroup(QStringLiteral(" Сегодня Контрольная дата "), TodayBox,
             {"GroupBox2", "KDSeg", "Sego", "SegodPr", "Label2", "Segodnya"},
             {GroupBox2, KDSeg, Sego, SegodPr, Label2, Segodnya});
    dayGroup(QStringLiteral(" Завтра Контрольная дата "), TomorrowBox,
             {"GroupBox3", "KDZavtr", "Zavtrak", "ZavtrPr", "Label3", "Zavtra"},
             {GroupBox3, KDZavtr, Zavtrak, ZavtrPr, Label3, Zavtra});

    // The seven following days: a box over each item of the choice.
    rg = named(new RadioGroup(QStringLiteral("Дела грядущих дней.                Выберите день для печати и нажмите кнопку Печать (справа)"),
                              {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                               QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")},
                              7),
               QStringLiteral("rg"));
    paint(rg, qcolour(DaysBox));
    auto* boxes = new QGridLayout;
    // The names are used exactly as written, letter case included, since the controls are found by
    // them.
    const char* kdNames[] = {"KD1", "KD2", "KD3", "Kd4", "KD5", "KD6", "KD7"};
    for (int k = 0; k < 7; ++k) {
        // The boxes are named gb1 to gb7, counting from 1, while the array counts from 0.
        gb[k] = named(new QGroupBox, QStringLiteral("gb%1").arg(k + 1));
        paint(gb[k], qcolour(DayBox));
        l[k] = named(new QLabel, QStringLiteral("l%1").arg(k + 1));
        paint(l[k], Qt::yellow);
        QFont big = l[k]->font();
        big.setBold(true);
        big.setPointSizeF(big.pointSizeF() * 1.3);
        l[k]->setFont(big);
        KD[k] = field(kdNames[k], QStringLiteral("Количество дел на эту дату"));
        KD[k]->setText(QStringLiteral("0"));
        // Four digits seen whole, with the frame and the edit's own margins.
        KD[k]->setFixedWidth(KD[k]->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 14);
        auto* inBox = new QHBoxLayout(gb[k]);
        inBox->addWidget(l[k]);
        inBox->addWidget(KD[k]);
        boxes->addWidget(gb[k], 0, k);
        boxes->setColumnStretch(k, 1);
    }
    // Inserted at position 0, so the day boxes stand above the radio items they label.
    rg->content()->insertLayout(0, boxes);
    BitBtn1 = printButton("BitBtn1", QStringLiteral("Печать дел на выбранный день"));

    // Print settings and commands.
    TipPrint = named(new RadioGroup(QStringLiteral("Форма печати"),
                                    {QStringLiteral("Книга"), QStringLiteral("Квитки"), QStringLiteral("Список"),
                                     QStringLiteral("Альбом")}),
                     QStringLiteral("TipPrint"), QStringLiteral("Задать форму печати для этого окна"));
    // The book form is the default until the person chooses another.
    TipPrint->setItemIndex(0);
    SortirDK = named(new QCheckBox(QStringLiteral("Сортировать по дате контроля")), QStringLiteral("SortirDK"),
                     QStringLiteral("перед печатью"));
    Na10dnei = reminderButton("Na10dnei", QStringLiteral("Неисполненные на неделю"), Qt::yellow, 200);
    WhodWKL = reminderButton("WhodWKL", QStringLiteral("Входящие"), QColor(166, 202, 240), 120);
    IshWKL = reminderButton("IshWKL", QStringLiteral("Исходящие"), QColor(166, 202, 240), 120);
    IshWKL->setEnabled(false);  // until the outgoing card window exists

    // The ten-day chart.
    Chart1 = named(new BarChart, QStringLiteral("Chart1"));
    Chart1->setTitle(QStringLiteral("Число поручений, контрольная дата которых наступает в соответствующее число"));
    Chart1->setMinimumHeight(130);
    Chart1->setMaximumHeight(200);
    Label5 = named(new QLabel(QStringLiteral("Дата")), QStringLiteral("Label5"));
    Label5->setAlignment(Qt::AlignCenter);
    Gauge1 = named(new QProgressBar, QStringLiteral("Gauge1"));
    Gauge1->setTextVisible(false);
    Gauge1->setFixedWidth(120);
    QPalette lime = Gauge1->palette();
    lime.setColor(QPalette::Highlight, Qt::green);
    Gauge1->setPalette(lime);
    Gauge1->setValue(0);

    auto* todayTomorrow = new QHBoxLayout;
    todayTomorrow->addWidget(GroupBox2);
    todayTomorrow->addWidget(GroupBox3);

    auto* days = new QHBoxLayout;
    days->addWidget(rg, 1);
    days->addWidget(BitBtn1, 0, Qt::AlignBottom);

    auto* left = new QVBoxLayout;
    left->addWidget(Label4);
    left->addWidget(GroupBox1, 3);
    left->addLayout(todayTomorrow, 2);
    left->addLayout(days);

    auto* right = new QVBoxLayout;
    right->addWidget(TipPrint);
    right->addWidget(SortirDK);
    right->addSpacing(12);
    right->addWidget(Na10dnei, 0, Qt::AlignHCenter);
    right->addStretch();
    right->addWidget(WhodWKL, 0, Qt::AlignHCenter);
    right->addWidget(IshWKL, 0, Qt::AlignHCenter);
    right->addStretch();
    right->addWidget(Gauge1, 0, Qt::AlignHCenter);

    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right);

    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addWidget(Chart1);
    all->addWidget(Label5);
    // Within the work area of a 1366 x 768 screen, title bar included.
    resize(1000, 680);
}

TPervay::~TPervay() = default;

// Only a show that the program itself asks for places the window over its parent; restoring from a
// minimise leaves it where the person moved it.
void TPervay::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        placement::placeOver(this, parentWidget());
    QDialog::showEvent(event);
}

void TPervay::hideEvent(QHideEvent* event)
{
    // A minimise (the window system's hide) keeps the lists: a restore is no opening and makes
    // nothing again. A close drops them, to be made at the next opening; a view kept open would
    // keep a card file that a rewrite replaced meanwhile on the disk.
    if (!event->spontaneous()) {
        for (LineList* t : {Prosr, Segodnya, Zavtra})
            t->clear();
        // The lists are emptied before the view is released, since their line callbacks read
        // through cards_.
        cards_.reset();
    }
    QDialog::hideEvent(event);
}

void TPervay::connectHandlers()
{
    // The Activation object has this window as its parent and so is destroyed with it.
    connectGuarded(new Activation(this), &Activation::activated, this, &TPervay::FormActivate);
    connectGuarded(ProsrPr, &QAbstractButton::clicked, this, &TPervay::ProsrPrClick);
    connectGuarded(SegodPr, &QAbstractButton::clicked, this, &TPervay::SegodPrClick);
    connectGuarded(ZavtrPr, &QAbstractButton::clicked, this, &TPervay::ZavtrPrClick);
    connectGuarded(BitBtn1, &QAbstractButton::clicked, this, &TPervay::BitBtn1Click);
    connectGuarded(Na10dnei, &QAbstractButton::clicked, this, &TPervay::Na10dneiClick);
    connectGuarded(Gir, &QAbstractButton::clicked, this, &TPervay::GirClick);
    connectGuarded(IshWKL, &QAbstractButton::clicked, this, &TPervay::IshWKLClick);
    connectGuarded(WhodWKL, &QAbstractButton::clicked, this, &TPervay::WhodWKLClick);
}

// The current background colour, also the fallback when a stored colour cannot be read.
QColor TPervay::color() const
{
    return palette().color(QPalette::Window);
}

void TPervay::setColor(const QColor& colour)
{
    paint(this, colour);
}

void TPervay::FormCreate()
{
    // The colour file is made at the first start; until then the window keeps its colour.
    if (!QFile::exists(programfolder::resolve(cwetfona::ImaCwetFona)))
        return;
    // A missing "Perva" key keeps the colour; text that cannot be parsed falls back to the current
    // colour.
    if (const auto text = cwetfona::value(UnitGlo::ChitatCwetFona(), QStringLiteral("Perva")))
        setColor(qcolour(colourtext::fromTextOr(*text, colourtext::fromQRgb(color().rgb()))));
}

void TPervay::FormActivate()
{
    const double T = today();
    // The overdue heading names yesterday, T - 1, the last day that is already past.
    KDPosch->setText(dayHeading(T - 1));
    KDSeg->setText(dayHeading(T));
    KDZavtr->setText(dayHeading(T + 1));
    // Box k shows day T + 2 + k, so the seven boxes cover T + 2 to T + 8; a day whose name
    // contains "Вос" gets the Sunday colour.
    for (int k = 0; k < 7; ++k) {
        const double day = T + 2 + k;
        const QString name = UnitGlo::DenNedeli(day);
        gb[k]->setTitle(name);
        paint(gb[k], qcolour(name.contains(QStringLiteral("Вос")) ? SundayBox : DayBox));
        l[k]->setText(UnitGlo::Data10(day).left(2));
    }
    rg->setItemIndex(0);

    // Read before the scan, because the scan may append the overdue cards to the working file.
    const bool workingWasEmpty = UnitGlo::FRabAnket.count() == 0;
    for (LineList* t : {Prosr, Segodnya, Zavtra})
        t->clear();
    for (QLineEdit* e : KD)
        e->setText(QStringLiteral("0"));
    for (QLineEdit* e : {Prost, Sego, Zavtrak})
        e->setText(QStringLiteral("0"));

    // Kept as a member rather than a local, because showLines reads the cards from it whenever the
    // lists draw.
    cards_ = std::make_unique<RecordView>(UnitGlo::FAnketi);
    // One more than the card count keeps the range from being 0 to 0 when the file is empty.
    Gauge1->setRange(0, cards_->count() + 1);
    // One pass: the overdue cards go to the working file as they are read, once, at the first
    // opening that finds it empty (in parts: a large file may have hundreds of thousands of
    // them); the keys the start asked for are taken from the same pass.
    reminder::Pass pass;
    QByteArray part;
    // Overdue cards are gathered 4096 at a time; for example 10000 overdue cards give two appends
    // of 4096 inside the callback and a last one of 1808 after the scan.
    constexpr qsizetype partCards = 4096;
    if (workingWasEmpty)
        pass.overdueCard = [&part](const AnketaRec& card) {
            part += recordbytes::of(card);
            if (part.size() >= partCards * qsizetype(sizeof(AnketaRec))) {
                UnitGlo::FRabAnket.appendAll(part);
                part.clear();
            }
        };
    std::vector<std::int32_t> keys;
    // Taken and cleared in one step, so that only the first opening after a request fills the keys
    // and later openings skip collecting them.
    RecordKeys* const keysToFill = std::exchange(keysToFill_, nullptr);
    if (keysToFill) {
        keys.reserve(std::size_t(cards_->count()));
        pass.keys = &keys;
    }
    reminder::Overview o = reminder::scan(Records<AnketaRec>(*cards_), T, pass);
    if (!part.isEmpty())
        UnitGlo::FRabAnket.appendAll(part);
    // The main window's count changes only when cards were actually appended.
    if (workingWasEmpty && !o.overdue.empty())
        main_.setWorkingCount(QString::number(UnitGlo::FRabAnket.count()));
    if (keysToFill)
        keysToFill->fill(std::move(keys));
    for (int k = 0; k < 7; ++k)
        KD[k]->setText(QString::number(o.days[k]));
    Prost->setText(QString::number(o.overdue.size()));
    Sego->setText(QString::number(o.segodnya.size()));
    Zavtrak->setText(QString::number(o.zavtra.size()));

    QList<BarChart::Bar> bars;
    for (const reminder::Bar& b : reminder::chart(o, T))
        bars.append({b.label, b.value, qcolour(b.colour)});
    Chart1->setBars(bars);
    // The counts above are set first because the vectors are moved into the lists here.
    showLines(Prosr, std::move(o.overdue), true);
    showLines(Segodnya, std::move(o.segodnya), false);
    showLines(Zavtra, std::move(o.zavtra), false);
    Gauge1->setValue(0);
}

void TPervay::showLines(LineList* list, std::vector<int> positions, bool withControlDate)
{
    // The count is taken before positions is moved into the callback, which leaves the local
    // vector empty.
    const int count = int(positions.size());
    // A card the file no longer holds shows as an empty line; one a bad sector keeps from being
    // read shows the read error (the drawing asks, so it cannot fail).
    list->setLines(count, [this, positions = std::move(positions), withControlDate](int row) {
        AnketaRec card;
        try {
            // read returns false for a position past the current end of the file, and that row
            // shows an empty line.
            return cards_->read(positions[std::size_t(row)], card) ? reminder::line(card, withControlDate) : QString();
        } catch (const IoError& error) {
            return error.message();
        }
    });
}

void TPervay::ProsrPrClick()
{
    // The overdue cards themselves; a working selection the person built stays as it is.
    RecordView cards(UnitGlo::FAnketi);
    // A fresh view and a fresh scan, so the print matches the file as it is at the click, not as
    // it was at the last opening.
    pechat(QStringLiteral("Просроченные дела"),
           Records<AnketaRec>(cards).gather(reminder::scan(cards, today()).overdue));
}

void TPervay::SegodPrClick()
{
    // The working file is replaced by the cards due today, and pechat then prints the working file
    // because no cards are passed.
    WibNaDat(0);
    pechat(QStringLiteral("Выполнить сегодня"));
}

void TPervay::ZavtrPrClick()
{
    WibNaDat(1);
    pechat(QStringLiteral("Выполнить завтра"));
}

void TPervay::BitBtn1Click()
{
    // No choice, index -1, is taken as the first day; index 0 gives T + 2 and index 6 gives T + 8,
    // the same days as the boxes.
    WibNaDat(std::max(rg->itemIndex(), 0) + 2);
    pechat(QStringLiteral("Грядущие"));
}

void TPervay::Na10dneiClick()
{
    RecordView cards(UnitGlo::FAnketi);
    // A range of 0 to 0 would make the gauge a busy indicator.
    Gauge1->setRange(0, std::max(cards.count(), 1));
    fillWorkingFile(reminder::week(cards, today()));
    Gauge1->setValue(0);
    pechat(QStringLiteral("Грядущие"));
}

void TPervay::WibNaDat(int n)
{
    RecordView cards(UnitGlo::FAnketi);
    // Replaces the working file with the cards whose control date is n days after today.
    fillWorkingFile(reminder::dueOn(cards, today() + n));
}

void TPervay::GirClick()
{
    const QFont current = Prosr->font();
    // Any style on the overdue list counts as styled, so the first click after opening, with the
    // lists bold, makes all three plain and the next click makes them bold again.
    const bool styled = current.bold() || current.italic() || current.underline() || current.strikeOut();
    for (LineList* t : {Prosr, Segodnya, Zavtra}) {
        QFont f = t->font();
        f.setBold(!styled);
        f.setItalic(false);
        f.setUnderline(false);
        f.setStrikeOut(false);
        t->setFont(f);
    }
}

void TPervay::setShowIshod(std::function<void()> show)
{
    showIshod_ = std::move(show);
    // The outgoing button is enabled only while a callback is set; an empty function disables it
    // again.
    IshWKL->setEnabled(bool(showIshod_));
}

void TPervay::IshWKLClick()
{
    if (showIshod_)
        showIshod_();
}

void TPervay::WhodWKLClick()
{
    // Closing hides the window, so hideEvent drops the lists and the view, and the next opening
    // scans the file again.
    close();
}

void TPervay::fillWorkingFile(const QByteArray& cards)
{
    UnitGlo::FRabAnket.replaceAll(cards);
    // The main window's working count follows right after the file is replaced.
    main_.setWorkingCount(QString::number(UnitGlo::FRabAnket.count()));
}

void TPervay::pechat(const QString& title, std::optional<QByteArray> cards)
{
    // Cards passed in are sorted as a copy; otherwise UnitGlo::SortPoKontrDate is called before
    // the working file is read below.
    if (SortirDK->isChecked()) {
        if (cards)
            cards = UnitGlo::PoKontrDate(*cards);
        else
            UnitGlo::SortPoKontrDate();
    }
    // Declared before printed, because printed may read through this view and must not outlive it.
    RecordView working(UnitGlo::FRabAnket);
    const Records<AnketaRec> printed = cards ? Records<AnketaRec>(*cards) : Records<AnketaRec>(working);
    // The index follows the order of the TipPrint items (book, slips, list, album); any other
    // index prints nothing.
    switch (TipPrint->itemIndex()) {
    case 0:
        UnitGlo::PechatKniga(printed, this);
        break;
    case 1:
        UnitGlo::PechatKartS(printed);
        break;
    case 2:
        UnitGlo::PechatSidSk(printed, title);
        break;
    case 3:
        UnitGlo::PechatAlbom(printed, QStringLiteral("Альбом"));
        break;
    }
}
