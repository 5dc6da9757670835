/*
 * A dialog showing one card's title, key and contents, the files attached to it in a three-column
 * grid with three edits for the chosen entry, and two buttons for the card's letters. fill takes
 * the card; each activation of the window reloads the grid from UnitGlo::SpisFilIndex for the key
 * shown in Klu4DK. Commands change the attachment records first and then the grid through
 * FileList. The letter buttons read "Есть" or "Нет" by whether the letter file exists under the
 * program folder, and make, open or delete it through the services.
 */
#include "reports/attachments_window.h"

#include "core/documents/attachments.h"
#include "core/documents/stored_path.h"
#include "core/shared/unitglo_state.h"
#include "core/shared/unitglo_text.h"
#include "core/storage/program_folder.h"
#include "platform/activation.h"
#include "platform/handler_guard.h"
#include "platform/services.h"
#include "reports/file_list.h"
#include "widgets/color_button.h"
#include "widgets/named.h"
#include "widgets/string_grid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// A round colour button as wide as its caption plus 40 pixels and 34 high, so each command keeps
// the width its caption needs.
TdxfColorButton* button(const char* name, const QString& caption, const QColor& colour, const QString& hint)
{
    auto* b = roundButton(name, caption, colour, hint);
    b->setFixedSize(b->fontMetrics().horizontalAdvance(caption) + 40, 34);
    return b;
}

}  // namespace

TDokKart::TDokKart(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DokKart"));
    setWindowTitle(QStringLiteral("Файлы, прикреплённые к карточке"));

    OkKart = named(new QGroupBox, "OkKart");
    NazWhDok = named(new QLineEdit, "NazWhDok");
    NazWhDok->setReadOnly(true);
    Klu4DK = named(new QLineEdit, "Klu4DK", QStringLiteral("Уникальный номер анкеты"));
    Klu4DK->setReadOnly(true);
    // Wide enough for eleven digits plus the frame of the edit.
    Klu4DK->setFixedWidth(Klu4DK->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) + 12);
    Fabula = named(new QPlainTextEdit, "Fabula");
    Fabula->setReadOnly(true);
    // Room for three lines of text plus the frame; fill puts in at most 200 characters.
    Fabula->setFixedHeight(Fabula->fontMetrics().lineSpacing() * 3 + 12);
    auto* card = new QGridLayout(OkKart);
    card->addWidget(new QLabel(QStringLiteral("Название")), 0, 0);
    card->addWidget(NazWhDok, 0, 1);
    card->addWidget(new QLabel(QStringLiteral("Ключ")), 0, 2);
    card->addWidget(Klu4DK, 0, 3);
    card->addWidget(new QLabel(QStringLiteral("Содержание")), 1, 0);
    card->addWidget(Fabula, 1, 1, 1, 3);

    auto* letterGroup = named(new QGroupBox(QStringLiteral("Документ  Ответ  ")), "GroupBox2");
    WordEst = named(new QPushButton(QStringLiteral("Нет")), "WordEst", QStringLiteral("файл в формате Word"));
    Otvet = named(new QPushButton(QStringLiteral("Нет")), "Otvet", QStringLiteral("на нашем бланке"));
    auto* letterRow = new QHBoxLayout(letterGroup);
    letterRow->addWidget(WordEst);
    letterRow->addWidget(Otvet);

    // Row 0 of the grid holds the column titles set below; entries lie in the rows under it.
    SpPrDok = named(new StringGrid, "SpPrDok");
    SpPrDok->setColCount(3);
    SpPrDok->setColWidths({220, 380, 300});
    SpPrDok->horizontalHeader()->setStretchLastSection(true);

    ImaDok = named(new QLineEdit, "ImaDok");
    PutFil = named(new QLineEdit, "PutFil");
    SodFil = named(new QLineEdit, "SodFil");
    auto* edits = new QGridLayout;
    edits->addWidget(new QLabel(QStringLiteral("Название файла")), 0, 0);
    edits->addWidget(ImaDok, 0, 1);
    edits->addWidget(new QLabel(QStringLiteral("Имя файла - Путь")), 1, 0);
    edits->addWidget(PutFil, 1, 1);
    edits->addWidget(new QLabel(QStringLiteral("Содержание файла")), 2, 0);
    edits->addWidget(SodFil, 2, 1);

    Plus = button("Plus", QStringLiteral("Указать"), QColor(0xC0, 0xFF, 0xC0), QStringLiteral("файл для привязки к Карточке"));
    Saves = button("Saves", QStringLiteral("Добавить"), QColor(0x80, 0xFF, 0x80),
                   QStringLiteral("Запомнить связь (строчку в списке)"));
    Redak = button("Redak", QStringLiteral("Путь"), QColor(0xFF, 0xFF, 0x80), QStringLiteral("Изменить путь"));
    dxfColorButton1 = button("dxfColorButton1", QStringLiteral("Открыть"), QColor(0x80, 0xC0, 0xFF),
                             QStringLiteral("Открыть документ"));
    Minus = button("Minus", QStringLiteral("Удалить"), QColor(0xFF, 0xA0, 0xA0),
                   QStringLiteral("Удалить связь (строчку из списка)"));
    auto* commands = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(Plus), static_cast<QWidget*>(Saves), static_cast<QWidget*>(Redak),
                       static_cast<QWidget*>(dxfColorButton1), static_cast<QWidget*>(Minus)})
        commands->addWidget(w);
    commands->addStretch(1);
    commands->addWidget(letterGroup);

    auto* top = new QVBoxLayout(this);
    top->addWidget(OkKart);
    top->addWidget(SpPrDok, 1);
    top->addLayout(edits);
    top->addLayout(commands);
    resize(980, 560);

    // FormCreate: the grid's titles.
    SpPrDok->setRowCells(0, {QStringLiteral("Название файла"), QStringLiteral("Имя файла - Путь"),
                             QStringLiteral("Содержание файла")});

    // FileList works on the grid and the three edits; the commands below go through it to show
    // entries and move them into the edits.
    list_ = std::make_unique<FileList>(*SpPrDok, *ImaDok, *PutFil, *SodFil, *this);
    // FormActivate runs on each activated signal, so letter captions and attachments are re-read
    // whenever the person returns to the window.
    connectGuarded(new Activation(this), &Activation::activated, this, &TDokKart::FormActivate);
    // A press on a row and a keyboard move onto it both take its entry into the edits the commands use.
    connectGuarded(SpPrDok, &StringGrid::rowChosen, this, &TDokKart::SpPrDokSelectCell);
    connectGuarded(Plus, &TdxfColorButton::clicked, this, &TDokKart::PlusClick);
    connectGuarded(Saves, &TdxfColorButton::clicked, this, &TDokKart::SavesClick);
    connectGuarded(Redak, &TdxfColorButton::clicked, this, &TDokKart::RedakClick);
    connectGuarded(dxfColorButton1, &TdxfColorButton::clicked, this, &TDokKart::dxfColorButton1Click);
    connectGuarded(Minus, &TdxfColorButton::clicked, this, &TDokKart::MinusClick);
    connectGuarded(WordEst, &QPushButton::clicked, this, &TDokKart::WordEstClick);
    connectGuarded(Otvet, &QPushButton::clicked, this, &TDokKart::OtvetClick);
}

TDokKart::~TDokKart() = default;

void TDokKart::fill(const Card& card)
{
    OkKart->setTitle(card.okKart);
    NazWhDok->setText(card.title);
    Klu4DK->setText(card.key);
    // Only the first 200 characters of the contents are shown.
    Fabula->setPlainText(card.contents.left(200));
    // Kept for the letter buttons: with an empty source a missing letter is not made, and
    // letterClick only refreshes the caption.
    letterSource_ = card.letterSource;
}

std::int32_t TDokKart::key() const
{
    // The key is read back from the edit, so every command works on the card that fill put there
    // last.
    return UnitGlo::CeloeIzTeksta(Klu4DK->text());
}

void TDokKart::showLetterCaptions()
{
    // For each of the two kinds, the file named from the kind and this key is looked up under the
    // program folder.
    for (auto [kind, b] : {std::pair{letters::Kind::WordEst, WordEst}, {letters::Kind::Otvet, Otvet}})
        b->setText(QFileInfo::exists(programfolder::resolve(letters::documentName(kind, Klu4DK->text())))
                       ? QStringLiteral("Есть")
                       : QStringLiteral("Нет"));
}

void TDokKart::FormActivate()
{
    showLetterCaptions();
    std::vector<QStringList> rows;
    // The rows come from UnitGlo::SpisFilIndex for this card's key, one row per record, and reset
    // replaces the list with them.
    for (const auto& link : attachments::ofCard(UnitGlo::SpisFilIndex, key()))
        rows.push_back({link.title, link.path, link.description});
    list_->reset(std::move(rows));
}

void TDokKart::SpPrDokSelectCell(int row)
{
    list_->rowToEdits(row);
}

QString TDokKart::chooseFile()
{
    // Always starts in the home folder; an empty result means the person cancelled.
    return services().fileDialogs->openFile(QStringLiteral("Укажите прикрепляемый документ"), QDir::homePath(),
                                            QStringLiteral("Все файлы (*)"), this);
}

void TDokKart::PlusClick()
{
    // The title and contents edits are prefilled from the card at once, even if the file dialog is
    // then cancelled; only the path waits for a choice.
    ImaDok->setText(QStringLiteral("Новый ") + NazWhDok->text());
    SodFil->setText(QStringLiteral("Новый ") + Fabula->toPlainText());
    const QString picked = chooseFile();
    if (!picked.isEmpty())
        PutFil->setText(picked);
}

void TDokKart::SavesClick()
{
    const QString p = list_->storablePath();
    // An empty storable path stops here with nothing stored.
    if (p.isEmpty())
        return;
    const std::int32_t k = key();
    // Duplicates are judged by path only: the same path cannot be attached twice to one card,
    // whatever its title.
    if (attachments::listed(attachments::ofCard(UnitGlo::SpisFilIndex, k), p)) {
        services().messages->warn(QStringLiteral("Файл с таким именем уже прикреплен. "
                                                 "Запоминать не буду, пока не исправите"),
                                  QStringLiteral("Файл с таким именем уже прикреплен!"), this);
        return;
    }
    // The record first: a failed write leaves the list as it was.
    attachments::add(UnitGlo::SpisFilIndex, k, {ImaDok->text(), p, SodFil->text()});
    list_->showAt(0, p);
}

void TDokKart::RedakClick()
{
    const QString old = PutFil->text();
    // Only a path already attached to this card can be changed; a blank path or one typed into the
    // edit is refused.
    if (old.trimmed().isEmpty() || !attachments::listed(attachments::ofCard(UnitGlo::SpisFilIndex, key()), old)) {
        services().messages->warn(QStringLiteral("Выберите в списке файл, путь к которому надо изменить"),
                                  QStringLiteral("Ничего не изменено"), this);
        return;
    }
    const QString picked = chooseFile();
    if (picked.isEmpty())
        return;
    // A non-empty refusal is the reason the chosen path cannot be stored, shown as it comes.
    if (const QString refusal = storedpath::refusal(picked); !refusal.isEmpty()) {
        services().messages->warn(refusal, QStringLiteral("Ничего не изменено"), this);
        return;
    }
    // The record is changed before the grid and the edit, so the grid shows the change only once
    // it is recorded.
    attachments::repoint(UnitGlo::SpisFilIndex, key(), old, picked);
    // rowOfPath gives 0 when the old path is not in the grid; row 0 is the title row, so 0 can
    // stand for none. Column 1 is the path column.
    if (const int row = list_->rowOfPath(old))
        SpPrDok->setCells(1, row, picked);
    PutFil->setText(picked);
}

void TDokKart::dxfColorButton1Click()
{
    // No path names no file (resolved, it would name the program folder).
    if (!PutFil->text().trimmed().isEmpty())
        services().launcher->open(programfolder::resolve(PutFil->text()));
}

void TDokKart::MinusClick()
{
    const QString path = PutFil->text();
    // remove gives how many records had this path; the grid drops one row of that path for each,
    // so two records remove two rows and none leaves the grid as it was.
    const int freed = attachments::remove(UnitGlo::SpisFilIndex, key(), path);
    for (int i = 0; i < freed; ++i)
        list_->removeRowOfPath(path);
}

void TDokKart::WordEstClick()
{
    letterClick(letters::Kind::WordEst, WordEst);
}

void TDokKart::OtvetClick()
{
    letterClick(letters::Kind::Otvet, Otvet);
}

void TDokKart::letterClick(letters::Kind kind, QPushButton* b)
{
    // The letter's file name comes from its kind and the key text, resolved under the program
    // folder.
    const QString document = programfolder::resolve(letters::documentName(kind, Klu4DK->text()));
    // The caption follows the letter's real existence, whatever happens below.
    const auto caption = qScopeGuard([b, document] {
        b->setText(QFileInfo::exists(document) ? QStringLiteral("Есть") : QStringLiteral("Нет"));
    });
    // No letter yet: the click makes one from the kind's template with the placeholder values the
    // card's source gives. An IoError from make leaves this function, and the guard still sets the
    // caption.
    if (!QFileInfo::exists(document)) {
        if (letterSource_)
            // Made, filled and written in one step: a failure leaves no letter behind.
            services().letterMaker->make(programfolder::resolve(letters::templateName(kind)), document,
                                         letters::placeholders(kind, letterSource_()));
        return;
    }
    // With a letter present the person chooses: 1 opens it for editing, 2 deletes it, and 3 or
    // closing without a choice (0) does nothing.
    switch (services().choice->VyborIzTreh(QStringLiteral("Редактировать"), QStringLiteral("Удалить"),
                                           QStringLiteral("Ничего не делать"), letters::choiceCaption(kind))) {
    case 1:
        services().launcher->open(document);
        break;
    case 2:
        // A failed removal leaves the file in place, so the guard keeps the caption at "Есть".
        if (!QFile::remove(document))
            services().messages->warn(QStringLiteral("Не удалось удалить документ \"%1\"").arg(document),
                                      QStringLiteral("Документ не удалён"), this);
        break;
    default:
        break;
    }
}
