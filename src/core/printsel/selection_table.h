#pragma once
// The tables of the print-selection window: the 18 columns over an incoming card file, the cell
// texts, and the order of the rows after a sort. A row stands for one record of its file by the
// record's index; every key is taken from the record's own values, never read back from a cell.

#include "core/records/anketa_rec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace selectiontable {

inline constexpr int ColumnCount = 18;
inline constexpr int NumberColumn = 4;    // "№ в журнале"
inline constexpr int WxodNomColumn = 5;   // "Вход.№ наш"

// The column titles, also the items of the export column list.
QStringList titles();
// The column widths of the tables.
std::array<int, ColumnCount> widths();

// The text of one cell: texts as stored (untrimmed), the control state's name, dates short.
QString cell(const AnketaRec& card, int column);
QStringList row(const AnketaRec& card);

enum class KeyKind { Text, Integer, Date };
KeyKind keyKind(int column);

// The sort key of a card in a column. Texts: the stored Windows-1251 bytes, compared byte by
// byte (capitals before small letters); the journal number as a number; dates by their day, the
// empty date before every real date.
struct SortKey {
    QByteArray text;
    double number = 0;
};
SortKey sortKey(const AnketaRec& card, int column);
bool keyLess(const SortKey& a, const SortKey& b, KeyKind kind);

// Whether card a (record index ia) comes before card b (ib) in the order sortRows gives.
bool sortsBefore(const AnketaRec& a, int ia, const AnketaRec& b, int ib, int column);

// Puts the rows (record indices) in the ascending order of the column; rows with equal keys
// follow their records' order in the file. recordAt(int index) gives the record.
template <class RecordAt>
void sortRows(std::vector<int>& rows, int column, RecordAt recordAt)
{
    const KeyKind kind = keyKind(column);
    struct Keyed {
        SortKey key;
        int index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    for (const int index : rows)
        keyed.push_back({sortKey(recordAt(index), column), index});
    std::sort(keyed.begin(), keyed.end(), [kind](const Keyed& a, const Keyed& b) {
        if (keyLess(a.key, b.key, kind))
            return true;
        if (keyLess(b.key, a.key, kind))
            return false;
        return a.index < b.index;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        rows[i] = keyed[i].index;
}

// The number search: the first position in `rows` whose card's our incoming number, trimmed and
// cut to as many characters as were typed (blanks included), equals the typed text trimmed.
// -1 when nothing is typed but blanks, or no row matches.
bool numberMatches(const AnketaRec& card, const QString& wanted, int typedLength);

template <class RecordAt>
int findNumber(const std::vector<int>& rows, const QString& typed, RecordAt recordAt)
{
    const QString wanted = typed.trimmed();
    if (wanted.isEmpty())
        return -1;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (numberMatches(recordAt(rows[i]), wanted, int(typed.size())))
            return int(i);
    return -1;
}

// The grid columns an export writes, in order: the checked ones side by side; sheet column j + 1
// holds grid column result[j].
std::vector<int> exportColumns(const std::array<bool, ColumnCount>& checked);

}  // namespace selectiontable
