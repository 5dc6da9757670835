#pragma once
// Combo box of a pick list: an editable text with a list to choose from. Reloading the list keeps
// the text (the card's field); Enter neither adds the text to the list nor changes it; a sorted
// list stays in the order of the desktop's case-insensitive text comparison.

#include <QComboBox>

class PickListCombo : public QComboBox {
    Q_OBJECT
public:
    explicit PickListCombo(QWidget* parent = nullptr);

    bool isSorted() const { return sorted_; }
    void setSorted(bool sorted);

    // Replaces the list (sorting it when the box is sorted); the text stays as it was.
    void setItems(const QStringList& items);
    QStringList items() const;
    // Adds an entry: in its sorted place, or at the end of an unsorted list; the text stays.
    void addEntry(const QString& entry);

    QString text() const { return currentText(); }
    // Sets the text from the program, shown from its beginning; edited is not reported.
    void setText(const QString& text);

    // The order of a sorted list: case-insensitive, Latin letters before Cyrillic, each in its
    // alphabet's order ("ё" beside "е").
    static bool sortsBefore(const QString& a, const QString& b);

signals:
    // The person typed or chose a text; changes made by the program do not report.
    void edited(const QString& text);

private:
    void keepText(const QString& text, int cursor);

    bool sorted_ = false;
};
