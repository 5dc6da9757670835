#pragma once
// Texts kept in their own order (a list's entries, a directory's names) and the first of them that
// begins with a given text, found in time that does not grow with the number of texts nor with
// how many of them begin with it: the positions sorted by text, and over that order a tree of the
// smallest position of every stretch. Letter case counts or, when ignored, the texts are compared
// with their letters folded one by one, as Qt's case-insensitive comparison does.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class PrefixIndex {
public:
    explicit PrefixIndex(Qt::CaseSensitivity cs = Qt::CaseSensitive) : cs_(cs) {}
    PrefixIndex(const QStringList& texts, Qt::CaseSensitivity cs);

    int size() const { return int(keys_.size()); }
    // The smallest position, below `limit` (every position when negative), whose text begins with
    // `prefix`; -1 for none. An empty prefix finds the first position.
    int first(const QString& prefix, int limit = -1) const;
    // The smallest position whose text is `text` (as the index compares them); -1 for none.
    int firstEqual(const QString& text) const;
    // The same among the positions `accept` takes (a case-insensitive index asked for a text as
    // written: the texts equal but for letter case stand together).
    int firstEqual(const QString& text, const std::function<bool(int position)>& accept) const;

    // Positions from `from` (at most size()) on take these texts; the ones past the end are added.
    void set(int from, const QStringList& texts);
    // The text at `position` goes; the positions after it move one down.
    void remove(int position);
    // A text comes in at `position` (at most size()); the positions from there on move one up.
    void insert(int position, const QString& text);

private:
    QString keyOf(const QString& text) const;
    bool before(int a, int b) const;
    int smallestIn(int from, int to) const;
    void sortAll();
    void makeTree();

    Qt::CaseSensitivity cs_;
    QStringList keys_;          // by position
    std::vector<int> sorted_;   // positions by (key, position)
    std::vector<int> tree_;     // smallest positions: leaves sorted_ from size(), parents above
};
