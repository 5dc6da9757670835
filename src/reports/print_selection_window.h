#pragma once
// The print-selection window: the main, working and archive incoming card files as three tables
// of 18 columns on three pages. The table of the page shown is the active one: it is sorted,
// searched by our incoming number and exported. A row stands for its record by position. The
// summary shows the card of the current row of the page shown (a press, a keyboard move, a page
// switch, a filter); the card commands act on that card, taken again from its file by its key,
// never from a cell's text; the removals act on the current row of the table shown. The window prints
// the chosen card and the working file, fills and trims the working file, removes archive cards,
// remembers a card for the main window's paste, and opens the filter and the reminder.

#include "core/records/anketa_rec.h"
#include "core/storage/records.h"

#include <QDialog>

#include <array>
#include <optional>

class DatePicker;
class IncomingCardWindow;
class MaskedTimeEdit;
class PhoneEdit;
class QAction;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class RecordGridModel;
class StringGrid;
class TdxfColorButton;
class TFiltr;
template <class R>
class TypedFile;

class TPrintWibor : public QDialog {
    Q_OBJECT
public:
    explicit TPrintWibor(IncomingCardWindow& mainWindow, QWidget* parent = nullptr);

    // The windows opened from here, created after this one.
    void setFilterWindow(TFiltr* filtr) { filtr_ = filtr; }
    void setReminderWindow(QDialog* pervay) { pervay_ = pervay; }
    // The document templates window ("Шаблоны  ", N10); the command stays disabled until given.
    void setTemplatesWindow(QDialog* shabloniDok);

    // The working table from the working file; "Измените условия выбора" when it is empty.
    void RabShow();
    // After a selection: the working page to the front, its table and KRab from the working file.
    void showWorkingSelection();
    // The working file changed: KRab and the working table follow, without a message.
    void workingFileChanged();

private:
    enum Page { GlavPage = 0, RabPage = 1, ArhPage = 2 };
    // The card of a table's current row: its position in its file and the record as stored
    // there now.
    struct RowCard {
        int position;
        AnketaRec card;
    };
    // The card of the summary, the one the card commands act on: its table and its place in that
    // table's file when it was chosen.
    struct SummaryCard {
        Page page;
        ListedCard at;
    };
    struct Table {
        StringGrid* grid = nullptr;
        RecordGridModel* model = nullptr;
        TypedFile<AnketaRec>* file = nullptr;
        int sortColumn = -1;  // -1: file order
        QLineEdit* total = nullptr;
        QLineEdit* gurN = nullptr;
    };

    void buildWindow();
    void buildMenu(QMenuBar* bar);
    QWidget* buildGlav();
    QWidget* buildRab();
    QWidget* buildArh();
    QWidget* buildSide();
    QGroupBox* buildSummary();
    StringGrid* buildGrid(const char* name, Page page);
    void connectHandlers();

    Table& table(int page) { return tables_[std::size_t(page)]; }
    const Table& table(int page) const { return tables_[std::size_t(page)]; }
    Table& shownTable();
    // Follows the page shown: active table, commands that belong to it.
    void pageShown(int page);
    // The table takes its file again when it was changed underneath; its total follows.
    void refill(Page page);
    // The table back in file order.
    void unsort(Page page);
    void hideEvent(QHideEvent* event) override;
    void forgetMarks();

    void FormCreate();
    void FormActivate();
    // The card of the current row of a table; nothing when the table has no row.
    std::optional<RowCard> rowCard(Page page) const;
    void rowClicked(Page page, int col, int row);
    // The card of the current row of a table becomes the summary's.
    void choose(Page page);
    // The summary shows the card of the current row of the page shown; a page without cards
    // empties it and leaves no card chosen.
    void followShownRow();
    void clearSummary();
    void showSummary(const AnketaRec& card);
    void showReserve();
    void SortirClick();
    void WhNomChange(const QString& text);
    void GurnNomClick();
    void CwetDolgovClick();

    // Commands.
    // The summary's card as it now stands in its file, found by its key (the summary then shows
    // it so); nothing, after telling the person, when no card was chosen or it is gone.
    std::optional<AnketaRec> chosenOrSay();
    void sayNoneChosen();
    void printCard(void (*print)(const AnketaRec&));
    void N3Click();
    void PluswRabClick();
    void DelRabClick();
    void DelArhClick();
    // Removes the chosen card of the table shown from its file in one atomic replacement.
    void removeChosen(Page page);
    void ZapPosledClick();
    void RabZeroClick();
    void FilterClick();
    void N10Click();
    void N8Click();
    void N12Click();
    void ExcelTClick();

    IncomingCardWindow& main_;
    TFiltr* filtr_ = nullptr;
    QDialog* pervay_ = nullptr;
    QDialog* shabloniDok_ = nullptr;
    std::array<Table, 3> tables_;
    std::optional<SummaryCard> chosen_;
    int stolbSort_ = 0;  // StolbSort: the column of the last click, the next sort's column
    bool marksShown_ = false;
    bool quietPage_ = false;

    QTabWidget* Zakl;
    QWidget* Glav;
    QWidget* Rab;
    QWidget* Arh;
    StringGrid* Tabl;
    StringGrid* RabTab;
    StringGrid* ArhTab;
    QLineEdit* KGlav;
    QLineEdit* GNGlav;
    QLineEdit* KRab;
    QLineEdit* GNRab;
    QLineEdit* KArh;
    QLineEdit* GNArh;

    QGroupBox* SegSei;
    DatePicker* Segodny;
    MaskedTimeEdit* Sei4as;
    QLineEdit* WhNom;
    QPushButton* Sortir;
    QGroupBox* sUkazKart;
    QLineEdit* nUkazKart;
    QLineEdit* nIspNet;
    QLineEdit* NazwD;
    QPlainTextEdit* Fabul;
    DatePicker* KontrolDate;
    MaskedTimeEdit* KontrolWrem;
    QGroupBox* ZapOkno;
    QLineEdit* Zapas;
    QGroupBox* Marker;
    QGroupBox* nWagnOkno;
    QLineEdit* nWagnost;
    PhoneEdit* TelIspoln;
    PhoneEdit* TelKorr;
    QToolButton* BitBtn1;

    QPushButton* GurnNom;
    QPushButton* PokazIzRab;
    QPushButton* CwetDolgov;
    QToolButton* PluswRab;
    QGroupBox* PrintTemp;
    TdxfColorButton* Kwitki;
    TdxfColorButton* Kniga;
    TdxfColorButton* BitBtn2;
    TdxfColorButton* BitBtn3;
    TdxfColorButton* PaketPrint;
    QToolButton* DelRab;
    QToolButton* RabZero;
    QPushButton* ZapPosled;
    QLineEdit* NameZap;
    QPushButton* DelArh;
    QGroupBox* StEx;
    QListWidget* StolbExcel;
    QPushButton* ExcelT;
    QProgressBar* Gauge1;
    TdxfColorButton* dxfColorButton1;

    QAction* N5;
    QAction* N2;
    QAction* N6;
    QAction* N9;
    QAction* N10;
    QAction* N3;
    QAction* N8;
    QAction* N12;
};
