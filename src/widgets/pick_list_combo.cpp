#include "widgets/pick_list_combo.h"

#include <QCollator>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

PickListCombo::PickListCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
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
    QStringList list = items;
    if (sorted_)
        std::stable_sort(list.begin(), list.end(), &PickListCombo::sortsBefore);
    const QString kept = currentText();
    const int cursor = lineEdit()->cursorPosition();
    const QSignalBlocker blocker(this);
    clear();
    addItems(list);
    keepText(kept, cursor);
}

QStringList PickListCombo::items() const
{
    QStringList list;
    list.reserve(count());
    for (int i = 0; i < count(); ++i)
        list.append(itemText(i));
    return list;
}

void PickListCombo::addEntry(const QString& entry)
{
    int at = count();
    if (sorted_) {
        const QStringList list = items();
        at = static_cast<int>(std::upper_bound(list.begin(), list.end(), entry, &PickListCombo::sortsBefore) -
                              list.begin());
    }
    const QString kept = currentText();
    const int cursor = lineEdit()->cursorPosition();
    const QSignalBlocker blocker(this);
    insertItem(at, entry);
    keepText(kept, cursor);
}

void PickListCombo::setText(const QString& text)
{
    setEditText(text);
    // Shown from its beginning: a long text would show its end, cut mid-word.
    lineEdit()->setCursorPosition(0);
}

void PickListCombo::keepText(const QString& text, int cursor)
{
    // Filling an empty box makes its first entry current and puts it into the text; the text is
    // shown from where it was (putting it back alone would show its end).
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    setEditText(text);
    lineEdit()->setCursorPosition(cursor);
}

bool PickListCombo::sortsBefore(const QString& a, const QString& b)
{
    static const QCollator collator = [] {
        // The common collation order: Latin before Cyrillic, "ё" beside "е".
        QCollator c(QLocale(QLocale::English, QLocale::UnitedStates));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a, b) < 0;
}
