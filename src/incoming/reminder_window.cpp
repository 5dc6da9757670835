#include "incoming/reminder_window.h"

#include "core/shared/clock.h"
#include "core/text/colour_text.h"
#include "core/text/date_value.h"
#include "core/storage/program_folder.h"
#include "core/storage/record_bytes.h"
#include "core/incoming/reminder_scan.h"
#include "core/settings/settings_cwetfona.h"
#include "core/settings/settings_files.h"
#include "core/shared/unitglo_dates.h"
#include "core/shared/unitglo_state.h"
#include "incoming/incoming_card_window.h"
#include "platform/activation.h"
#include "platform/handler_guard.h"
#include "reports/list_reports.h"
#include "widgets/bar_chart.h"
#include "widgets/color_button.h"
#include "widgets/radio_group.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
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

QColor qcolour(colourtext::Colour c) { return QColor::fromRgb(colourtext::toQRgb(c)); }

void paintBackground(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

template <class W>
W* named(W* widget, const QString& name, const QString& hint = {})
{
    widget->setObjectName(name);
    if (!hint.isEmpty())
        widget->setToolTip(hint);
    return widget;
}

QLineEdit* field(const char* name, const QString& hint = {}, int width = 0)
{
    auto* e = named(new QLineEdit, QLatin1String(name), hint);
    e->setReadOnly(true);
    if (width > 0)
        e->setFixedWidth(width);
    return e;
}

QPushButton* printButton(const char* name, const QString& hint = QStringLiteral("Печать"))
{
    auto* b = named(new QPushButton(QStringLiteral("Печать")), QLatin1String(name), hint);
    // A dialog would press its first push button on Enter: no print without a click.
    b->setAutoDefault(false);
    return b;
}

QTextEdit* list(const char* name)
{
    auto* t = named(new QTextEdit, QLatin1String(name));
    t->setReadOnly(true);
    t->setAcceptRichText(false);
    t->setLineWrapMode(QTextEdit::NoWrap);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont bold = t->font();
    bold.setBold(true);
    t->setFont(bold);
    return t;
}

TdxfColorButton* roundButton(const char* name, const QString& caption, const QColor& colour, int width)
{
    auto* b = named(new TdxfColorButton, QLatin1String(name));
    b->setText(caption);
    b->setColor(colour);
    b->setFixedSize(width, 36);
    return b;
}

QString dayHeading(double day)
{
    return UnitGlo::DenNedeli(day) + QLatin1Char(' ') + UnitGlo::Data10(day);
}

double today() { return datevalue::fromDate(appclock::current().today()); }

}  // namespace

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
    paintBackground(GroupBox1, qcolour(OverdueBox));
    QPalette white = GroupBox1->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    GroupBox1->setPalette(white);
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
    const auto dayGroup = [](QGroupBox*& box, const char* name, const QString& title, colourtext::Colour colour,
                             QLineEdit*& heading, const char* headingName, QLineEdit*& count, const char* countName,
                             QPushButton*& print, const char* printName, QLabel*& label, const char* labelName,
                             QTextEdit*& lines, const char* linesName) {
        box = named(new QGroupBox(title), QLatin1String(name));
        paintBackground(box, qcolour(colour));
        heading = field(headingName, {}, 170);
        count = field(countName, QStringLiteral("Количество дел"), 50);
        print = printButton(printName);
        label = named(new QLabel(QStringLiteral("  №  Название документа  ")), QLatin1String(labelName));
        lines = list(linesName);
        auto* grid = new QGridLayout(box);
        auto* head = new QHBoxLayout;
        head->addWidget(heading);
        head->addWidget(count);
        head->addWidget(print);
        head->addStretch();
        grid->addLayout(head, 0, 0);
        grid->addWidget(label, 1, 0);
        grid->addWidget(lines, 2, 0);
    };
    dayGroup(GroupBox2, "GroupBox2", QStringLiteral(" Сегодня Контрольная дата "), TodayBox, KDSeg, "KDSeg", Sego,
             "Sego", SegodPr, "SegodPr", Label2, "Label2", Segodnya, "Segodnya");
    dayGroup(GroupBox3, "GroupBox3", QStringLiteral(" Завтра Контрольная дата "), TomorrowBox, KDZavtr, "KDZavtr",
             Zavtrak, "Zavtrak", ZavtrPr, "ZavtrPr", Label3, "Label3", Zavtra, "Zavtra");

    // The seven following days: a box over each item of the choice.
    rg = named(new RadioGroup(QStringLiteral("Дела грядущих дней.                Выберите день для печати и нажмите кнопку Печать (справа)"),
                              {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                               QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")},
                              7),
               QStringLiteral("rg"));
    paintBackground(rg, qcolour(DaysBox));
    auto* boxes = new QGridLayout;
    const char* kdNames[] = {"KD1", "KD2", "KD3", "Kd4", "KD5", "KD6", "KD7"};
    for (int k = 0; k < 7; ++k) {
        gb[k] = named(new QGroupBox, QStringLiteral("gb%1").arg(k + 1));
        paintBackground(gb[k], qcolour(DayBox));
        l[k] = named(new QLabel, QStringLiteral("l%1").arg(k + 1));
        paintBackground(l[k], Qt::yellow);
        QFont big = l[k]->font();
        big.setBold(true);
        big.setPointSizeF(big.pointSizeF() * 1.3);
        l[k]->setFont(big);
        KD[k] = field(kdNames[k], QStringLiteral("Количество дел на эту дату"));
        KD[k]->setText(QStringLiteral("0"));
        auto* inBox = new QHBoxLayout(gb[k]);
        inBox->addWidget(l[k]);
        inBox->addWidget(KD[k]);
        boxes->addWidget(gb[k], 0, k);
        boxes->setColumnStretch(k, 1);
    }
    rg->content()->insertLayout(0, boxes);
    BitBtn1 = printButton("BitBtn1", QStringLiteral("Печать дел на выбранный день"));

    // Print settings and commands.
    TipPrint = named(new RadioGroup(QStringLiteral("Форма печати"),
                                    {QStringLiteral("Книга"), QStringLiteral("Квитки"), QStringLiteral("Список"),
                                     QStringLiteral("Альбом")}),
                     QStringLiteral("TipPrint"), QStringLiteral("Задать форму печати для этого окна"));
    TipPrint->setItemIndex(0);
    SortirDK = named(new QCheckBox(QStringLiteral("Сортировать по дате контроля")), QStringLiteral("SortirDK"),
                     QStringLiteral("перед печатью"));
    Na10dnei = roundButton("Na10dnei", QStringLiteral("Неисполненные на неделю"), Qt::yellow, 200);
    WhodWKL = roundButton("WhodWKL", QStringLiteral("Входящие"), QColor(166, 202, 240), 120);
    IshWKL = roundButton("IshWKL", QStringLiteral("Исходящие"), QColor(166, 202, 240), 120);

    // The ten-day chart.
    Chart1 = named(new BarChart, QStringLiteral("Chart1"));
    Chart1->setTitle(QStringLiteral("Число поручений, контрольная дата которых наступает в соответствующее число"));
    Chart1->setMinimumHeight(180);
    Chart1->setMaximumHeight(230);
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
    resize(960, 820);
}

void TPervay::connectHandlers()
{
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

QColor TPervay::color() const
{
    return palette().color(QPalette::Window);
}

void TPervay::setColor(const QColor& colour)
{
    paintBackground(this, colour);
}

void TPervay::FormCreate()
{
    // The colour file is made at the first start; until then the window keeps its colour.
    if (!QFile::exists(programfolder::resolve(cwetfona::ImaCwetFona)))
        return;
    if (const auto text = cwetfona::value(UnitGlo::ChitatCwetFona(), QStringLiteral("Perva")))
        setColor(qcolour(colourtext::fromTextOr(*text, colourtext::fromQRgb(color().rgb()))));
}

void TPervay::FormActivate()
{
    const double T = today();
    KDPosch->setText(dayHeading(T - 1));
    KDSeg->setText(dayHeading(T));
    KDZavtr->setText(dayHeading(T + 1));
    for (int k = 0; k < 7; ++k) {
        const double day = T + 2 + k;
        const QString name = UnitGlo::DenNedeli(day);
        gb[k]->setTitle(name);
        paintBackground(gb[k], qcolour(name.contains(QStringLiteral("Вос")) ? SundayBox : DayBox));
        l[k]->setText(UnitGlo::Data10(day).left(2));
    }
    rg->setItemIndex(0);

    const bool workingWasEmpty = UnitGlo::FRabAnket.count() == 0;
    for (QTextEdit* t : {Prosr, Segodnya, Zavtra})
        t->clear();
    for (QLineEdit* e : KD)
        e->setText(QStringLiteral("0"));
    for (QLineEdit* e : {Prost, Sego, Zavtrak})
        e->setText(QStringLiteral("0"));

    RecordView cards(UnitGlo::FAnketi);
    Gauge1->setRange(0, cards.count() + 1);
    const reminder::Overview o = reminder::scan(cards, T);
    // The overdue cards go to the working file once, at the first opening that finds it empty.
    if (workingWasEmpty && !o.overdueCards.isEmpty()) {
        UnitGlo::FRabAnket.appendAll(o.overdueCards);
        main_.setWorkingCount(QString::number(UnitGlo::FRabAnket.count()));
    }
    Prosr->setPlainText(o.prosr.join(QLatin1Char('\n')));
    Segodnya->setPlainText(o.segodnya.join(QLatin1Char('\n')));
    Zavtra->setPlainText(o.zavtra.join(QLatin1Char('\n')));
    for (int k = 0; k < 7; ++k)
        KD[k]->setText(QString::number(o.days[k]));
    Prost->setText(QString::number(o.prosr.size()));
    Sego->setText(QString::number(o.segodnya.size()));
    Zavtrak->setText(QString::number(o.zavtra.size()));

    QList<BarChart::Bar> bars;
    for (const reminder::Bar& b : reminder::chart(o, T))
        bars.append({b.label, b.value, qcolour(b.colour)});
    Chart1->setBars(bars);
    Gauge1->setValue(0);
}

void TPervay::ProsrPrClick()
{
    // The overdue cards themselves, whatever the working file held before.
    RecordView cards(UnitGlo::FAnketi);
    fillWorkingFile(reminder::scan(cards, today()).overdueCards);
    pechat(QStringLiteral("Просроченные дела"));
}

void TPervay::SegodPrClick()
{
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
    fillWorkingFile(reminder::dueOn(cards, today() + n));
}

void TPervay::GirClick()
{
    const QFont current = Prosr->font();
    const bool styled = current.bold() || current.italic() || current.underline() || current.strikeOut();
    for (QTextEdit* t : {Prosr, Segodnya, Zavtra}) {
        QFont f = t->font();
        f.setBold(!styled);
        f.setItalic(false);
        f.setUnderline(false);
        f.setStrikeOut(false);
        t->setFont(f);
    }
}

void TPervay::IshWKLClick()
{
    if (showIshod_)
        showIshod_();
}

void TPervay::WhodWKLClick()
{
    close();
}

void TPervay::fillWorkingFile(const QByteArray& cards)
{
    UnitGlo::FRabAnket.replaceAll(cards);
    main_.setWorkingCount(QString::number(UnitGlo::FRabAnket.count()));
}

void TPervay::pechat(const QString& title)
{
    if (SortirDK->isChecked())
        UnitGlo::SortPoKontrDate();
    switch (TipPrint->itemIndex()) {
    case 0:
        UnitGlo::PechatKniga(this);
        break;
    case 1:
        UnitGlo::PechatKartS();
        break;
    case 2:
        UnitGlo::PechatSidSk(title);
        break;
    case 3:
        UnitGlo::PechatAlbom(QStringLiteral("Альбом"));
        break;
    }
}
