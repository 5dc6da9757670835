#pragma once
// Combo box of a pick list: an editable text with a list to choose from. Reloading the list keeps
// the text (the card's field); Enter neither adds the text to the list nor changes it; a sorted
// list stays in the order of the desktop's case-insensitive text comparison. A character typed
// completes the text inline with the first entry, in list order, that begins with it (letter case
// ignored), the added part selected; the entries are indexed for that when the list is given.

#include "core/text/prefix_index.h"

#include <QComboBox>

#include <memory>
#include <optional>

class SharedNameList;

class PickListCombo : public QComboBox {
    Q_OBJECT
public:
    explicit PickListCombo(QWidget* parent = nullptr);
    ~PickListCombo() override;

    bool isSorted() const { return sorted_; }
    void setSorted(bool sorted);

    // Replaces the list (sorting it when the box is sorted); the text stays as it was.
    void setItems(const QStringList& items);
    QStringList items() const;
    // Shows a list kept by its owner (a directory's names), shared with other boxes and edited in
    // place, until the box is given another list or an entry is added to it. The text stays.
    void showShared(SharedNameList* list);
    bool showsShared(const SharedNameList* list) const { return shared_ == list; }
    // Adds an entry: in its sorted place, or at the end of an unsorted list; the text stays.
    void addEntry(const QString& entry);

    QString text() const { return currentText(); }
    // Sets the text from the program, shown from its beginning; edited is not reported.
    void setText(const QString& text);

    // The order of a sorted list: case-insensitive, Latin letters before Cyrillic, each in its
    // alphabet's order ("ё" beside "е").
    static bool sortsBefore(const QString& a, const QString& b);
    // A list in that order, as a sorted box shows it (entries that sort equal in their order).
    static QStringList sortedEntries(const QStringList& items);

signals:
    // The person typed or chose a text; changes made by the program do not report.
    void edited(const QString& text);

private:
    // The text as the person left it: the cursor and the selection too.
    struct EditState {
        QString text;
        int cursor;
        int selectionStart;  // -1 for none
        int selected;        // selected characters
    };
    EditState editState() const;
    void keepText(const EditState& kept);
    // The first entry that is the text, letter case counting; -1 for none.
    int indexOf(const QString& text) const;
    // Indexes the entries for the inline completion unless the index is that of the list as it is.
    void indexEntries();
    // The entry, in list order, that a typed text completes to; empty for none.
    QString completionOf(const QString& text);

    struct Completions;
    // The completions of a list: a directory's names, given to several boxes, are indexed once.
    static std::shared_ptr<const Completions> completionsOf(const QStringList& items);

    friend class SharedNameList;
    // Shows its own list again, these entries.
    void useOwnModel(const QStringList& entries);
    // The shared list goes away: the box keeps a copy of its entries.
    void leaveShared();
    void holdText();
    void restoreText();

    bool sorted_ = false;
    SharedNameList* shared_ = nullptr;
    std::optional<EditState> held_;
    std::shared_ptr<const Completions> completions_;
    // The box's own list while it shows a shared one: freed when it takes a list of its own again
    // (an activation), not in the save that hands it the shared one.
    std::unique_ptr<QAbstractItemModel> idleOwn_;
};
