/*
 * Builds and drives the dialog that fills the shared working file UnitGlo::FRabAnket with cards
 * chosen from the main file FAnketi or the archive FArhAnket. conditions() reads the controls into
 * a SelectionFilter, and recordsearch::indices turns that into record indices of the searched
 * file. fillWorking then gathers those records into the working file and has TPrintWibor show
 * them. ObnovitClick restores the default conditions, refills the pick lists from the main window
 * and empties the working file; FormActivate and hideEvent make it run once per showing. From the
 * main file, the found cards can instead be marked for removal after the user confirms.
 */
#include "reports/selection_filter_window.h"

#include "core/search/record_search.h"
#include "core/shared/clock.h"
#include "core/shared/unitglo_state.h"
#include "core/storage/intent.h"
#include "core/storage/record_view.h"
#include "core/text/date_value.h"
#include "incoming/incoming_card_window.h"
#include "platform/activation.h"
#include "platform/handler_guard.h"
#include "platform/services.h"
#include "reports/print_selection_window.h"
#include "widgets/color_button.h"
#include "widgets/date_picker.h"
#include "widgets/named.h"
#include "widgets/pick_list_combo.h"
#include "widgets/radio_group.h"
#include "core/storage/rebuild.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Puts the given widgets in one row inside a named group box; the box owns the layout and, through
// it, the widgets.
QGroupBox* group(const char* name, const QString& title, std::initializer_list<QWidget*> widgets,
                 const QString& hint = {})
{
    auto* box = named(new QGroupBox(title), name, hint);
    auto* row = new QHBoxLayout(box);
    for (QWidget* w : widgets)
        row->addWidget(w);
    return box;
}

// The window's round buttons are all of one size.
TdxfColorButton* sizedButton(const char* name, const QString& caption, const QColor& colour, const QString& hint = {})
{
    TdxfColorButton* b = roundButton(name, caption, colour, hint);
    b->setFixedSize(110, 36);
    return b;
}

QLabel* partOfWord()
{
    auto* label = new QLabel(QStringLiteral("Можно набирать\n часть слова"));
    label->setObjectName(QStringLiteral("LabelPartOfWord"));
    return label;
}

}  // namespace

TFiltr::TFiltr(TPrintWibor& printWibor, IncomingCardWindow& mainWindow, QWidget* parent)
    : QDialog(parent), printWibor_(printWibor), main_(mainWindow)
{
    setObjectName(QStringLiteral("Filtr"));
    setWindowTitle(QStringLiteral("Уточните реквизиты и нажмите Выбрать"));
    buildControls();
    connectHandlers();
}

void TFiltr::buildControls()
{
    // The number and date range controls come from SearchRanges; conditions() reads them back
    // through readInto, and ObnovitClick writes the defaults into them.
    ranges_ = SearchRanges::create();
    ranges_.NaSE->setToolTip(QStringLiteral("Начальный номер"));
    ranges_.KoSE->setToolTip(QStringLiteral("Конечный номер"));
    ranges_.NaDat->setToolTip(QStringLiteral("Начальная"));
    ranges_.KoDat->setToolTip(QStringLiteral("Конечная"));

    // The index chosen here is overwritten by ObnovitClick from the defaults, and conditions()
    // passes the index on as it is, so the order of the captions is the order of the values
    // SelectionFilter receives.
    Kontrol = named(new RadioGroup(QStringLiteral(" Контроль "),
                                   {QStringLiteral("Снять"), QStringLiteral("Поставить"),
                                    QStringLiteral("К сведению"), QStringLiteral("Любой")},
                                   2),
                    "Kontrol");
    Rezultat = named(new PickListCombo, "Rezultat", QStringLiteral("Отметка об исполнении"));
    KomuPor = named(new PickListCombo, "KomuPor", QStringLiteral("ответственный исполнитель"));
    Otdel = named(new PickListCombo, "Otdel");
    Period = named(new PickListCombo, "Period");
    Zayavitel = named(new PickListCombo, "Zayavitel");
    Wagnost = named(new PickListCombo, "Wagnost");
    // The name boxes take lists of every directory name: laid out without measuring each entry.
    for (PickListCombo* c : {KomuPor, Zayavitel}) {
        c->setMinimumContentsLength(20);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    SlNazv = named(new QLineEdit, "SlNazv");
    KlSlovo = named(new QLineEdit, "KlSlovo");
    SlovRez = named(new QLineEdit, "SlovRez");
    PredpOtpr = named(new QLineEdit, "PredpOtpr");
    Gorod = named(new QLineEdit, "Gorod");

    const QColor lime(0xC0, 0xFF, 0xC0);
    const QColor yellow(0xFF, 0xFF, 0x80);
    GlWib = sizedButton("GlWib", QStringLiteral("Главная"), lime);
    ArWib = sizedButton("ArWib", QStringLiteral("Архив"), yellow);
    dxfColorButton1 = sizedButton("dxfColorButton1", QStringLiteral("Выбрать быстро"), yellow,
                                  QStringLiteral("На контроле Не Исполнено: дела из Диапазона дат"));
    Obnovit = sizedButton("Obnovit", QStringLiteral("Исходные"), QColor(0xA6, 0xCA, 0xF0),
                          QStringLiteral("Установить исходные условия поиска"));
    udRG = named(new RadioGroup(QStringLiteral("уд Поставить"), {QStringLiteral("Да"), QStringLiteral("Нет")}, 2),
                 "udRG", QStringLiteral("в выбранных в главной картотеке"));
    // Starts at index 1, "Нет": GlWibClick offers marking for removal only when index 0 is chosen,
    // so by default a search just fills the working file.
    udRG->setItemIndex(1);

    // The quick-select button sits in the control-date group because dxfColorButton1Click reads
    // only that date range.
    auto* diapNom = group("DiapNom", QStringLiteral("Номера п/п"), {ranges_.NaSE, ranges_.KoSE}, QStringLiteral("Карточек по порядку"));
    auto* diapDat = group("DiapDat", QStringLiteral("Диапазон дат Контроля"), {ranges_.NaDat, ranges_.KoDat, dxfColorButton1});
    auto* diapNashDat = group("DiapNashDat", QStringLiteral("Диапазон дат Входящих"), {ranges_.SwhodData, ranges_.PoWhodData});
    auto* komu = group("Komu", QStringLiteral("ФИО  кому поручено             Отдел "), {KomuPor, Otdel});

    auto* conditions = named(new QGroupBox(QStringLiteral("Все условия выполняются одновременно (И)")), "UslFiltr");
    // Two groups per row; the control-date range and the executor row span both columns.
    auto* grid = new QGridLayout(conditions);
    grid->addWidget(diapNom, 0, 0);
    grid->addWidget(diapNashDat, 0, 1);
    grid->addWidget(diapDat, 1, 0, 1, 2);
    grid->addWidget(Kontrol, 2, 0);
    grid->addWidget(group("Rez", QStringLiteral("Исполнено/Нет"), {Rezultat}), 2, 1);
    grid->addWidget(komu, 3, 0, 1, 2);
    grid->addWidget(group("Peri", QStringLiteral("Периодичность"), {Period}), 4, 0);
    grid->addWidget(group("nWagnOkno", QStringLiteral("Важность"), {Wagnost}), 4, 1);
    grid->addWidget(group("Zayv", QStringLiteral("Корреспондент  ФИО"), {Zayavitel}), 5, 0);
    grid->addWidget(group("GroupBox6", QStringLiteral("Город"), {Gorod}), 5, 1);
    grid->addWidget(group("GroupBox3", QStringLiteral("Слово в названии"), {SlNazv}), 6, 0);
    grid->addWidget(group("SlovaKl", QStringLiteral("Слово в Фабуле"), {KlSlovo}), 6, 1);
    grid->addWidget(group("GroupBox4", QStringLiteral("Слово в резолюции"), {SlovRez}), 7, 0);
    grid->addWidget(group("GroupBox5", QStringLiteral("Предприятие - отправитель"), {PredpOtpr},
                          QStringLiteral("документа")),
                    7, 1);
    grid->addWidget(partOfWord(), 8, 0, 1, 2);

    // The commands beside the conditions, so the window stays low.
    auto* glavna = named(new QGroupBox(QStringLiteral("   Главная               и    также")), "GroupBox2");
    auto* glavnaColumn = new QVBoxLayout(glavna);
    glavnaColumn->addWidget(GlWib, 0, Qt::AlignHCenter);
    glavnaColumn->addWidget(udRG);
    auto* commands = new QVBoxLayout;
    commands->addWidget(glavna);
    commands->addWidget(group("GroupBox1", QStringLiteral("Выбрать записи из картотеки"), {ArWib}));
    commands->addStretch();
    commands->addWidget(Obnovit, 0, Qt::AlignHCenter);

    auto* all = new QHBoxLayout(this);
    // Stretch 1 gives extra width to the conditions, while the command column keeps its natural
    // width.
    all->addWidget(conditions, 1);
    all->addLayout(commands);
}

void TFiltr::connectHandlers()
{
    // The Activation object is parented to the dialog, so it lives as long as the window does.
    connectGuarded(new Activation(this), &Activation::activated, this, &TFiltr::FormActivate);
    connectGuarded(Obnovit, &QAbstractButton::clicked, this, &TFiltr::ObnovitClick);
    connectGuarded(GlWib, &QAbstractButton::clicked, this, &TFiltr::GlWibClick);
    connectGuarded(ArWib, &QAbstractButton::clicked, this, &TFiltr::ArWibClick);
    connectGuarded(dxfColorButton1, &QAbstractButton::clicked, this, &TFiltr::dxfColorButton1Click);
}

void TFiltr::hideEvent(QHideEvent* event)
{
    // Cleared on hide so that the next showing runs the reset again.
    openedAndReset_ = false;
    QDialog::hideEvent(event);
}

void TFiltr::FormActivate()
{
    if (openedAndReset_)
        return;
    // Set before the reset, so an activation that happens while ObnovitClick is running does not
    // start a second reset.
    openedAndReset_ = true;
    ObnovitClick();
}

SelectionFilter TFiltr::conditions() const
{
    SelectionFilter f;
    // The ranges are read first, then every other control; the combo boxes give their typed or
    // chosen text.
    ranges_.readInto(f);
    f.kontrol = Kontrol->itemIndex();
    f.rezultat = Rezultat->text();
    f.komuPor = KomuPor->text();
    f.otdel = Otdel->text();
    f.period = Period->text();
    f.zayavitel = Zayavitel->text();
    f.slNazv = SlNazv->text();
    f.klSlovo = KlSlovo->text();
    f.wagnost = Wagnost->text();
    f.slovRez = SlovRez->text();
    f.predpOtpr = PredpOtpr->text();
    f.gorod = Gorod->text();
    return f;
}

void TFiltr::ObnovitClick()
{
    // The defaults depend on today's date and on the current card counts of the main file and the
    // archive, so they are computed again on each reset.
    const SelectionFilter f =
        SelectionFilter::defaults(appclock::current().today(), UnitGlo::FAnketi.count(), UnitGlo::FArhAnket.count());
    ranges_.NaSE->setValue(f.naSE);
    ranges_.KoSE->setValue(f.koSE);
    ranges_.NaDat->setDate(datevalue::toDate(f.naDat));
    ranges_.KoDat->setDate(datevalue::toDate(f.koDat));
    ranges_.SwhodData->setDate(datevalue::toDate(f.swhodData));
    ranges_.PoWhodData->setDate(datevalue::toDate(f.poWhodData));
    Kontrol->setItemIndex(f.kontrol);
    // Each combo is refilled from the main window's list under the given source name; the
    // correspondent box draws from "FIOAvtor", not from its own name, and each combo's text is
    // cleared after its list is set.
    const std::pair<PickListCombo*, const char*> combos[] = {
        {Rezultat, "Rezultat"}, {Period, "Period"}, {Wagnost, "Wagnost"},
        {KomuPor, "KomuPor"},   {Otdel, "Otdel"},   {Zayavitel, "FIOAvtor"}};
    for (const auto& [combo, source] : combos) {
        combo->setItems(main_.comboItems(QLatin1String(source)));
        combo->setText(QString());
    }
    for (QLineEdit* e : {Gorod, KlSlovo, SlNazv, SlovRez, PredpOtpr})
        e->clear();
    // The working file is emptied and the print window is told, so the last selection is not shown
    // under fresh conditions.
    UnitGlo::FRabAnket.recreate();
    printWibor_.workingFileChanged();
}

void TFiltr::GlWibClick()
{
    RecordView view(UnitGlo::FAnketi);
    // The hits are record indices in the main file, found with every condition the controls hold.
    const std::vector<int> hits = recordsearch::indices<AnketaRec>(view, conditions().conditions());
    // Marking is offered only when "Да" is chosen and something was found. Otherwise, and also
    // when the user declines, the hits just fill the working file at the end.
    if (udRG->itemIndex() == 0 && !hits.empty()) {
        intent::refuseWriting({UnitGlo::FAnketi.path()});
        const QString question =
            QStringLiteral("Пометить для удаления (\"уд\") выбранные карточки главной картотеки: %1 шт.?")
                .arg(hits.size());
        if (services().messages->ask(question, QStringLiteral("Пометка для удаления"), this)) {
            // The card shown takes its stored mark once the marks are written, also when filling
            // the working file failed after them.
            const auto marksShown = qScopeGuard([this, version = UnitGlo::FAnketi.version()] {
                if (UnitGlo::FAnketi.version() != version)
                    main_.cardMarksChanged();
            });
            // markForRemoval also receives the working file, and the print window is then shown
            // the working selection directly; the return skips fillWorking.
            selectionfilter::markForRemoval(UnitGlo::FAnketi, hits, UnitGlo::FRabAnket);
            printWibor_.showWorkingSelection();
            return;
        }
    }
    fillWorking(view, hits);
}

void TFiltr::ArWibClick()
{
    RecordView view(UnitGlo::FArhAnket);
    // The archive is searched with the same conditions, but no marking is offered for it.
    fillWorking(view, recordsearch::indices<AnketaRec>(view, conditions().conditions()));
}

void TFiltr::dxfColorButton1Click()
{
    RecordView view(UnitGlo::FAnketi);
    // The quick selection ignores every other condition and uses only the control date range over
    // the main file.
    const std::vector<int> hits = selectionfilter::quick(view, ranges_.NaDat->value(), ranges_.KoDat->value());
    if (!hits.empty()) {
        fillWorking(view, hits);
        return;
    }
    // With no hits the working file is still emptied, so the print window does not show an earlier
    // selection as this one's result.
    UnitGlo::FRabAnket.recreate();
    printWibor_.workingFileChanged();
    services().messages->warn(QStringLiteral("Ура!!! Нет таких карточек"),
                              QStringLiteral("Нет таких карточек"), this);
}

void TFiltr::fillWorking(const Records<AnketaRec>& cards, const std::vector<int>& hits)
{
    // Fills the working file from the records of cards at the indices in hits. Unlike the quick
    // path, an empty hits list is passed on here without a warning.
    rebuild::gather(UnitGlo::FRabAnket, cards, hits);
    printWibor_.showWorkingSelection();
}
