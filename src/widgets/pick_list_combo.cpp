#include "widgets/pick_list_combo.h"

#include "widgets/completing_edit.h"
#include "widgets/shared_name_list.h"

#include <QCollator>
#include <QCompleter>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringListModel>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

const QCollator& sortCollator()
{
    static const QCollator collator = [] {
        // The common collation order: Latin before Cyrillic, "ё" beside "е".
        QCollator c(QLocale(QLocale::English, QLocale::UnitedStates));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

// The list in the order of sortsBefore, equal entries in their order. A directory's names go to
// several sorted boxes at once (and again at every showing of the directory): the last few lists
// sorted are remembered by identity, so the same list is sorted once.
QStringList sortedList(const QStringList& items)
{
    static std::array<std::pair<QStringList, QStringList>, 4> sorted;
    static std::size_t next = 0;
    for (const auto& [given, result] : sorted)
        if (!given.isEmpty() && (items.isSharedWith(given) || items.isSharedWith(result)))
            return result;
    // A sort key each, compared bytewise, costs far less than the collator's comparison of every pair.
    std::vector<std::pair<QCollatorSortKey, qsizetype>> keys;
    keys.reserve(std::size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i)
        keys.emplace_back(sortCollator().sortKey(items.at(i)), i);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    QStringList list;
    list.reserve(items.size());
    for (const auto& key : keys)
        list.append(items.at(key.second));
    sorted[next] = {items, list};
    next = (next + 1) % sorted.size();
    return list;
}

}  // namespace

// The entries of a list and their index for the inline completion.
struct PickListCombo::Completions {
    QStringList entries;
    PrefixIndex index;
};

std::shared_ptr<const PickListCombo::Completions> PickListCombo::completionsOf(const QStringList& items)
{
    // Each is kept while a box holds it; it holds its list, so a list found by identity is that list.
    static std::vector<std::weak_ptr<const Completions>> made;
    std::erase_if(made, [](const auto& kept) { return kept.expired(); });
    for (const auto& kept : made)
        if (auto completions = kept.lock(); completions && completions->entries.isSharedWith(items))
            return completions;
    auto completions = std::make_shared<const Completions>(Completions{items, PrefixIndex(items, Qt::CaseInsensitive)});
    made.push_back(completions);
    return completions;
}

PickListCombo::PickListCombo(QWidget* parent) : QComboBox(parent)
{
    // A list of plain texts: a box takes another box's list without copying its entries.
    setModel(new QStringListModel(this));
    setLineEdit(new CompletingEdit([this](const QString& text) { return completionOf(text); }, this));
    // The box's own completer would go through every entry at every key; it is kept, over no
    // entries, because it makes Enter take an entry that the text names in another letter case.
    completer()->setModel(new QStringListModel(completer()));
    setInsertPolicy(QComboBox::NoInsert);
    // With duplicates allowed, Enter does no look-up of its own: it neither makes an entry
    // current nor reports a choice.
    setDuplicatesEnabled(true);
    connect(lineEdit(), &QLineEdit::textEdited, this, &PickListCombo::edited);
    connect(this, &QComboBox::textActivated, this, &PickListCombo::edited);
}

void PickListCombo::setSorted(bool sorted)
{
    if (sorted_ == sorted)
        return;
    sorted_ = sorted;
    if (sorted_)
        setItems(items());
}

void PickListCombo::setItems(const QStringList& items)
{
    const EditState kept = editState();
    const QSignalBlocker blocker(this);
    if (shared_)
        useOwnModel(sorted_ ? sortedList(items) : items);
    else
        static_cast<QStringListModel*>(model())->setStringList(sorted_ ? sortedList(items) : items);
    keepText(kept);
    indexEntries();
}

void PickListCombo::useOwnModel(const QStringList& entries)
{
    if (shared_) {
        std::erase(shared_->boxes_, this);
        shared_ = nullptr;
    }
    setModel(new QStringListModel(entries, this));
    idleOwn_.reset();
    // setModel gives the box's completer the entries too: it keeps none (see the constructor).
    completer()->setModel(new QStringListModel(completer()));
}

void PickListCombo::showShared(SharedNameList* list)
{
    if (shared_ == list)
        return;
    const EditState kept = editState();
    const QSignalBlocker blocker(this);
    if (shared_) {
        std::erase(shared_->boxes_, this);
    } else if (QAbstractItemModel* own = model(); own->parent() == this) {
        // Freeing 100,000 entries here would cost the save that hands the list more than the
        // rest of it; a model the box does not own is not deleted by setModel.
        own->setParent(nullptr);
        idleOwn_.reset(own);
    }
    setModel(list);
    completer()->setModel(new QStringListModel(completer()));
    shared_ = list;
    list->boxes_.push_back(this);
    // The index of the box's own list is kept: that list comes back at the next activation, and
    // freeing 100,000 keys would cost a save more than all the rest.
    keepText(kept);
}

void PickListCombo::leaveShared()
{
    const EditState kept = editState();
    const QSignalBlocker blocker(this);
    useOwnModel(items());
    keepText(kept);
}

void PickListCombo::holdText() { held_ = editState(); }

void PickListCombo::restoreText()
{
    if (!held_)
        return;
    const EditState now = editState();
    // Rows put in or taken out beside the current one leave the text alone: no search for it.
    if (now.text != held_->text || now.cursor != held_->cursor || now.selectionStart != held_->selectionStart ||
        now.selected != held_->selected) {
        const QSignalBlocker blocker(this);
        keepText(*held_);
    }
    held_.reset();
}

PickListCombo::~PickListCombo()
{
    if (shared_)
        std::erase(shared_->boxes_, this);
}

QStringList PickListCombo::items() const
{
    return shared_ ? shared_->entries() : static_cast<const QStringListModel*>(model())->stringList();
}

void PickListCombo::addEntry(const QString& entry)
{
    int at = count();
    if (sorted_) {
        const QStringList list = items();
        at = static_cast<int>(std::upper_bound(list.begin(), list.end(), entry, &PickListCombo::sortsBefore) -
                              list.begin());
    }
    const EditState kept = editState();
    const QSignalBlocker blocker(this);
    if (shared_)
        useOwnModel(items());
    insertItem(at, entry);
    keepText(kept);
    indexEntries();
}

void PickListCombo::setText(const QString& text)
{
    setEditText(text);
    // Shown from its beginning: a long text would show its end, cut mid-word.
    lineEdit()->setCursorPosition(0);
}

PickListCombo::EditState PickListCombo::editState() const
{
    const QLineEdit* edit = lineEdit();
    return {edit->text(), edit->cursorPosition(), edit->selectionStart(), int(edit->selectedText().size())};
}

void PickListCombo::keepText(const EditState& kept)
{
    // Filling an empty box makes its first entry current and puts it into the text; the text is
    // shown from where it was (putting it back alone would show its end).
    setCurrentIndex(indexOf(kept.text));
    setEditText(kept.text);
    QLineEdit* edit = lineEdit();
    if (kept.selected == 0) {
        edit->setCursorPosition(kept.cursor);
        return;
    }
    // A list given while the person types (a window's activation reloads its lists) keeps the
    // completed rest selected: unselected, the next keys would go in before it and the rest
    // would follow them twice ("Морозов В.П.В.П.").
    if (kept.cursor == kept.selectionStart)
        edit->setSelection(kept.selectionStart + kept.selected, -kept.selected);
    else
        edit->setSelection(kept.selectionStart, kept.selected);
}

int PickListCombo::indexOf(const QString& text) const
{
    if (!shared_)
        return int(items().indexOf(text));
    // A directory's 100,000 names are searched through their index, not one by one at every save
    // that hands them.
    const QStringList& entries = shared_->entries();
    return shared_->index().firstEqual(text, [&](int at) { return entries.at(at) == text; });
}

void PickListCombo::indexEntries()
{
    // Entries given, added, or changed through the box make another list.
    const QStringList entries = items();
    if (!completions_ || !entries.isSharedWith(completions_->entries))
        completions_ = completionsOf(entries);
}

QString PickListCombo::completionOf(const QString& text)
{
    if (shared_) {
        const int found = shared_->index().first(text);
        return found < 0 ? QString() : shared_->entries().at(found);
    }
    indexEntries();
    const int found = completions_->index.first(text);
    return found < 0 ? QString() : completions_->entries.at(found);
}

bool PickListCombo::sortsBefore(const QString& a, const QString& b) { return sortCollator().compare(a, b) < 0; }

QStringList PickListCombo::sortedEntries(const QStringList& items) { return sortedList(items); }
