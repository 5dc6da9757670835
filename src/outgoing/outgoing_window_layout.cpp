// Construction of the outgoing card window's controls and layout.

#include "outgoing/outgoing_window.h"

#include "core/incoming/incoming_list.h"
#include "core/outgoing/outgoing_list.h"
#include "foundation/card_commands.h"
#include "widgets/color_button.h"
#include "widgets/date_picker.h"
#include "widgets/form_controls.h"
#include "widgets/masked_date_edit.h"
#include "widgets/menu_bar.h"
#include "widgets/phone_edit.h"
#include "widgets/pick_list_combo.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace formcontrols;

namespace {

// Tooltip text shared by every masked date edit built through maskedDateWithHint below; the four
// of them are NashaWxodDatN, DeloDatN, KontrolDateN and IshDatKorN.
const QString kDateHint = QStringLiteral("Нет даты:  это  01.01.1901");

// Builds the masked date edit through maskedDate and adds the shared hint, so each typed date that
// sits beside a date picker carries the same tooltip.
MaskedDateEdit* maskedDateWithHint(const char* name)
{
    auto* e = maskedDate(name);
    e->setToolTip(kDateHint);
    return e;
}

// Pick list whose items are set once here from a fixed list instead of a dictionary; used for the
// reply state and for the importance, both with a maximum length of 20.
PickListCombo* fixedItems(const char* name, int maxLength, const QStringList& items)
{
    auto* c = pickList(name, maxLength);
    c->setItems(items);
    return c;
}

}  // namespace

// Builds the window in a fixed order: the menu bar and card panel first, as members, then the
// frame that holds them with the tabs, then the command row and the status bar below it. CardPanel
// must exist before cardWindowFrame is called, since it is passed in.
void TIshod::buildWindow()
{
    setObjectName(QStringLiteral("Ishod"));
    setWindowTitle(QStringLiteral("Исходящие  Картотека"));
    MainMenu = named(new MenuBar, "MainMenu");
    buildMenu(MainMenu);
    CardPanel = buildCardPanel();
    QVBoxLayout* top = cardWindowFrame(this, MainMenu, CardPanel, buildTabs());
    // The commands run under the whole window: with every button shown they need its width.
    top->addWidget(buildCommandRow());

    StatusBar1 = named(new QStatusBar, "StatusBar1");
    // Here the status bar holds just the gauge, with no resize grip.
    StatusBar1->setSizeGripEnabled(false);
    Gauge1 = named(new QProgressBar, "Gauge1");
    Gauge1->setTextVisible(false);
    // The gauge height follows the status bar: its hint height less 6 when that leaves more than 8
    // pixels, else 12. A hint of 22 gives 16; a hint of 14 gives 8, which is not above 8, so 12 is
    // used.
    Gauge1->setMaximumHeight(StatusBar1->sizeHint().height() - 6 > 8 ? StatusBar1->sizeHint().height() - 6 : 12);
    Gauge1->setValue(0);
    // As a permanent widget with stretch 1 the gauge fills the free width of the status bar; it
    // starts empty at 0.
    StatusBar1->addPermanentWidget(Gauge1, 1);
    top->addWidget(StatusBar1);
    // Initial window size, 1350 by 690 pixels.
    resize(1350, 690);
}

void TIshod::buildMenu(QMenuBar* bar)
{
    auto* service = named(new QMenu(bar), "Servis");
    service->setTitle(QStringLiteral("Сервис"));
    // The three colour actions sit in a submenu of the service menu; N13 follows that submenu
    // directly in the service menu.
    auto* colours = service->addMenu(QStringLiteral("Цвет фона"));
    N9 = colours->addAction(QStringLiteral("Общий фон"));
    // Each action gets an object name equal to the name of the member that holds it.
    N9->setObjectName(QStringLiteral("N9"));
    N10 = colours->addAction(QStringLiteral("Наша информация"));
    N10->setObjectName(QStringLiteral("N10"));
    N11 = colours->addAction(QStringLiteral("Реквизиты получателя"));
    N11->setObjectName(QStringLiteral("N11"));
    N13 = service->addAction(QStringLiteral("Погасить / включить поля"));
    N13->setObjectName(QStringLiteral("N13"));
    bar->addMenu(service);

    auto* print = named(new QMenu(bar), "Pechat");
    print->setTitle(QStringLiteral("Печать"));
    N12 = print->addAction(QStringLiteral("Конверт почтовый"));
    N12->setObjectName(QStringLiteral("N12"));
    N6 = print->addAction(QStringLiteral("Полная карточка"));
    N6->setObjectName(QStringLiteral("N6"));
    bar->addMenu(print);

    // These three actions go on the bar itself, not into a menu, so a click on the bar item
    // triggers them directly.
    N5 = bar->addAction(QStringLiteral("Список исходящих "));
    N5->setObjectName(QStringLiteral("N5"));
    N7 = bar->addAction(QStringLiteral("Шаблоны  "));
    N7->setObjectName(QStringLiteral("N7"));
    N3 = bar->addAction(QStringLiteral("Помощь"));
    N3->setObjectName(QStringLiteral("N3"));
}

QWidget* TIshod::buildCardPanel()
{
    // Lays the two field groups side by side with equal stretch, so extra width is split evenly
    // between them; the panel never grows wider than 760 pixels.
    auto* panel = named(new QWidget, "CardPanel");
    auto* grid = new QHBoxLayout(panel);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setSpacing(4);
    grid->addWidget(buildNashInfa(), 1);
    grid->addWidget(buildRekvizPol(), 1);
    panel->setMaximumWidth(760);
    return panel;
}

QGroupBox* TIshod::buildNashInfa()
{
    // Fills the left group as a two-column grid, one labelled field per row from 0 to 16, with
    // boxes spanning both columns at rows 11 and 13. Row 17 takes the stretch, so a row added here
    // means renumbering the rows after it and moving the stretch row down.
    NashInfa = group("NashInfa", QStringLiteral("Наша информация"));
    auto* grid = gridOf(NashInfa);

    GurN = lineEdit("GurN");
    NonGur = toolButton("NonGur", QStringLiteral("?"), QStringLiteral("Найти № указанный слева"));
    Klu4Ishod = lineEdit("Klu4Ishod");
    // The unique number is shown but cannot be typed in.
    Klu4Ishod->setReadOnly(true);
    addField(grid, 0, 0, QStringLiteral("№ журн."), inRow({GurN, NonGur, new QLabel(QStringLiteral("Уник.№")), Klu4Ishod}));

    NashIshNom = lineEdit("NashIshNom", 20);
    BitBtn3 = toolButton("BitBtn3", QStringLiteral("?"), QStringLiteral("Найти № указанный слева"));
    NashaIshDat = datePicker("NashaIshDat");
    addField(grid, 1, 0, QStringLiteral("Исх.№ наш"), inRow({NashIshNom, BitBtn3, NashaIshDat}));

    // The second argument of pickList is its maximum length, here 50 characters for the name.
    NazwIsh = pickList("NazwIsh", 50);
    OstSim = infoEdit("OstSim", QStringLiteral("Осталось символов"), 3);
    addField(grid, 2, 0, QStringLiteral("Название"), inRow({NazwIsh, OstSim}));

    FabIsh = named(new QPlainTextEdit, "FabIsh");
    // Tab moves focus to the next field instead of inserting a tab character into the text.
    FabIsh->setTabChangesFocus(true);
    // Fixed at three text lines plus 10 pixels: a line spacing of 16 gives 58 pixels.
    FabIsh->setFixedHeight(FabIsh->fontMetrics().lineSpacing() * 3 + 10);
    OstFab = infoEdit("OstFab", QStringLiteral("Осталось ввести в Фабулу"), 3);
    addField(grid, 3, 0, QStringLiteral("Фабула"), inRow({FabIsh, OstFab}));

    KemPodpis = pickList("KemPodpis", 30);
    SprPodpisantov =
        toolButton("SprPodpisantov", QStringLiteral("…"), QStringLiteral("Редактирование справочника подписывающих"));
    addField(grid, 4, 0, QStringLiteral("Подписал"), inRow({KemPodpis, SprPodpisantov}));
    DolgnPodp = pickList("DolgnPodp", 30);
    // Position and rank are filled from the employee directory by KemPodpisChange once a signer is
    // found.
    DolgnPodp->setToolTip(QStringLiteral("Enter - быстрая коррекция словаря"));
    ZvanPodp = pickList("ZvanPodp", 20);
    ZvanPodp->setToolTip(QStringLiteral("Enter - быстрая коррекция словаря"));
    addField(grid, 5, 0, QStringLiteral("Должность"), inRow({DolgnPodp, ZvanPodp}));

    FIOIspoln = pickList("FIOIspoln", 20);
    nSpravispol =
        toolButton("nSpravispol", QStringLiteral("…"), QStringLiteral("Редактирование справочника исполнителей"));
    addField(grid, 6, 0, QStringLiteral("Исполнитель"), inRow({FIOIspoln, nSpravispol}));
    OtdelIspoln = pickList("OtdelIspoln", 20);
    // The phones are PhoneEdits, written and read as digits by the link handlers rather than as
    // plain text.
    TelIspoln = named(new PhoneEdit, "TelIspoln");
    addField(grid, 7, 0, QStringLiteral("Отдел, тел."), inRow({OtdelIspoln, TelIspoln}));
    KogdaIspol = datePicker("KogdaIspol");
    NositelIsh = pickList("NositelIsh", 20);
    addField(grid, 8, 0, QStringLiteral("Исполнено"), inRow({KogdaIspol, NositelIsh}));

    NashWxodGN = lineEdit("NashWxodGN");
    NashWxodGN->setMaximumWidth(60);
    NashWxodNom = lineEdit("NashWxodNom", 20);
    NashaWxodDat = datePicker("NashaWxodDat");
    // The masked edit and the picker share row 10; answering an incoming card writes the masked
    // one.
    NashaWxodDatN = maskedDateWithHint("NashaWxodDatN");
    addField(grid, 9, 0, QStringLiteral("На вход.№"), inRow({NashWxodGN, NashWxodNom}));
    addField(grid, 10, 0, QStringLiteral("Вх. дата"), inRow({NashaWxodDatN, NashaWxodDat}, true));

    // The case number and its date sit in their own group box across both grid columns at row 11,
    // instead of a label and field pair.
    DeloNomer = group("DeloNomer", QStringLiteral("Дело №                      Дата"));
    auto* delo = new QHBoxLayout(DeloNomer);
    delo->setContentsMargins(5, 2, 5, 2);
    DeloNom = lineEdit("DeloNom", 20);
    DeloDat = datePicker("DeloDat");
    DeloDatN = maskedDateWithHint("DeloDatN");
    delo->addWidget(DeloNom);
    delo->addWidget(DeloDatN);
    delo->addWidget(DeloDat);
    grid->addWidget(DeloNomer, 11, 0, 1, 2);

    Rezult = fixedItems("Rezult", 20,
                        {QStringLiteral("Дожать"), QStringLiteral("Ждемс"), QStringLiteral("Не нужен"),
                         QStringLiteral("Позвонить"), QStringLiteral("Получен"), QStringLiteral("Проверять")});
    Kontrol = named(new QComboBox, "Kontrol");
    // Items come from incominglist::kontrolItems rather than from a local list; index -1 leaves
    // the box blank until a value is chosen or set.
    Kontrol->addItems(incominglist::kontrolItems());
    Kontrol->setCurrentIndex(-1);
    addField(grid, 12, 0, QStringLiteral("Ответ"), inRow({Rezult, Kontrol}));

    DKont = group("DKont", QStringLiteral("Контроль                Дата "));
    auto* kont = new QHBoxLayout(DKont);
    kont->setContentsMargins(5, 2, 5, 2);
    KontrolDate = datePicker("KontrolDate");
    KontrolDateN = maskedDateWithHint("KontrolDateN");
    kont->addWidget(KontrolDateN);
    kont->addWidget(KontrolDate);
    nWagnOkno = group("nWagnOkno", QStringLiteral("Важность "));
    auto* wagn = new QHBoxLayout(nWagnOkno);
    wagn->setContentsMargins(5, 2, 5, 2);
    Wagnost = fixedItems("Wagnost", 20,
                         {QStringLiteral("Важно"), QStringLiteral("Немедленно"), QStringLiteral("Обычная"),
                          QStringLiteral("Особый контроль"), QStringLiteral("Срочно")});
    wagn->addWidget(Wagnost);
    // The control date box and the importance box share row 13 across both columns.
    grid->addWidget(inRow({DKont, nWagnOkno}), 13, 0, 1, 2);

    Otmetka = lineEdit("Otmetka", 2);
    Otmetka->setToolTip(QStringLiteral("Двойной щелчёк мыши плставит уд"));
    Otmetka->setMaximumWidth(40);
    nMarker = toolButton("nMarker", QStringLiteral("Стикер"),
                         QStringLiteral("Окрасить для этой карточки окно Наша информация"));
    PuskDokKart = toolButton("PuskDokKart", QStringLiteral("Файлы"), QStringLiteral("Файлы, прикреплённые к карточке"));
    SkolPrik = infoEdit("SkolPrik", QStringLiteral("Количество прикрепленных файлов"), 3);
    addField(grid, 14, 0, QStringLiteral("Отметка"), inRow({Otmetka, nMarker, PuskDokKart, SkolPrik}, true));

    AdminFIO = lineEdit("AdminFIO");
    // Who wrote the card, and when it was created and corrected, are shown read-only.
    AdminFIO->setReadOnly(true);
    addField(grid, 15, 0, QStringLiteral("Записал"), AdminFIO);
    DaWrSozd = lineEdit("DaWrSozd");
    DaWrSozd->setReadOnly(true);
    DWKorr = lineEdit("DWKorr");
    DWKorr->setReadOnly(true);
    addField(grid, 16, 0, QStringLiteral("Создана, испр."), inRow({DaWrSozd, DWKorr}));
    grid->setRowStretch(17, 1);
    return NashInfa;
}

QGroupBox* TIshod::buildRekvizPol()
{
    // Fills the right group: recipient fields in rows 0 to 12, the answered-incoming box across
    // both columns at row 13, and the stretch at row 14.
    RekvizPol = group("RekvizPol", QStringLiteral("Реквизиты получателя"));
    auto* grid = gridOf(RekvizPol);

    FIOKor = pickList("FIOKor", 30);
    SprKor = toolButton("SprKor", QStringLiteral("…"), QStringLiteral("Редактирование справочника корреспондентов"));
    nPtica = toolButton("nPtica", QStringLiteral("✓"),
                        QStringLiteral("Вставить реквизиты найденного слева в окне из справочника корреспондентов"));
    nKod = lineEdit("nKod");
    addField(grid, 0, 0, QStringLiteral("ФИО"), inRow({FIOKor, SprKor, nPtica, nKod}));
    // nKod stays in the layout but hidden; it holds the code of the correspondent FIOKorChange
    // finds, which nPticaClick needs before it can copy the requisites.
    nKod->hide();
    PredprKor = pickList("PredprKor", 50);
    PredprKor->setToolTip(QStringLiteral("Enter - быстрая коррекция словаря"));
    addField(grid, 1, 0, QStringLiteral("Предприятие"), PredprKor);
    DolgnKor = pickList("DolgnKor", 30);
    addField(grid, 2, 0, QStringLiteral("Должность"), DolgnKor);
    ZvanKor = pickList("ZvanKor", 20);
    ZvanKor->setToolTip(QStringLiteral("Enter - быстрая коррекция словаря"));
    addField(grid, 3, 0, QStringLiteral("Звание"), ZvanKor);
    IshNomKor = lineEdit("IshNomKor", 20);
    addField(grid, 4, 0, QStringLiteral("Их исх.№"), IshNomKor);
    IshDatKor = datePicker("IshDatKor");
    IshDatKorN = maskedDateWithHint("IshDatKorN");
    addField(grid, 5, 0, QStringLiteral("Их дата"), inRow({IshDatKorN, IshDatKor}, true));
    NazwDokKor = pickList("NazwDokKor", 50);
    wOstSim = infoEdit("wOstSim", QStringLiteral("Осталось символов"), 3);
    addField(grid, 6, 0, QStringLiteral("Их документ"), inRow({NazwDokKor, wOstSim}));
    // The postal index is limited to 6 characters and 70 pixels of width.
    zIndex = lineEdit("zIndex", 6);
    zIndex->setMaximumWidth(70);
    zGorod = pickList("zGorod", 20);
    addField(grid, 7, 0, QStringLiteral("Индекс, город"), inRow({zIndex, zGorod}));
    zKrai = pickList("zKrai", 20);
    addField(grid, 8, 0, QStringLiteral("Область"), zKrai);
    zRaion = lineEdit("zRaion", 20);
    addField(grid, 9, 0, QStringLiteral("Район"), zRaion);
    zUlDomKv = pickList("zUlDomKv", 40);
    addField(grid, 10, 0, QStringLiteral("Улица, дом"), zUlDomKv);
    TelKor = named(new PhoneEdit, "TelKor");
    addField(grid, 11, 0, QStringLiteral("Телефон"), TelKor);
    EMail = lineEdit("EMail", 20);
    addField(grid, 12, 0, QStringLiteral("E-Mail"), EMail);

    // The list spans both columns of the small grid with its two buttons under it: ZapolnSpVhod
    // fills the list from the incoming cards, and WstawWhod copies the chosen one into this card.
    auto* answer = group("OtvetNa", QStringLiteral("Ответ на входящий"));
    auto* answerRow = new QGridLayout(answer);
    answerRow->setContentsMargins(5, 2, 5, 2);
    ZapolnSpVhod = toolButton("ZapolnSpVhod", QStringLiteral("Список"), QStringLiteral("Заполнить список исходяих"));
    WstawWhod = toolButton("WstawWhod", QStringLiteral("Вставить"),
                           QStringLiteral("Из выбранного Входящего информацию вставить в этот Исходящий"));
    SpisVhod = named(new QComboBox, "SpisVhod");
    SpisVhod->setToolTip(QStringLiteral("Список входящих в обратном порядке"));
    SpisVhod->setMaxVisibleItems(40);
    SpisVhod->setMinimumContentsLength(20);
    // The box is sized for 20 characters rather than for its longest entry, so long entries do not
    // widen the right group; the popup shows up to 40 of them.
    SpisVhod->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    answerRow->addWidget(SpisVhod, 0, 0, 1, 2);
    answerRow->addWidget(ZapolnSpVhod, 1, 0);
    answerRow->addWidget(WstawWhod, 1, 1);
    grid->addWidget(answer, 13, 0, 1, 2);
    grid->setRowStretch(14, 1);
    return RekvizPol;
}

QWidget* TIshod::buildCommandRow()
{
    // Four navigation buttons, the position and total counters, then the card commands, all in one
    // row packed to the left by the final stretch.
    auto* row = named(new QWidget, "Komandy");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    SpeedButBeg = speedButton("SpeedButBeg", Qt::UpArrow, QStringLiteral("Первая"));
    SpeedButPred = speedButton("SpeedButPred", Qt::LeftArrow, QStringLiteral("Предыдущая"));
    SpeedButNext = speedButton("SpeedButNext", Qt::RightArrow, QStringLiteral("Следующая"));
    SpeedButEnd = speedButton("SpeedButEnd", Qt::DownArrow, QStringLiteral("Последняя"));
    for (QToolButton* b : {SpeedButBeg, SpeedButPred, SpeedButNext, SpeedButEnd})
        layout->addWidget(b);
    WsegoKarto4ek = infoEdit("WsegoKarto4ek", QStringLiteral("Всего карточек"), 6);
    NNaidena = infoEdit("NNaidena", QStringLiteral("Номер по порядку"), 6);
    // Position comes before total on screen, the reverse of the order in which they are created.
    layout->addWidget(NNaidena);
    layout->addWidget(WsegoKarto4ek);

    nNew = colourButton("nNew", QStringLiteral("Новый"), QColor(Qt::yellow), QStringLiteral("Новый чистый бланк открыть"));
    nSave = colourButton("nSave", QStringLiteral("Запомнить"), QColor(Qt::green),
                         QStringLiteral("Запомнить Новый, Копию или исправления"));
    nOtmena = colourButton("nOtmena", QStringLiteral("Отмена"), QColor(Qt::lightGray),
                           QStringLiteral("Отмена кнопок Новый и Копия"));
    nCopiy = colourButton("nCopiy", QStringLiteral("Копия"), QColor(Qt::cyan),
                          QStringLiteral("Запомнить копию выбранной Карточки в буфере обмена"));
    nVstavka = colourButton("nVstavka", QStringLiteral("Вставка"), QColor(Qt::cyan),
                            QStringLiteral("Вставить из буфере обмена запомненную информацию"));
    // Insert from the buffer starts disabled; nothing in this method enables it.
    nVstavka->setEnabled(false);
    ZapGurN = infoEdit("ZapGurN", QStringLiteral("Запомненная в буфере карточка № по нашему журналу"), 5);
    nWstavit = colourButton("nWstavit", QStringLiteral("Вставить"), QColor(255, 200, 120),
                            QStringLiteral("Вставить ниже выбраной новую Карточку"));
    nDelete = colourButton("nDelete", QStringLiteral("Удалить"), QColor(Qt::red), QStringLiteral("Удалить Карточку"));
    nPoisk = colourButton("nPoisk", QStringLiteral("Поиск"), QColor(Qt::magenta), QStringLiteral("Поиск Карточек"));
    for (QWidget* w : std::initializer_list<QWidget*>{nNew, nSave, nOtmena, nCopiy, nVstavka, ZapGurN, nWstavit,
                                                      nDelete, nPoisk})
        layout->addWidget(w);
    layout->addStretch(1);
    // Of the nine widgets after the counters, only these six are passed to keepPlacesWhenHidden;
    // nSave, nVstavka and ZapGurN are left out.
    cardcommands::keepPlacesWhenHidden({nNew, nCopiy, nOtmena, nWstavit, nDelete, nPoisk});
    return row;
}

QTabWidget* TIshod::buildTabs()
{
    // Two tabs with the same structure: a string grid taking all free height over a row of small
    // commands, the list in the main tab and the working card file in the other.
    Zakl = named(new QTabWidget, "Zakl");

    TabSheet1 = named(new QWidget, "TabSheet1");
    auto* main = new QVBoxLayout(TabSheet1);
    main->setContentsMargins(2, 2, 2, 2);
    Spisok = named(new StringGrid, "Spisok");
    // Ten column widths in pixels for the main list's headers; RabTab below repeats them and adds
    // an eleventh of 80.
    setColumns(Spisok, outgoinglist::spisokHeaders(), {34, 44, 50, 56, 56, 56, 90, 50, 56, 30});
    // Stretch 1 lets the grid take the free height, while the button row keeps its natural height.
    main->addWidget(Spisok, 1);
    auto* counts = new QHBoxLayout;
    nGlRab = toolButton("nGlRab", QStringLiteral("+"), QStringLiteral("Из Главной скопировать в Рабочую"));
    vRab = infoEdit("vRab", QStringLiteral("Количество карточек в Рабочей картотеке"), 6);
    RabZero = toolButton("RabZero", QStringLiteral("0"), QStringLiteral("Очистить Рабочую картотеку"));
    for (QWidget* w : std::initializer_list<QWidget*>{nGlRab, vRab, RabZero})
        counts->addWidget(w);
    // The stretch after the buttons keeps them at the left edge.
    counts->addStretch(1);
    main->addLayout(counts);
    Zakl->addTab(TabSheet1, QStringLiteral("Главная исходящие            "));

    TabSheet2 = named(new QWidget, "TabSheet2");
    auto* working = new QVBoxLayout(TabSheet2);
    working->setContentsMargins(2, 2, 2, 2);
    RabTab = named(new StringGrid, "RabTab");
    RabTab->setToolTip(QStringLiteral("Столбцы можно раздвитуть мышкой"));
    setColumns(RabTab, outgoinglist::rabTabHeaders(), {34, 44, 50, 56, 56, 56, 90, 50, 56, 30, 80});
    working->addWidget(RabTab, 1);
    auto* commands = new QHBoxLayout;
    DelRab = toolButton("DelRab", QStringLiteral("Удалить"), QStringLiteral("Удалить из Рабочей картотеки"));
    RabExc = toolButton("RabExc", QStringLiteral("в Excel"), QStringLiteral("Таблицу в Excel"));
    KnigaIshRab = toolButton("KnigaIshRab", QStringLiteral("Книга"), QStringLiteral("Листы в Книгу Исходящих"));
    for (QWidget* w : std::initializer_list<QWidget*>{DelRab, RabExc, KnigaIshRab})
        commands->addWidget(w);
    commands->addStretch(1);
    working->addLayout(commands);
    Zakl->addTab(TabSheet2, QStringLiteral("Рабочая"));
    return Zakl;
}
