#pragma once
// The attachments window "Файлы, прикреплённые к карточке": the files attached to one incoming
// or outgoing card ("Baza\SpisFil.dat"), and the card's two letters made from the word-processor
// templates. Created once at start; the card windows fill it and show it modally.

#include "core/documents/letters.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>

class FileList;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class StringGrid;
class TdxfColorButton;

class TDokKart : public QDialog {
    Q_OBJECT
public:
    explicit TDokKart(QWidget* parent = nullptr);
    ~TDokKart() override;

    // What the opening card window puts in before showing the window: the register's caption of
    // the group OkKart, the card's title, key and contents, and where its letters take their
    // values from.
    struct Card {
        QString okKart;
        QString title;
        QString key;
        QString contents;
        std::function<letters::Source()> letterSource;
    };
    void fill(const Card& card);

    // The captions the card windows give OkKart.
    static QString incomingCaption() { return QStringLiteral(" Входящего документв Карточка "); }
    static QString outgoingCaption() { return QStringLiteral(" Исходящего документв Карточка "); }

    void FormActivate();
    void SpPrDokSelectCell(int row);
    void PlusClick();
    void SavesClick();
    void RedakClick();
    void dxfColorButton1Click();
    void MinusClick();
    void WordEstClick();
    void OtvetClick();

private:
    std::int32_t key() const;
    // The letter buttons say whether the card's letters exist.
    void showLetterCaptions();
    void letterClick(letters::Kind kind, QPushButton* button);
    QString chooseFile();

    std::function<letters::Source()> letterSource_;
    std::unique_ptr<FileList> list_;

    QGroupBox* OkKart;
    QLineEdit* NazWhDok;
    QLineEdit* Klu4DK;
    QPlainTextEdit* Fabula;
    StringGrid* SpPrDok;
    QLineEdit* ImaDok;
    QLineEdit* PutFil;
    QLineEdit* SodFil;
    TdxfColorButton* Plus;
    TdxfColorButton* Saves;
    TdxfColorButton* Redak;
    TdxfColorButton* dxfColorButton1;
    TdxfColorButton* Minus;
    QPushButton* WordEst;
    QPushButton* Otvet;
};
