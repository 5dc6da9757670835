#pragma once
// The outgoing table window: the outgoing cards in 18 columns on three pages (the card file, the
// working file, the archive), the details of the card of a row, copying into and removing from
// the working file, the register and the full card print, showing a card in the outgoing card
// window, and the spreadsheet export of the visible table's chosen columns. Every row keeps the
// index and key of its record, so what a row's command acts on is that record. The highlighted
// row of the page shown is the card of the panel, whether reached by a press, the keys, an
// activation or a page switch; the panel's commands take that card.

#include "core/records/ishod_rec.h"
#include "core/storage/records.h"

#include <QDialog>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class CardWindow;
class DatePicker;
class MaskedTimeEdit;
class PhoneEdit;
class StringGrid;
class TdxfColorButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QTabWidget;
class QToolButton;
class RecordFile;
class RecordGridModel;

class TIshodTabl : public QDialog {
    Q_OBJECT
public:
    explicit TIshodTabl(CardWindow& ishod, QWidget* parent = nullptr);

    // The table the export takes: 0 the card file, 1 the working file, 2 the archive.
    int activeTable() const;

    void FormActivate();
    void TablMouseDown(int col, int row);
    void RabTabMouseDown(int col, int row);
    void ArhTabMouseDown(int col, int row);
    void GurnNomClick();
    void PluswRabClick();
    void DelRabClick();
    void RabZeroClick();
    void KnigaClick();
    void BitBtn1Click();
    void ExcelTClick();
    void N2Click();

private:
    // The record a row stands for: its index in the page's file and its key.
    struct RowRecord {
        int index;
        std::int32_t key;
    };
    struct Page {
        StringGrid* grid;
        RecordFile* file;
        RecordGridModel* model;
    };

    void buildControls();
    void connectHandlers();
    void FormCreate();
    // A page takes its file again; the number of records.
    int fillPage(Page& page);
    // The record of a data row of a page, read now; nothing outside the rows.
    std::optional<std::pair<RowRecord, IshodRec>> recordOfRow(Page& page, int row);
    void pageShown(int index);
    Page& shownPage();
    // The highlighted row of the page shown fills the panel; a page without cards empties it.
    void showHighlighted();
    void clearPanel();
    void RabShow();
    // After any change of the working file: its grid, KRab and, on the working page, the panel follow.
    void workingFileChanged();
    // The working row now current, as it stands now.
    void rememberWorkingRow();
    // The card of a row of a page, read from the page's file; it fills the detail panel and
    // becomes the card the panel's commands act on.
    void rowClicked(Page& page, int row, bool withSticker);
    void showPanel(const IshodRec& card);
    // The card of the panel as it now stands in its file, found by its key (the panel then shows
    // it so); nothing (after telling the person) when none was chosen or it is gone.
    std::optional<IshodRec> chosenCard();

    CardWindow& ishod_;
    Page glav_{}, rab_{}, arh_{};
    // The card of the detail panel: the file of its page and its place there when it was chosen.
    struct PanelCard {
        RecordFile* file;
        ListedCard at;
        bool withSticker;
    };
    std::optional<PanelCard> chosen_;
    // The working row selected, as it was when selected: DelRab removes it only if its record
    // is still there.
    std::optional<RowRecord> selectedWorking_;

    QTabWidget* Zakl;
    QWidget* Glav;
    QWidget* Rab;
    QWidget* Arh;
    StringGrid* Tabl;
    StringGrid* RabTab;
    StringGrid* ArhTab;
    QListWidget* StolbExcel;
    QLineEdit* KGlav;
    QLineEdit* KRab;
    QLineEdit* KArh;
    QLineEdit* GNGlav;
    DatePicker* Segodny;
    MaskedTimeEdit* Sei4as;
    QGroupBox* sUkazKart;
    QLineEdit* nUkazKart;
    QLineEdit* nIspNet;
    QLineEdit* NazwD;
    QPlainTextEdit* Fabul;
    DatePicker* KontrolDate;
    MaskedTimeEdit* KontrolWrem;
    QLineEdit* nWagnost;
    QGroupBox* Marker;
    PhoneEdit* TelIspoln;
    PhoneEdit* TelKor;
    TdxfColorButton* GurnNom;
    TdxfColorButton* PokazIzRab;
    QToolButton* PluswRab;
    QToolButton* DelRab;
    QToolButton* RabZero;
    TdxfColorButton* Kniga;
    TdxfColorButton* BitBtn1;
    TdxfColorButton* ExcelT;
    QProgressBar* Gauge1;
};
