// Construction of the main incoming window's controls and layout.

#include "incoming/main_window.h"

#include "core/incoming/incoming_list.h"
#include "foundation/card_commands.h"
#include "widgets/color_button.h"
#include "widgets/date_picker.h"
#include "widgets/form_controls.h"
#include "widgets/masked_date_edit.h"
#include "widgets/masked_time_edit.h"
#include "widgets/menu_bar.h"
#include "widgets/named.h"
#include "widgets/phone_edit.h"
#include "widgets/pick_list_combo.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

using namespace formcontrols;

// Builds the whole window in an order the later steps rely on. The menu, the card panel and the
// tabs come first. buildHistoryControls then reaches into SoIspTab's group, GroupBox9's layout and
// IstorKol's row, so those must already exist. keepPlacesWhenHidden names Istor1, which
// buildHistoryControls creates, so it comes after it. compactRows walks every child of CardPanel,
// so it runs last, when every control it should size is in place.
void TForm1::buildWindow()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Входящие документы"));
    MainMenu = named(new MenuBar, "MainMenu");
    buildMenu(MainMenu);
    CardPanel = buildCardPanel();
    // The card panel leaves the list the width of its columns on a 1366-pixel screen.
    CardPanel->setMaximumWidth(860);
    QVBoxLayout* top = cardWindowFrame(this, MainMenu, CardPanel, buildTabs());

    StatusBar1 = named(new QStatusBar, "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    // The bar starts empty: its range is 0..1 with value 0. N46Click sets the range to the card
    // count for its scan and returns the value to 0 when done.
    Gauge1 = named(new QProgressBar, "Gauge1");
    Gauge1->setRange(0, 1);
    Gauge1->setValue(0);
    Gauge1->setTextVisible(false);
    Gauge1->setFixedWidth(220);
    StatusBar1->addPermanentWidget(Gauge1);
    top->addWidget(StatusBar1);

    buildMaintenance();
    buildDirectoryControls();
    buildHistoryControls();
    buildPickListControls();
    // These are the buttons that showCardCommands and nNewClick hide when a new card is entered
    // and show again after a save or a return. nOtmena is among them although showCardCommands
    // leaves it alone.
    cardcommands::keepPlacesWhenHidden({nNew, nCopiy, nPoisk, nOtmena, nDelete, nWstavit, Istor1});
    setTabOrders();
    compactRows();
    // Within the work area of a 1366 x 768 screen, title bar included.
    resize(1340, 680);
}

// Builds the menu bar in this order: the service menu (N46 clears every mark in the card file, N5
// and N6), the print menu N7, then two top-level actions. Only N7 is kept in step elsewhere:
// updatePrintMenu enables or disables both the menu and its bar entry together.
void TForm1::buildMenu(QMenuBar* bar)
{
    N3 = named(new QMenu(bar), "N3");
    N3->setTitle(QStringLiteral("Сервис  "));
    N46 = N3->addAction(QStringLiteral("Очистить поле отметки в Главной"));
    N46->setObjectName(QStringLiteral("N46"));
    N5 = N3->addAction(QStringLiteral("Пароли"));
    N5->setObjectName(QStringLiteral("N5"));
    N6 = N3->addAction(QStringLiteral("Настройки"));
    N6->setObjectName(QStringLiteral("N6"));
    bar->addMenu(N3);

    // buildPrintMenu fills N7 after it is created and before it is added to the bar.
    // updatePrintMenu later reads N7 and its menuAction, so both must exist before the first
    // update.
    N7 = named(new QMenu(bar), "N7");
    N7->setTitle(QStringLiteral("Печать"));
    buildPrintMenu();
    bar->addMenu(N7);

    N43 = bar->addAction(QStringLiteral("Напоминалка   "));
    N43->setObjectName(QStringLiteral("N43"));

    N60 = bar->addAction(QStringLiteral("Исходящие    "));
    N60->setObjectName(QStringLiteral("N60"));
    N60->setEnabled(false);
}

// Lays the card out as a two-column grid. The document group spans both columns at the top. Below
// it, the left column holds the correspondent, the contents and the optional groups. The right
// column holds "our marks" over rows 1–2 and the key and stamp group in row 3. The state row and
// the command row span both columns at the bottom.
QWidget* TForm1::buildCardPanel()
{
    auto* panel = named(new QWidget, "CardPanel");
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setSpacing(4);
    grid->addWidget(buildWhod(), 0, 0, 1, 2);
    grid->addWidget(buildWhodInfo(), 1, 0);
    grid->addWidget(buildDokument(), 2, 0);
    grid->addWidget(buildOptionalGroups(), 3, 0);
    grid->addWidget(buildNashiOtm(), 1, 1, 2, 1);
    grid->addWidget(buildStamps(), 3, 1);
    grid->addWidget(buildStateRow(), 4, 0, 1, 2);
    grid->addWidget(buildCommandRow(), 5, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Only row 2 (the contents group with Fabula) takes spare height, so the other groups keep
    // their size when the window grows.
    grid->setRowStretch(2, 1);

    // Today and now, the inputs of the reserve; never shown.
    SegSei = group("SegSei", QString());
    auto* segSei = new QHBoxLayout(SegSei);
    Segodny = named(new DatePicker, "Segodny");
    Sei4as = named(new MaskedTimeEdit, "Sei4as");
    segSei->addWidget(Segodny);
    segSei->addWidget(Sei4as);
    // Parenting SegSei to the panel, without adding it to the grid, keeps it alive and owned by
    // the panel while it takes no place in the layout.
    SegSei->setParent(panel);
    SegSei->hide();
    return panel;
}

// Field pairs sit at even columns (label) and odd columns (control) of a four-pair grid. Columns 3
// and 7 take the spare width, in the ratio 1:2.
QGroupBox* TForm1::buildWhod()
{
    Whod = group("Whod", QStringLiteral("Входящий документ"));
    auto* grid = gridOf(Whod);
    GurN = lineEdit("GurN", 11);
    // The journal-number box is as wide as eight digits plus 12 pixels of frame.
    GurN->setFixedWidth(GurN->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 12);
    NashWxodNom = lineEdit("NashWxodNom", 20);
    NashaWxodDat = datePicker("NashaWxodDat");
    WidDok = pickList("WidDok", 20);
    Nositel = pickList("Nositel", 20);
    Listov = spinBox("Listov");
    Ekzem = spinBox("Ekzem");
    MestoNah = pickList("MestoNah", 20);
    NazwDok = pickList("NazwDok", 50);
    OstSim = infoEdit("OstSim", QString(), 4);
    NonGur = toolButton("NonGur", QStringLiteral("?"), QStringLiteral("Найти № указанный слева"));
    PoVhodNom = toolButton("PoVhodNom", QStringLiteral("?"), QStringLiteral("Найти № указанный слева"));
    addField(grid, 0, 0, QStringLiteral("Жу. №"), inRow({GurN, NonGur}));
    addField(grid, 0, 2, QStringLiteral("Вх. №"), inRow({NashWxodNom, PoVhodNom}));
    addField(grid, 0, 4, QStringLiteral("Вх. дата"), NashaWxodDat);
    addField(grid, 0, 6, QStringLiteral("Вид"), WidDok);
    addField(grid, 1, 0, QStringLiteral("Листов"), Listov);
    addField(grid, 1, 2, QStringLiteral("Экз."), Ekzem);
    addField(grid, 1, 4, QStringLiteral("Носитель"), Nositel);
    addField(grid, 1, 6, QStringLiteral("Место"), MestoNah);
    // A span of 7 lets the title and its remaining-symbols counter run from column 1 to the last
    // field column.
    addField(grid, 2, 0, QStringLiteral("Название"), inRow({NazwDok, OstSim}), 7);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(7, 2);
    return Whod;
}

// The correspondent group puts its long fields (name, organisation, outgoing number, index with
// city, street) across three columns. It pairs the short ones two to a row.
QGroupBox* TForm1::buildWhodInfo()
{
    WhodInfo = group("WhodInfo", QStringLiteral("Корреспондент"));
    auto* grid = gridOf(WhodInfo);
    Otpravitel = pickList("Otpravitel", 50);
    FIOAvtor = pickList("FIOAvtor", 40);
    FIOAvtor->setSorted(true);
    DolgnAvt = pickList("DolgnAvt", 30);
    ZvanAft = pickList("ZvanAft", 20);
    NeNashIshNom = lineEdit("NeNashIshNom", 20);
    NeNashaIshDat = datePicker("NeNashaIshDat");
    zIndex = lineEdit("zIndex", 6);
    // The index box is as wide as seven digits plus 12 pixels of frame.
    zIndex->setFixedWidth(zIndex->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    zGorod = pickList("zGorod", 20);
    zKrai = pickList("zKrai", 20);
    zRaion = lineEdit("zRaion", 20);
    zUlDomKv = pickList("zUlDomKv", 40);
    Telefon = named(new PhoneEdit, "Telefon");
    EMail = lineEdit("EMail", 20);
    // Short fields share a row, so the group stays low enough for a 768-line screen.
    addField(grid, 0, 0, QStringLiteral("ФИО"), FIOAvtor, 3);
    addField(grid, 1, 0, QStringLiteral("Организация"), Otpravitel, 3);
    addField(grid, 2, 0, QStringLiteral("Должность"), DolgnAvt);
    addField(grid, 2, 2, QStringLiteral("Звание"), ZvanAft);
    addField(grid, 3, 0, QStringLiteral("Исх. №"), inRow({NeNashIshNom, new QLabel(QStringLiteral("от")), NeNashaIshDat}), 3);
    addField(grid, 4, 0, QStringLiteral("Индекс"), inRow({zIndex, new QLabel(QStringLiteral("Город")), zGorod}), 3);
    addField(grid, 5, 0, QStringLiteral("Край, обл."), zKrai);
    addField(grid, 5, 2, QStringLiteral("Район"), zRaion);
    addField(grid, 6, 0, QStringLiteral("Улица, дом"), zUlDomKv, 3);
    addField(grid, 7, 0, QStringLiteral("Телефон"), Telefon);
    addField(grid, 7, 2, QStringLiteral("E-mail"), EMail);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return WhodInfo;
}

// Fabula fills the top row across three columns, with OstFab held to the top at its right. The
// importance list sits under it.
QGroupBox* TForm1::buildDokument()
{
    auto* box = group("Dokument", QStringLiteral("Содержание"));
    auto* grid = gridOf(box);
    Fabula = named(new QPlainTextEdit, "Fabula");
    // With this set, Tab leaves the text for the next control instead of typing a tab into the
    // fabula.
    Fabula->setTabChangesFocus(true);
    // The fabula never shrinks below three text lines plus 10 pixels of frame.
    Fabula->setMinimumHeight(Fabula->fontMetrics().lineSpacing() * 3 + 10);
    OstFab = infoEdit("OstFab", QString(), 4);
    Wagnost = pickList("Wagnost", 20);
    grid->addWidget(Fabula, 0, 0, 1, 3);
    grid->addWidget(OstFab, 0, 3, Qt::AlignTop);
    addField(grid, 1, 0, QStringLiteral("Важность"), Wagnost);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
    return box;
}

// Gathers the periodicity and clarification group, the recipient's post and the case number and
// date into one holder. The first two share the top row; the case group takes the whole second
// row.
QWidget* TForm1::buildOptionalGroups()
{
    PerUto4 = group("PerUto4", QStringLiteral("Периодичность                 Уточнение"));
    auto* per = new QHBoxLayout(PerUto4);
    per->setContentsMargins(4, 0, 4, 2);
    Period = pickList("Period", 20);
    Uto4n = pickList("Uto4n", 20);
    // Narrower boxes let the two groups share a row.
    for (PickListCombo* c : {Period, Uto4n})
        c->setMinimumContentsLength(5);
    per->addWidget(Period);
    per->addWidget(Uto4n);

    DolgPolNas = group("DolgPolNas", QStringLiteral("Должность получателя у нас"));
    auto* dolg = new QHBoxLayout(DolgPolNas);
    dolg->setContentsMargins(4, 0, 4, 2);
    DolgnSotrNas = pickList("DolgnSotrNas", 20);
    DolgnSotrNas->setMinimumContentsLength(5);
    dolg->addWidget(DolgnSotrNas);

    DeloNomer = group("DeloNomer", QStringLiteral("Дело №  "));
    auto* delo = new QHBoxLayout(DeloNomer);
    delo->setContentsMargins(4, 0, 4, 2);
    DeloNom = lineEdit("DeloNom", 20);
    // DeloDatN and DeloDat are a masked edit and picker pair. cardFields reads the case date from
    // one or the other, as its datesFromPickers argument chooses.
    DeloDatN = maskedDate("DeloDatN");
    DeloDat = datePicker("DeloDat");
    delo->addWidget(DeloNom, 1);
    delo->addWidget(DeloDatN);
    delo->addWidget(DeloDat);

    auto* holder = new QWidget;
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    grid->addWidget(PerUto4, 0, 0);
    grid->addWidget(DolgPolNas, 0, 1);
    grid->addWidget(DeloNomer, 1, 0, 1, 2);
    return holder;
}

// Builds "our marks" as label and control rows, with the co-executor grid as the last, stretching
// row. The three date pairs here (control, executed, our reply) are the masked edit and picker
// pairs that cardFields and the save read.
QGroupBox* TForm1::buildNashiOtm()
{
    NashiOtm = group("NashiOtm", QStringLiteral("Наши отметки"));
    auto* grid = gridOf(NashiOtm);
    Kontrol = named(new QComboBox, "Kontrol");
    Kontrol->addItems(incominglist::kontrolItems());
    // With index -1 no control state is chosen at start. cardFields stores currentIndex as it
    // stands, so a card left this way is saved with -1.
    Kontrol->setCurrentIndex(-1);
    KontrolDateN = maskedDate("KontrolDateN");
    // cardFields parses this time from its displayed text and throws ConvertError when it is no
    // time. A save then stores nothing.
    KontrolWrem = maskedTime("KontrolWrem");
    KontrolDate = datePicker("KontrolDate");
    KemOtpis = pickList("KemOtpis", 30);
    KemOtpis->setSorted(true);
    DataOtpisano = datePicker("DataOtpisano");
    Rezolucia = pickList("Rezolucia", 60);
    OstRezol = infoEdit("OstRezol", QString(), 4);
    KomuPor = pickList("KomuPor", 20);
    KomuPor->setSorted(true);
    Otdel = pickList("Otdel", 20);
    TelIspoln = named(new PhoneEdit, "TelIspoln");
    Rezultat = pickList("Rezultat", 20);
    KogdaIspolnenoN = maskedDate("KogdaIspolnenoN");
    KogdaIspolneno = datePicker("KogdaIspolneno");
    NashIshNom = lineEdit("NashIshNom", 20);
    NasheIshDataN = maskedDate("NasheIshDataN");
    NasheIshData = datePicker("NasheIshData");

    addField(grid, 0, 0, QStringLiteral("Контроль"), inRow({Kontrol}, true));
    addField(grid, 1, 0, QStringLiteral("Ко. дата"), inRow({KontrolDateN, KontrolWrem, KontrolDate}, true));
    addField(grid, 2, 0, QStringLiteral("Отписал"),
             inRow({KemOtpis, new QLabel(QStringLiteral("Когда")), DataOtpisano}));
    addField(grid, 3, 0, QStringLiteral("Резолюция"), inRow({Rezolucia, OstRezol}));
    // A department's name runs longer than an executor's surname with initials.
    Otdel->setMinimumContentsLength(18);
    addField(grid, 4, 0, QStringLiteral("Исполнитель"), inRow({KomuPor, new QLabel(QStringLiteral("Отдел")), Otdel}));
    addField(grid, 5, 0, QStringLiteral("Телефон"), inRow({TelIspoln}, true));
    addField(grid, 6, 0, QStringLiteral("Исполнение"), Rezultat);
    addField(grid, 7, 0, QStringLiteral("Исполнено"), inRow({KogdaIspolnenoN, KogdaIspolneno}, true));
    addField(grid, 8, 0, QStringLiteral("Наш исх. №"),
             inRow({NashIshNom, new QLabel(QStringLiteral("Ответ от")), NasheIshDataN, NasheIshData}));

    auto* soisp = group("Soispolniteli", QStringLiteral("Соисполнители"));
    auto* soispLayout = new QVBoxLayout(soisp);
    soispLayout->setContentsMargins(4, 2, 4, 4);
    SoIspTab = named(new StringGrid, "SoIspTab");
    // Two columns: name and department. Row 0 of the grid holds the headings, which is why
    // cardFields, SoispZapClick and the co-executor buttons start at row 1.
    setColumns(SoIspTab, incominglist::soIspHeaders(), {170, 120});
    SoIspTab->horizontalHeader()->setStretchLastSection(true);
    // The grid stays at least four default rows high, plus 4 pixels.
    SoIspTab->setMinimumHeight(SoIspTab->verticalHeader()->defaultSectionSize() * 4 + 4);
    // The grid must sit in its group's layout. buildHistoryControls replaces it there with a
    // holder that also carries the "+" and "−" buttons.
    soispLayout->addWidget(SoIspTab);
    grid->addWidget(soisp, 9, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(9, 1);
    return NashiOtm;
}

// The key, creation and change stamps, and the attached-file count. In new mode, savedKey takes
// the card's key from Klu4Form1's text. nCopiyClick and nVstavkaClick write a new key into it
// through stampNewKey.
QGroupBox* TForm1::buildStamps()
{
    auto* stamps = group("Otmetki", QStringLiteral("Ключ, кто и когда"));
    auto* grid = gridOf(stamps);
    Klu4Form1 = infoEdit("Klu4Form1", QStringLiteral("Уникальный номер карточки"), 10);
    AdminFIO = lineEdit("AdminFIO");
    AdminFIO->setReadOnly(true);
    // Click focus only: Tab passes the read-only author field by, while a click can still select
    // its text.
    AdminFIO->setFocusPolicy(Qt::ClickFocus);
    DaWrSozd = infoEdit("DaWrSozd", QStringLiteral("Создана"), 14);
    DWKorr = infoEdit("DWKorr", QStringLiteral("Исправлена"), 14);
    SkolPrik = infoEdit("SkolPrik", QStringLiteral("Количество прикрепленных файлов"), 3);
    addField(grid, 0, 0, QStringLiteral("Ключ"), inRow({Klu4Form1, new QLabel(QStringLiteral("Файлов")), SkolPrik}, true));
    addField(grid, 1, 0, QStringLiteral("Записал"), AdminFIO);
    addField(grid, 2, 0, QStringLiteral("Создана"),
             inRow({DaWrSozd, new QLabel(QStringLiteral("Исправлена")), DWKorr}, true));
    grid->setColumnStretch(1, 1);
    return stamps;
}

// One row holds three groups: the reserve to the control date, the first/previous/next/last
// buttons with the card count, and the copy and paste group. A stretch pushes copy and paste to
// the right edge.
QWidget* TForm1::buildStateRow()
{
    ZapOkno = group("ZapOkno", QStringLiteral("Запас"));
    auto* zap = new QHBoxLayout(ZapOkno);
    zap->setContentsMargins(4, 0, 4, 2);
    Zapas = infoEdit("Zapas", QStringLiteral("до контрольной даты"), 9);
    zap->addWidget(Zapas);

    KakayPlay = group("KakayPlay", QStringLiteral("Карточки"));
    auto* play = new QHBoxLayout(KakayPlay);
    play->setContentsMargins(4, 0, 4, 2);
    SpeedButBeg = speedButton("SpeedButBeg", Qt::UpArrow, QStringLiteral("Первая"));
    SpeedButPred = speedButton("SpeedButPred", Qt::LeftArrow, QStringLiteral("Предыдущая"));
    SpeedButNext = speedButton("SpeedButNext", Qt::RightArrow, QStringLiteral("Следующая"));
    SpeedButEnd = speedButton("SpeedButEnd", Qt::DownArrow, QStringLiteral("Последняя"));
    WsegoKarto4ek = infoEdit("WsegoKarto4ek", QStringLiteral("Всего карточек"), 7);
    for (QWidget* w : {static_cast<QWidget*>(SpeedButBeg), static_cast<QWidget*>(SpeedButPred),
                       static_cast<QWidget*>(SpeedButNext), static_cast<QWidget*>(SpeedButEnd)})
        play->addWidget(w);
    play->addWidget(new QLabel(QStringLiteral("Всего")));
    play->addWidget(WsegoKarto4ek);

    GroupBox6 = group("GroupBox6", QStringLiteral("Копия Вставить"));
    auto* copy = new QHBoxLayout(GroupBox6);
    copy->setContentsMargins(4, 0, 4, 2);
    nCopiy = colourButton("nCopiy", QStringLiteral("Копия"), QColor(0xC0, 0xC0, 0xFF),
                          QStringLiteral("Запомнить копию выбранной Карточки в буфере обмена"));
    nVstavka = colourButton("nVstavka", QStringLiteral("Вставить"), QColor(0xC0, 0xFF, 0xFF),
                            QStringLiteral("Вставить из буфере обмена запомненную информацию"));
    // Paste stays off until nCopiyClick has put a card into UnitGlo::BufAnketa and enabled it.
    // Before that, nVstavkaClick would show an empty buffer.
    nVstavka->setEnabled(false);
    // nCopiyClick writes the copied card's journal number here.
    ZapGurN = infoEdit("ZapGurN", QStringLiteral("Запомненная в буфере карточка № по нашему журналу"), 7);
    copy->addWidget(nCopiy);
    copy->addWidget(ZapGurN);
    copy->addWidget(nVstavka);

    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(ZapOkno);
    row->addWidget(KakayPlay);
    row->addStretch(1);
    row->addWidget(GroupBox6);
    return holder;
}

// The command row: new, save, search, back, the two-letter mark and insert after. A final stretch
// keeps them to the left. buildHistoryControls later inserts Istor1 before the last item of this
// layout, so the history button lands after nWstavit and ahead of the stretch.
QWidget* TForm1::buildCommandRow()
{
    GroupBox9 = group("GroupBox9", QString());
    auto* commands = new QHBoxLayout(GroupBox9);
    commands->setContentsMargins(4, 2, 4, 2);
    nNew = colourButton("nNew", QStringLiteral("Новый"), QColor(0x80, 0xFF, 0x80),
                        QStringLiteral("Новый чистый бланк открыть"));
    nSave = colourButton("nSave", QStringLiteral("Записать"), QColor(0xFF, 0x80, 0x80),
                         QStringLiteral("Запомнить Новый, Копию или исправления"));
    nPoisk = colourButton("nPoisk", QStringLiteral("Поиск"), QColor(0xFF, 0xC0, 0x80), QStringLiteral("Поиск Карточек"));
    nOtmena = colourButton("nOtmena", QStringLiteral("Назад"), QColor(0xFF, 0xFF, 0x80),
                           QStringLiteral("Отмена кнопок Новая и Копия"));
    nWstavit = colourButton("nWstavit", QStringLiteral("Вставить"), QColor(0x80, 0xC0, 0xFF),
                            QStringLiteral("Вставить ниже выбраной новую"));
    Otmetka = lineEdit("Otmetka", 2, QStringLiteral("Два символа Двойным щелчком поменяь"));
    // Wide enough for three characters plus frame. OtmetkaDblClick toggles the mark between "уд"
    // and empty.
    Otmetka->setFixedWidth(Otmetka->fontMetrics().horizontalAdvance(QStringLiteral("ууу")) + 12);
    commands->addWidget(nNew);
    commands->addWidget(nSave);
    commands->addWidget(nPoisk);
    commands->addWidget(nOtmena);
    commands->addWidget(new QLabel(QStringLiteral("Отметка")));
    commands->addWidget(Otmetka);
    commands->addWidget(nWstavit);
    commands->addStretch(1);
    return GroupBox9;
}

// Three tabs: the main list Spisok with its counters, the working file's grid RabTab with its
// print commands, and the history grid Istoriya with its record count. nSaveClick marks saved
// cards in Spisok at index + 1, because row 0 holds the headings.
QTabWidget* TForm1::buildTabs()
{
    Zakl1 = named(new QTabWidget, "Zakl1");

    TabSheet1 = named(new QWidget, "TabSheet1");
    auto* main = new QVBoxLayout(TabSheet1);
    main->setContentsMargins(2, 2, 2, 2);
    Spisok = named(new StringGrid, "Spisok");
    Spisok->setToolTip(QStringLiteral("Столбцы можно раздвитуть мышкой"));
    // The result column shows "На исполнении" whole; the running number and the control state
    // give up what it takes.
    setColumns(Spisok, incominglist::spisokHeaders(), {82, 36, 47, 46, 58, 58, 52, 37, 54, 18});
    main->addWidget(Spisok, 1);
    GroupBox5 = group("GroupBox5", QStringLiteral("№ п/п  Рабочая Долги"));
    auto* counts = new QHBoxLayout(GroupBox5);
    counts->setContentsMargins(4, 0, 4, 2);
    NNaidena = infoEdit("NNaidena", QStringLiteral("Номер по порядку"), 7);
    vRab = infoEdit("vRab", QStringLiteral("Количество карточек в Рабочей картотеке"), 7);
    Prosro4 = infoEdit("Prosro4", QStringLiteral("На контроле, Не исполнено, Прошла контрольная дата"), 7);
    nGlRab = toolButton("nGlRab", QStringLiteral("+"), QStringLiteral("Из Главной скопировать в Рабочую"));
    RabZero = toolButton("RabZero", QStringLiteral("0"), QStringLiteral("Очистить Рабочую картотеку"));
    counts->addWidget(NNaidena);
    counts->addWidget(nGlRab);
    counts->addWidget(vRab);
    counts->addWidget(RabZero);
    counts->addWidget(Prosro4);
    counts->addStretch(1);
    main->addWidget(GroupBox5);
    Zakl1->addTab(TabSheet1, QStringLiteral("Главная           "));

    TabSheet2 = named(new QWidget, "TabSheet2");
    auto* working = new QVBoxLayout(TabSheet2);
    working->setContentsMargins(2, 2, 2, 2);
    RabTab = named(new StringGrid, "RabTab");
    // Eleven columns. The widths below are the starting widths; the next lines may widen column
    // 10, the key column.
    setColumns(RabTab, incominglist::rabTabHeaders(), {82, 24, 37, 35, 51, 58, 52, 37, 54, 18, 64});
    // The key column shows the ten digits a key may have.
    const int keyWidth = RabTab->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 8;
    // The max only widens the key column, never narrows it below the width set just above.
    RabTab->setColWidth(10, std::max(RabTab->colWidth(10), keyWidth));
    working->addWidget(RabTab, 1);
    auto* rowsBox = group("GroupBox1", QStringLiteral("Печать № п/п  Удал"));
    auto* rows = new QHBoxLayout(rowsBox);
    rows->setContentsMargins(4, 0, 4, 2);
    NaidRab = infoEdit("NaidRab", QStringLiteral("Номер по порядку"), 7);
    DelRab = toolButton("DelRab", QStringLiteral("Удалить"), QStringLiteral("Удалить из Рабочей картотеки"));
    RabExc = toolButton("RabExc", QStringLiteral("В Excel"), QStringLiteral("Таблицу в Excel"));
    rows->addWidget(NaidRab);
    rows->addWidget(DelRab);
    rows->addWidget(RabExc);
    auto* printBox = group("GroupBox3", QStringLiteral("         Печать через Word  "));
    auto* prints = new QHBoxLayout(printBox);
    prints->setContentsMargins(4, 0, 4, 2);
    SpisPrint = colourButton("SpisPrint", QStringLiteral("Список"), QColor(0x80, 0xFF, 0xFF), QStringLiteral("В виде списка"));
    PaketPRN = colourButton("PaketPRN", QStringLiteral("Пакет"), QColor(0xFF, 0xFF, 0x80),
                            QStringLiteral("в виде пакета контрольных карточек"));
    PRNKniga = colourButton("PRNKniga", QStringLiteral("Книга"), QColor(0xFF, 0xC0, 0xC0),
                            QStringLiteral("В виде листов в Книгу"));
    prints->addWidget(SpisPrint);
    prints->addWidget(PaketPRN);
    prints->addWidget(PRNKniga);
    auto* commandsRow = new QHBoxLayout;
    commandsRow->addWidget(rowsBox);
    commandsRow->addWidget(printBox);
    commandsRow->addStretch(1);
    working->addLayout(commandsRow);
    Zakl1->addTab(TabSheet2, QStringLiteral("Рабочая"));

    TabSheet3 = named(new QWidget, "TabSheet3");
    auto* history = new QVBoxLayout(TabSheet3);
    history->setContentsMargins(2, 2, 2, 2);
    Istoriya = named(new StringGrid, "Istoriya");
    // Six columns. Column 5 holds a snapshot's position in the history file: IstoriyaSelectCell
    // and UdalKartIstorClick read the snapshot to show or delete from that cell.
    setColumns(Istoriya, incominglist::istoriyaHeaders(), {84, 61, 166, 132, 71, 24});
    history->addWidget(Istoriya, 1);
    // Istor1Click counts on from this number when it adds a row. showHistory sets it to the number
    // of rows it shows.
    IstorKol = infoEdit("IstorKol", QStringLiteral("Число записей в истории"), 5);
    history->addWidget(inRow({new QLabel(QStringLiteral("Записей")), IstorKol}, true));
    Zakl1->addTab(TabSheet3, QStringLiteral("История"));
    return Zakl1;
}

// Applies only to line edits, combo boxes and spin boxes inside CardPanel. The tab grids and
// Fabula keep their own heights.
void TForm1::compactRows()
{
    // One row height for every one-line control of the card: the styles' own heights would not
    // let the card fit a 768-line screen.
    const int row = fontMetrics().height() + 8;
    // Adding "+ 8" to the font height gives, for example, 24 pixels with a 16-pixel font.
    for (QWidget* w : CardPanel->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
            if (!qobject_cast<QComboBox*>(w->parentWidget()))
                w->setFixedHeight(row);
}

// Qt's setTabOrder(a, b) moves b to follow a in the focus chain. Each call changes one step and
// leaves the rest of the chain as the layout order made it.
void TForm1::setTabOrders()
{
    // Leaving the title goes on to the correspondent, leaving the resolution to the executor.
    QWidget::setTabOrder(NazwDok, FIOAvtor);
    QWidget::setTabOrder(Rezolucia, KomuPor);
}
