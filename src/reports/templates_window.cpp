/*
 * A dialog over the office's template list, stored in UnitGlo::FShablon. FormActivate parses the
 * stored entries and hands the rows to FileList, which works on the grid and the three edits.
 * Choosing a row copies it into the edits, and the save, remove and open commands act on what the
 * edits hold. Saving and removal change the stored file through doctemplates first and only then
 * update the grid through FileList. The grid can also be written to a text file and shown in the
 * spreadsheet.
 */
#include "reports/templates_window.h"

#include "core/documents/doc_templates.h"
#include "core/documents/stored_path.h"
#include "core/shared/unitglo_state.h"
#include "core/storage/program_folder.h"
#include "core/storage/text_file.h"
#include "platform/activation.h"
#include "platform/handler_guard.h"
#include "platform/services.h"
#include "reports/file_list.h"
#include "reports/report_printer_start.h"
#include "widgets/color_button.h"
#include "widgets/named.h"
#include "widgets/string_grid.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Width is the widest line of a possibly two-line caption plus 44 of padding, so "Указать\nфайл"
// is sized by "Указать" alone; the height is always 44.
TdxfColorButton* button(const char* name, const QString& caption, const QColor& colour, const QString& hint)
{
    auto* b = roundButton(name, caption, colour, hint);
    int width = 0;
    for (const QString& line : caption.split(QLatin1Char('\n')))
        width = std::max(width, b->fontMetrics().horizontalAdvance(line));
    b->setFixedSize(width + 44, 44);
    return b;
}

}  // namespace

TShabloniDok::TShabloniDok(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ShabloniDok"));
    setWindowTitle(QStringLiteral("Шаблоны печатных документов"));

    SpPrDok = named(new StringGrid, "SpPrDok");
    SpPrDok->setColCount(3);
    // Three columns: name, path and comment; the last one stretches with the window.
    SpPrDok->setColWidths({413, 297, 194});
    SpPrDok->horizontalHeader()->setStretchLastSection(true);

    auto* group = named(new QGroupBox(QStringLiteral("Характеристики шаблона (файла)  ")), "GroupBox1");
    ImaDok = named(new QLineEdit, "ImaDok");
    PutFil = named(new QLineEdit, "PutFil");
    SodFil = named(new QLineEdit, "SodFil");
    auto* edits = new QGridLayout(group);
    edits->addWidget(new QLabel(QStringLiteral(" Название шаблона")), 0, 0);
    edits->addWidget(ImaDok, 0, 1);
    edits->addWidget(new QLabel(QStringLiteral(" Путь к файлу шаблона  ")), 1, 0);
    edits->addWidget(PutFil, 1, 1);
    edits->addWidget(new QLabel(QStringLiteral(" Пояснение к шаблону ")), 2, 0);
    edits->addWidget(SodFil, 2, 1);

    Plus = button("Plus", QStringLiteral("Указать\nфайл"), QColor(0xC0, 0xFF, 0xC0), QStringLiteral("Путь к файлу шаблона"));
    Saves = button("Saves", QStringLiteral("Добавить\nИзменить"), QColor(0x80, 0xFF, 0x80),
                   QStringLiteral("Запомнить (строчку в списке)"));
    Minus = button("Minus", QStringLiteral("Удалить"), QColor(0xFF, 0xA0, 0xA0),
                   QStringLiteral("Удалить шаблон (строчку из списка)"));
    dxfColorButton1 = button("dxfColorButton1", QStringLiteral("Редактировать"), QColor(0x80, 0xC0, 0xFF),
                             QStringLiteral("Открыть шаблон"));
    pRezKop = button("pRezKop", QStringLiteral("Описание\nшаблонов"), QColor(0xFF, 0xFF, 0x80), QString());
    Print = named(new QPushButton(QStringLiteral("Печать таблицы")), "Print", QStringLiteral("через Excel"));
    auto* commands = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Plus, Saves, Minus, dxfColorButton1})
        commands->addWidget(w);
    commands->addStretch(1);
    commands->addWidget(Print);
    commands->addWidget(pRezKop);

    auto* top = new QVBoxLayout(this);
    top->addWidget(new QLabel(QStringLiteral(" Список шаблонов (файлов) ")));
    top->addWidget(SpPrDok, 1);
    top->addWidget(group);
    top->addLayout(commands);
    resize(960, 560);

    // FormCreate: the column titles.
    SpPrDok->setRowCells(0, {QStringLiteral("Название шаблона"), QStringLiteral("Имя файла - Путь к шаблону"),
                             QStringLiteral("Комментарий")});

    // FileList holds the grid and the edits by reference. list_ is a member, so it is destroyed
    // before the QDialog base deletes the child widgets it refers to.
    list_ = std::make_unique<FileList>(*SpPrDok, *ImaDok, *PutFil, *SodFil, *this);
    connectGuarded(new Activation(this), &Activation::activated, this, &TShabloniDok::FormActivate);
    // A press on a row and a keyboard move onto it both take its entry into the edits the commands use.
    connectGuarded(SpPrDok, &StringGrid::rowChosen, this, &TShabloniDok::SpPrDokSelectCell);
    connectGuarded(Plus, &TdxfColorButton::clicked, this, &TShabloniDok::PlusClick);
    connectGuarded(Saves, &TdxfColorButton::clicked, this, &TShabloniDok::SavesClick);
    connectGuarded(Minus, &TdxfColorButton::clicked, this, &TShabloniDok::MinusClick);
    connectGuarded(dxfColorButton1, &TdxfColorButton::clicked, this, &TShabloniDok::dxfColorButton1Click);
    connectGuarded(Print, &QPushButton::clicked, this, &TShabloniDok::PrintClick);
    connectGuarded(pRezKop, &TdxfColorButton::clicked, this, &TShabloniDok::pRezKopClick);
}

// Defined here, where FileList is a complete type, as std::unique_ptr's deleter requires.
TShabloniDok::~TShabloniDok() = default;

void TShabloniDok::FormActivate()
{
    std::vector<QStringList> rows;
    // Runs on each activation, so the list is reread from the stored file every time and replaces
    // the grid's rows.
    for (const auto& t : doctemplates::load(UnitGlo::FShablon.readAll()))
        rows.push_back({t.name, t.path, t.comment});
    list_->reset(std::move(rows));
}

void TShabloniDok::SpPrDokSelectCell(int row)
{
    list_->rowToEdits(row);
}

void TShabloniDok::PlusClick()
{
    // Name and comment are set to "Новый" before the dialog opens, so a new entry has them even
    // when no file is picked; a cancelled dialog leaves the old path in place.
    ImaDok->setText(QStringLiteral("Новый"));
    SodFil->setText(QStringLiteral("Новый"));
    const QString picked =
        services().fileDialogs->openFile(QStringLiteral("Укажите файл с шаблоном"),
                                         programfolder::resolve(QStringLiteral("REPORT")),
                                         QStringLiteral("Все файлы (*)"), this);
    if (!picked.isEmpty())
        PutFil->setText(picked);
}

void TShabloniDok::SavesClick()
{
    const QString p = list_->storablePath();
    // An empty result from storablePath stops the save before the stored file is touched.
    if (p.isEmpty())
        return;
    // store returns the entry's index in the list; the +1 turns it into a grid row, because row 0
    // holds the titles, so index 0 is shown at row 1.
    list_->showAt(doctemplates::store(UnitGlo::FShablon, {ImaDok->text(), p, SodFil->text()}) + 1, p);
}

void TShabloniDok::MinusClick()
{
    const QString path = PutFil->text();
    // Removal goes by the path as it stands in the edit, not by the selected row. A path that is
    // not in the list gives the warning and leaves the grid unchanged.
    if (!doctemplates::remove(UnitGlo::FShablon, path)) {
        services().messages->warn(QStringLiteral("Шаблона с путём \"%1\" в списке нет").arg(path.trimmed()),
                                  QStringLiteral("Ничего не удалено"), this);
        return;
    }
    list_->removeRowOfPath(path);
}

void TShabloniDok::dxfColorButton1Click()
{
    // No path names no template (resolved, it would name the program folder).
    if (PutFil->text().trimmed().isEmpty())
        return;
    // opening decides from the path whether the file goes to the report printer, with its
    // arguments and the "report" folder as working directory, or to the launcher's handler for the
    // file.
    const doctemplates::Opening how = doctemplates::opening(PutFil->text());
    if (how.reportPrinter)
        services().launcher->start(otchet::reportPrinterProgram(QCoreApplication::applicationDirPath()), how.arguments,
                                   programfolder::resolve(QStringLiteral("report")));
    else
        services().launcher->open(how.file);
}

void TShabloniDok::PrintClick()
{
    std::vector<QStringList> rows;
    // Every grid row is exported, the title row 0 included.
    for (int row = 0; row < SpPrDok->rowCount(); ++row)
        rows.push_back(SpPrDok->rowCells(row));
    // A fixed file in Temp, overwritten by each export.
    const QString path = programfolder::resolve(QStringLiteral("Temp\\Shabl.txt"));
    textfile::writeLines(path, doctemplates::exportLines(rows));
    services().spreadsheet->showTextFile(path);
}

void TShabloniDok::pRezKopClick()
{
    services().help->showTopic(QStringLiteral("Шаблоны_документов"));
}
