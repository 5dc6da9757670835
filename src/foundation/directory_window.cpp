#include "foundation/directory_window.h"

#include "core/directories/directory_links.h"
#include "core/shared/clock.h"
#include "core/shared/unitglo_state.h"
#include "core/storage/program_folder.h"
#include "core/storage/text_file.h"
#include "core/text/date_value.h"
#include "foundation/pick_list_boxes.h"
#include "foundation/pick_list_quick_edit.h"
#include "platform/activation.h"
#include "platform/handler_guard.h"
#include "platform/services.h"
#include "widgets/command_button.h"
#include "widgets/enter_key.h"
#include "widgets/form_controls.h"
#include "widgets/phone_edit.h"
#include "widgets/pick_list_combo.h"
#include "widgets/record_grid_model.h"
#include "widgets/string_grid.h"
#include "widgets/window_placement.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kNew = QStringLiteral("Новая");
const QString kCopy = QStringLiteral("Копия");
const QString kFound = QStringLiteral("Найдена");
const QString kNotListed = QStringLiteral("Нет в списке");
const QString kNotDone = QStringLiteral("Операция не выполнена");

}  // namespace

DirectoryWindow::DirectoryWindow(const DirectoryKind& kind, bool employees, RecordFile& file, RecordFile& scratch,
                                 const std::vector<Control>& controls, const Texts& texts, QWidget* parent)
    : QDialog(parent), kind_(kind), employees_(employees),
      names_(employees ? directorynames::employees() : directorynames::correspondents()), lists_(names_), file_(file),
      scratch_(scratch),
      deleteQuestion_(QString::fromUtf8(texts.deleteQuestion))
{
    buildWindow(controls, texts);
    connectGuarded(new Activation(this), &Activation::activated, this, &DirectoryWindow::FormActivate);
    connectGuarded(FiKo, &StringGrid::mousePressed, this, &DirectoryWindow::FiKoMouseDown);
    connectGuarded(FiKo, &StringGrid::rowSelected, this, &DirectoryWindow::FiKoSelectCell);
    connectGuarded(Poisk, &QLineEdit::textChanged, this, &DirectoryWindow::PoiskFioChange);
    connectGuarded(Dob, &TdxfColorButton::clicked, this, &DirectoryWindow::DobClick);
    connectGuarded(Kopiy, &TdxfColorButton::clicked, this, &DirectoryWindow::KopiyClick);
    connectGuarded(Sohran, &TdxfColorButton::clicked, this, &DirectoryWindow::SohranClick);
    connectGuarded(DelFirm, &TdxfColorButton::clicked, this, &DirectoryWindow::DelFirmClick);
    connectGuarded(SortSotr, &TdxfColorButton::clicked, this, &DirectoryWindow::SortSotrClick);
    connectGuarded(Vstavit, &TdxfColorButton::clicked, this, &DirectoryWindow::VstavitClick);
    connectGuarded(SotrPrint, &QToolButton::clicked, this, &DirectoryWindow::SotrPrintClick);
    guarded(this, [this] { FormCreate(); });
}

void DirectoryWindow::buildWindow(const std::vector<Control>& controls, const Texts& texts)
{
    setWindowTitle(QString::fromUtf8(texts.caption));
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(6, 6, 6, 6);
    auto* body = new QHBoxLayout;
    top->addLayout(body, 1);

    GroupBox12 = new QGroupBox;
    GroupBox12->setObjectName(QStringLiteral("GroupBox12"));
    auto* card = new QGridLayout(GroupBox12);
    card->setContentsMargins(6, 6, 6, 6);
    card->setVerticalSpacing(3);
    KodF = formcontrols::infoEdit("KodF", QStringLiteral("Устанавливается автоматически"), 6);
    SostKart = formcontrols::infoEdit("SostKart", {}, 12);
    auto* state = new QHBoxLayout;
    state->addWidget(KodF);
    state->addWidget(new QLabel(QStringLiteral("Состояние")));
    state->addWidget(SostKart);
    state->addStretch(1);
    card->addWidget(new QLabel(QStringLiteral("№")), 0, 0);
    card->addLayout(state, 0, 1);
    int row = 1;
    for (const Control& c : controls) {
        const DirectoryField& field = kind_.field(QLatin1String(c.name));
        QWidget* w;
        if (c.kind == Control::Edit) {
            auto* edit = new QLineEdit;
            edit->setMaxLength(field.capacity);
            w = edit;
        } else {
            auto* box = new PickListCombo;
            box->setSorted(c.kind == Control::SortedCombo);
            box->lineEdit()->setMaxLength(field.capacity);
            box->setMinimumContentsLength(24);
            box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            if (!c.list.isEmpty()) {
                pickListBoxes().add(box, c.list);
                listBoxes_.push_back(box);
            }
            if (c.quickEdit)
                onEnter(box, this, [this, box] { QuickEditKeyPress(box); });
            w = box;
        }
        w->setObjectName(QLatin1String(c.name));
        auto* label = new QLabel(QString::fromUtf8(c.label));
        label->setBuddy(w);
        card->addWidget(label, row, 0);
        card->addWidget(w, row, 1);
        controls_.insert(QLatin1String(c.name), w);
        ++row;
    }
    card->setRowStretch(row, 1);
    body->addWidget(GroupBox12);

    auto* right = new QVBoxLayout;
    auto* search = new QHBoxLayout;
    Poisk = new QLineEdit;
    Poisk->setObjectName(QLatin1String(texts.searchName));
    Poisk->setToolTip(QStringLiteral("Набирайте фамилию в любом регистре"));
    WseKor = formcontrols::infoEdit("WseKor", {}, 6);
    search->addWidget(new QLabel(QStringLiteral("Поиск")));
    search->addWidget(Poisk, 1);
    search->addWidget(new QLabel(QStringLiteral("Всего")));
    search->addWidget(WseKor);
    right->addLayout(search);
    FiKo = new StringGrid;
    FiKo->setObjectName(QStringLiteral("FiKo"));
    FiKo->setColCount(4);
    FiKo->setRowCells(0, kind_.gridHeadings);
    FiKo->setColWidths(kind_.gridWidths);
    FiKo->setDefaultRowHeight(18);
    FiKo->horizontalHeader()->setStretchLastSection(true);
    right->addWidget(FiKo, 1);
    body->addLayout(right, 1);

    auto* commands = new QHBoxLayout;
    Dob = commandButton("Dob", QStringLiteral("Новый"), QColor(0x80, 0xFF, 0x80), QString::fromUtf8(texts.dob));
    Kopiy = commandButton("Kopiy", QStringLiteral("Копия"), QColor(0xC0, 0xC0, 0xFF), QString::fromUtf8(texts.kopiy));
    Sohran = commandButton("Sohran", QStringLiteral("Записать"), QColor(0xFF, 0x80, 0x80),
                          QStringLiteral("Сохранить Новую, Копию или Изменения"));
    DelFirm = commandButton("DelFirm", QStringLiteral("Удалить"), QColor(0xFF, 0xC0, 0x80), QString::fromUtf8(texts.delFirm));
    SortSotr = commandButton("SortSotr", QStringLiteral("Сортировка"), QColor(0xFF, 0xFF, 0x80),
                            QString::fromUtf8(texts.sortSotr));
    SotrPrint = new QToolButton;
    SotrPrint->setObjectName(QStringLiteral("SotrPrint"));
    SotrPrint->setText(QStringLiteral("В Excel"));
    SotrPrint->setToolTip(QStringLiteral("Печать списка в Excel"));
    Vstavit = commandButton("Vstavit", QStringLiteral("Вставить"), QColor(0x80, 0xC0, 0xFF), QString::fromUtf8(texts.vstavit));
    for (QWidget* w : std::initializer_list<QWidget*>{Dob, Kopiy, Sohran, DelFirm, SortSotr, SotrPrint})
        commands->addWidget(w);
    commands->addStretch(1);
    commands->addWidget(Vstavit);
    top->addLayout(commands);
    resize(1000, 500);
}

QString DirectoryWindow::cardText(const QString& control) const
{
    if (control == QLatin1String("KodF"))
        return KodF->text();
    QWidget* w = controls_.value(control);
    if (auto* box = qobject_cast<PickListCombo*>(w))
        return box->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    return {};
}

void DirectoryWindow::setCardText(const QString& control, const QString& text)
{
    // A blank field of the opener's card carries nothing: a matched entry shows its own text there.
    if (text.trimmed().isEmpty())
        openerTexts_.remove(control);
    else
        openerTexts_.insert(control);
    putText(control, text);
}

void DirectoryWindow::putText(const QString& control, const QString& text)
{
    QWidget* w = controls_.value(control);
    if (auto* box = qobject_cast<PickListCombo*>(w))
        box->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(text);
        edit->setCursorPosition(0);
    }
}

void DirectoryWindow::setCardColour(const QColor& colour)
{
    QPalette p = GroupBox12->palette();
    p.setColor(QPalette::Window, colour);
    GroupBox12->setPalette(p);
    GroupBox12->setAutoFillBackground(true);
}

void DirectoryWindow::placeBelow(int top, const QWidget* opener)
{
    placement::placeAcross(this, opener, top);
}

int DirectoryWindow::lookUp(const QString& typed) const
{
    // Only appends reach the file between two fills of the grid (the directories filled from the
    // cards), so the grid's rows are the file's first entries.
    return names_.lookUp(typed, gridEntries_);
}

QByteArray DirectoryWindow::record(int index) const
{
    QByteArray bytes(kind_.recordSize, '\0');
    file_.read(index, bytes.data());
    return bytes;
}

QStringList DirectoryWindow::entryRow(int index) const { return directory::gridRow(kind_, record(index), 0); }

QString DirectoryWindow::state() const { return SostKart->text().trimmed(); }

DirectoryCard DirectoryWindow::card() const
{
    DirectoryCard c;
    for (const DirectoryField& f : kind_.fields)
        c.insert(f.control, cardText(f.control));
    return c;
}

void DirectoryWindow::fillGrid()
{
    FiKo->refreshRecords();
    // The look-up while a name is typed goes by these rows: its index is made now, not at a key.
    gridEntries_ = names_.count();
    WseKor->setText(QString::number(gridEntries_));
}

void DirectoryWindow::setState(const QString& state) { SostKart->setText(state); }

void DirectoryWindow::bind(const DirectoryBinding& binding)
{
    bound_ = binding;
    KodF->setText(QString::number(binding.code));
    setState(kFound);
}

void DirectoryWindow::unbind(const QString& state)
{
    bound_.reset();
    setState(state);
}

void DirectoryWindow::Show(int index, const QByteArray& all)
{
    const DirectoryCard c = directory::cardAt(kind_, all, index);
    for (auto it = c.begin(); it != c.end(); ++it)
        putText(it.key(), it.value());
    KodF->setText(QString::number(directory::codeAt(kind_, all, index)));
}

void DirectoryWindow::showEntry(const DirectoryBinding& wanted)
{
    // The codes are in memory: an entry moved since the grid was filled is found without a read.
    const auto index = names_.locate(wanted.index, wanted.code);
    if (!index)
        return;
    const QByteArray stored = record(*index);
    bind({*index, wanted.code});
    Show(0, stored);
}

void DirectoryWindow::Clear()
{
    for (const DirectoryField& f : kind_.fields)
        putText(f.control, QString());
}

void DirectoryWindow::pushNames()
{
    // Every box shows one of the two shared lists, kept current edit by edit: handing them again
    // costs nothing.
    lists_.update();
    if (auto* own = qobject_cast<PickListCombo*>(controls_.value(kind_.nameControl)))
        own->showShared(&lists_.listFor(*own));
    for (PickListCombo* box : nameReceivers_)
        box->showShared(&lists_.listFor(*box));
}

void DirectoryWindow::FormCreate()
{
    // The grid reads its rows from the file as they come into view: it holds no texts.
    FiKo->showRecords(file_, [this](const char* bytes, int) {
            return directory::gridRow(kind_, QByteArray::fromRawData(bytes, kind_.recordSize), 0);
        })->setBlankWhenEmpty(true);
    fillGrid();
    KodF->setText(QStringLiteral("1"));
    unbind(kNew);
}

void DirectoryWindow::FormActivate()
{
    unbind(kNew);
    KodF->setText(QStringLiteral("1"));
    fillGrid();
    // The lists a save hands on are made or brought up to date here, not at the save.
    lists_.update();
    if (auto* own = qobject_cast<PickListCombo*>(controls_.value(kind_.nameControl)))
        own->setItems(names_.names());
    const int match =
        directory::matchOpener(kind_, file_, cardText(kind_.nameControl), cardText(kind_.secondControl));
    if (match >= 0) {
        const QByteArray stored = record(match);
        bind({match, directory::codeAt(kind_, stored, 0)});
        FiKo->markRow(match + 1);
        // The card is the entry found: what the opener did not fill is not left over from the
        // last entry shown, which a save would write over this one.
        const DirectoryCard card = directory::cardAt(kind_, stored, 0);
        for (auto it = card.begin(); it != card.end(); ++it)
            if (!openerTexts_.contains(it.key()))
                putText(it.key(), it.value());
    } else {
        // The card is a new entry that no row holds: no row stands highlighted as if it were it,
        // and what the opener did not fill is blank, not another person's left over from the last
        // entry shown (a save would make them the new entry's).
        FiKo->clearRow();
        for (const DirectoryField& f : kind_.fields)
            if (!openerTexts_.contains(f.control))
                putText(f.control, QString());
        if (gridEntries_ > 0)
            KodF->setText(QString::number(names_.nextCode()));
    }
    for (PickListCombo* box : listBoxes_)
        pickListBoxes().load(box);
    openerTexts_.clear();
}

void DirectoryWindow::FiKoMouseDown(int, int row)
{
    unbind(kNotListed);
    chooseRow(row);
}

void DirectoryWindow::FiKoSelectCell(int row)
{
    // A move by the person shows the entry of the row, as a press does, so the highlighted row is
    // the entry every command takes (the window's own marking of a row reports no move).
    if (bound_ && bound_->index == row - 1)
        return;
    unbind(kNotListed);
    chooseRow(row);
}

void DirectoryWindow::chooseRow(int row)
{
    if (row < 1 || row > gridEntries_)
        return;
    const QString code = FiKo->cells(0, row).trimmed();
    KodF->setText(code);
    bool ok = false;
    const int number = code.toInt(&ok);
    if (ok)
        showEntry({row - 1, number});
}

void DirectoryWindow::PoiskFioChange()
{
    const QString s = Poisk->text();
    putText(kind_.secondControl, QString());
    unbind(kNotListed);
    KodF->setText(QStringLiteral("-1"));
    const int r = directorylinks::search(names_.names(), gridEntries_, s);
    if (r < 0)
        return;
    FiKo->markRow(r + 1);
    showEntry({r, names_.codeAt(r)});
}

void DirectoryWindow::DobClick()
{
    unbind(kNew);
    Clear();
    KodF->setText(QString::number(names_.nextCode()));
}

void DirectoryWindow::KopiyClick()
{
    unbind(kCopy);
    KodF->setText(QString::number(names_.nextCode()));
    for (const QString& control : kind_.copyMarks)
        putText(control, QStringLiteral("????"));
}

void DirectoryWindow::SohranClick()
{
    const DirectoryCard c = card();
    DirectoryBinding saved;
    if (bound_) {
        const auto overwritten = directory::overwrite(kind_, file_, *bound_, c);
        if (!overwritten) {
            services().messages->warn(
                QStringLiteral("Записи, которую показывает карточка, в справочнике больше нет. Ничего не записано."),
                kNotDone, this);
            return;
        }
        saved = *overwritten;
    } else {
        // A new card, a copy, or a card bound to no entry: a new entry, never over another one.
        const double now = datevalue::fromDateTime(appclock::current().now());
        saved = directory::append(kind_, file_, c, now, names_.nextCode());
    }
    // The grid follows the file: the saved row alone is read again, an appended one joins it.
    gridEntries_ = std::max(gridEntries_, saved.index + 1);
    WseKor->setText(QString::number(names_.count()));
    FiKo->markRow(saved.index + 1);
    bind(saved);
    pushNames();
}

void DirectoryWindow::DelFirmClick()
{
    if (state() != kFound || !bound_) {
        services().messages->warn(QStringLiteral("Такую карточку удалить нельзя"), kNotDone, this);
        return;
    }
    if (UnitGlo::PolzDostup != QStringLiteral("Z")) {
        services().messages->warn(QStringLiteral("Это может сделать только главный администратор"), kNotDone, this);
        return;
    }
    const QString gone = QStringLiteral("Этой записи в справочнике больше нет.");
    // The question names the entry that goes: its code and its name as stored.
    const auto at = names_.locate(bound_->index, bound_->code);
    if (!at) {
        services().messages->warn(gone, kNotDone, this);
        return;
    }
    const QString name = names_.nameAt(*at).trimmed();
    if (!services().messages->ask(QStringLiteral("%1 № %2 «%3» ? Операция не обратима!!!")
                                      .arg(deleteQuestion_, QString::number(bound_->code), name),
                                  QStringLiteral("Операция не обратима!!!"), this))
        return;
    const auto removed = directory::remove(kind_, file_, scratch_, *bound_);
    if (!removed) {
        services().messages->warn(gone, kNotDone, this);
        return;
    }
    fillGrid();
    if (gridEntries_ == 0) {
        // The card keeps the deleted entry's texts; saving it makes a new entry.
        unbind(kNew);
        KodF->setText(QStringLiteral("1"));
        FiKo->markRow(1);
        return;
    }
    // The card then shows the entry that takes the deleted one's row.
    const int row = std::min(*removed + 1, gridEntries_);
    FiKo->markRow(row);
    showEntry({row - 1, names_.codeAt(row - 1)});
}

void DirectoryWindow::SortSotrClick()
{
    std::optional<int> shown;
    if (bound_)
        shown = names_.locate(bound_->index, bound_->code);
    const std::vector<int> newPosition = directory::sort(kind_, file_);
    fillGrid();
    // The card stays bound to its entry, now at its new place under its new code.
    if (shown) {
        const int at = newPosition[std::size_t(*shown)];
        bind({at, at + 1});
        FiKo->markRow(at + 1);
    } else if (bound_) {
        unbind(kNotListed);
    }
}

void DirectoryWindow::VstavitClick()
{
    using Kind = directorylinks::Assignment::Kind;
    const directorylinks::WriteBack* wb = directorylinks::writeBackFor(UnitGlo::OtkudaVyzov, employees_);
    QWidget* opener = wb ? openers_.value(wb->context) : nullptr;
    if (!opener)
        return;
    for (const directorylinks::Assignment& a : wb->assignments) {
        const QString text = cardText(a.source);
        QWidget* target = opener->findChild<QWidget*>(a.target);
        if (a.kind == Kind::CoExecutorRow) {
            auto* grid = qobject_cast<StringGrid*>(target);
            if (!grid)
                continue;
            // One blank row is the grid of a card without co-executors: it takes the first one.
            int row = grid->rowCount();
            if (grid->rowCount() == 2 && grid->cells(0, 1).trimmed().isEmpty())
                row = 1;
            else
                grid->setRowCount(row + 1);
            grid->setRowCells(row, {text, cardText(a.second)});
        } else if (auto* phone = qobject_cast<PhoneEdit*>(target); phone && a.kind == Kind::Phone) {
            phone->setDigits(directorylinks::phoneDigits(text));
        } else if (auto* box = qobject_cast<PickListCombo*>(target)) {
            box->setText(text);
        } else if (auto* edit = qobject_cast<QLineEdit*>(target)) {
            edit->setText(text);
        }
    }
    emit wroteBack(wb->context);
}

void DirectoryWindow::SotrPrintClick()
{
    const QString path = programfolder::resolve(QStringLiteral("L_Excel.txt"));
    textfile::writeLines(path, directory::exportLines(kind_, file_.readAll()));
    // A file the desktop cannot open has been reported by the launcher.
    services().spreadsheet->showTextFile(path);
}

void DirectoryWindow::QuickEditKeyPress(PickListCombo* box) { picklistquickedit::run(box, true, this); }
