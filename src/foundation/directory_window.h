#pragma once
// The directory window, once for the employees (TSotrForm) and once for the correspondents
// (TRekvForm): the grid FiKo of every entry, one entry on a card, the commands new, copy, save,
// delete, sort, export, and Vstavit, which writes the card into the window that opened this one
// by the caller context UnitGlo::OtkudaVyzov. The logic lives in core/directories; this class
// reads and writes the controls.
//
// The card is bound to the entry it shows (index and code) whenever its state is "Найдена"; a
// save overwrites exactly that entry, a sort or a deletion moves the binding with it, and the
// other states append. The highlighted row of the grid is the entry shown: a keyboard move
// chooses its entry as a press does.

#include "core/directories/directory.h"
#include "core/directories/directory_names.h"
#include "foundation/directory_name_lists.h"

#include <QDialog>
#include <QHash>
#include <QSet>

#include <optional>
#include <vector>

class PickListCombo;
class QGroupBox;
class QLineEdit;
class StringGrid;
class TdxfColorButton;
class QToolButton;

class DirectoryWindow : public QDialog {
    Q_OBJECT
public:
    // A card control: a combo box showing a pick list (or the name list), or a plain edit.
    struct Control {
        enum Kind { Edit, Combo, SortedCombo };
        Control(const char* name, const char* label, Kind kind = Edit, const QString& list = {}, bool quickEdit = false)
            : name(name), label(label), kind(kind), list(list), quickEdit(quickEdit) {}
        const char* name;
        const char* label;
        Kind kind;
        QString list;    // pick list of a combo; empty for the name combo
        bool quickEdit;  // Enter edits its pick list
    };
    struct Texts {
        const char* caption;
        const char* searchName;  // PoiskFio / PoiskFIO
        const char* dob, *kopiy, *delFirm, *sortSotr, *vstavit;  // hints
        const char* deleteQuestion;  // the entry's code and name follow
    };

    DirectoryWindow(const DirectoryKind& kind, bool employees, RecordFile& file, RecordFile& scratch,
                    const std::vector<Control>& controls, const Texts& texts, QWidget* parent);

    // The opener that receives the card for a caller context (see directorylinks::writeBacks).
    void setOpener(const QString& context, QWidget* opener) { openers_.insert(context, opener); }
    // Combo boxes of other windows that get the name list after every save.
    void addNameListReceiver(PickListCombo* box) { nameReceivers_.push_back(box); }
    // The entries the grid was filled with at its creation or last showing, and those its saves
    // added: the file's first entries (only appends, from the cards, reach the file meanwhile).
    int gridEntries() const { return gridEntries_; }
    // The look-up while a name is typed in a card window: the first entry (from 0) of those the grid
    // holds whose name begins with the typed text (both trimmed, letter case counting); -1 for none.
    int lookUp(const QString& typed) const;
    // The grid row of an entry the look-up found, read from the directory file: the grid shows
    // rows read from the file as they come into view and holds no texts of its own.
    QStringList entryRow(int index) const;

    // The card's texts by control name; setting a text does not count as typing. What an opener
    // sets before showing the window stays when the activation matches an entry; the other
    // fields then show the entry's stored texts.
    QString cardText(const QString& control) const;
    void setCardText(const QString& control, const QString& text);
    void setCardColour(const QColor& colour);
    // Places the window with its top edge `top` pixels below the top of the screen, centred
    // across the window that opens it, kept on the screen.
    void placeBelow(int top, const QWidget* opener);
    QString state() const;

signals:
    // Vstavit wrote the card into the opener of this caller context.
    void wroteBack(const QString& context);

protected:
    void FormCreate();
    void FormActivate();
    void FiKoMouseDown(int col, int row);
    // The selected row moved by the person (keys, or a press on another row).
    void FiKoSelectCell(int row);
    void PoiskFioChange();
    void DobClick();
    void KopiyClick();
    void SohranClick();
    void DelFirmClick();
    void SortSotrClick();
    void VstavitClick();
    void SotrPrintClick();
    void QuickEditKeyPress(PickListCombo* box);
    void Show(int index, const QByteArray& all);
    void Clear();

private:
    void buildWindow(const std::vector<Control>& controls, const Texts& texts);
    // The grid takes the file as it is now; the look-ups go by its entries from here on.
    void fillGrid();
    // The stored record of an entry.
    QByteArray record(int index) const;
    // A card text put in by the window itself.
    void putText(const QString& control, const QString& text);
    void bind(const DirectoryBinding& binding);
    void unbind(const QString& state);
    // Binds the card to the entry and shows it, wherever the entry now stands; nothing when gone.
    void showEntry(const DirectoryBinding& wanted);
    void setState(const QString& state);
    // Shows and binds the entry of a data row; nothing outside the data rows.
    void chooseRow(int row);
    DirectoryCard card() const;
    void pushNames();

    const DirectoryKind& kind_;
    bool employees_;
    DirectoryNames& names_;
    DirectoryNameLists lists_;  // the name lists the boxes are handed after a save
    RecordFile& file_;
    RecordFile& scratch_;
    QString deleteQuestion_;
    std::optional<DirectoryBinding> bound_;  // set exactly in state "Найдена"
    int gridEntries_ = 0;
    QHash<QString, QWidget*> controls_;
    QHash<QString, QWidget*> openers_;
    std::vector<PickListCombo*> nameReceivers_;
    std::vector<PickListCombo*> listBoxes_;
    QSet<QString> openerTexts_;  // controls the opener filled with text since the last activation

    QGroupBox* GroupBox12;
    QLineEdit* KodF;
    QLineEdit* SostKart;
    QLineEdit* WseKor;
    QLineEdit* Poisk;
    StringGrid* FiKo;
    TdxfColorButton* Dob;
    TdxfColorButton* Kopiy;
    TdxfColorButton* Sohran;
    TdxfColorButton* DelFirm;
    TdxfColorButton* SortSotr;
    QToolButton* SotrPrint;
    TdxfColorButton* Vstavit;
};
