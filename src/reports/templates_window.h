#pragma once
// The templates window "Шаблоны печатных документов": the office's list of document templates
// ("REPORT\Shablon.dat"), each opened in the program that fits its kind, the list exported to the
// spreadsheet, and the help topic on templates. Created once at start, shown modally from the
// main incoming window, the outgoing card window and the print-selection window.

#include <QDialog>

#include <memory>

class FileList;
class QLineEdit;
class QPushButton;
class StringGrid;
class TdxfColorButton;

class TShabloniDok : public QDialog {
    Q_OBJECT
public:
    explicit TShabloniDok(QWidget* parent = nullptr);
    ~TShabloniDok() override;

    void FormActivate();
    void SpPrDokSelectCell(int row);
    void PlusClick();
    void SavesClick();
    void MinusClick();
    void dxfColorButton1Click();
    void PrintClick();
    void pRezKopClick();

private:
    StringGrid* SpPrDok;
    QLineEdit* ImaDok;
    QLineEdit* PutFil;
    QLineEdit* SodFil;
    TdxfColorButton* Plus;
    TdxfColorButton* Saves;
    TdxfColorButton* Minus;
    TdxfColorButton* dxfColorButton1;
    TdxfColorButton* pRezKop;
    QPushButton* Print;
    std::unique_ptr<FileList> list_;
};
