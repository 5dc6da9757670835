/*
 * Reads and edits a directory file's fixed-size records as raw bytes: the first four bytes of each
 * record hold its code, and every text is a length byte followed by its Windows-1251 bytes, found
 * through the DirectoryKind's field table. The in-memory helpers take the whole file as one
 * QByteArray, with record i at i × recordSize. The file-based locate and matchOpener scan through
 * a RecordView instead, so the file is never held whole. Every edit re-finds the bound entry
 * before writing: overwrite rewrites it in place, remove drops it and renumbers the rest through
 * rebuild::rewrite, and sort computes a permutation, numbers the records 1..n and replaces the
 * file.
 */
#include "core/directories/directory.h"

#include "core/storage/rebuild.h"
#include "core/storage/record_view.h"
#include "core/text/cp1251.h"

#include <QSet>

#include <algorithm>
#include <cstring>
#include <numeric>

namespace directory {
namespace {

// There is no bounds check, so callers keep index within 0..count-1. Widening to qsizetype before
// the multiplication keeps index × recordSize from overflowing int.
const char* recordAt(const DirectoryKind& kind, const QByteArray& all, int index)
{
    return all.constData() + qsizetype(index) * kind.recordSize;
}

QByteArray fieldBytes(const char* record, const DirectoryField& f)
{
    // The stored length is clamped to the capacity, so a length byte of 200 in a 40-byte field
    // reads only 40 bytes and never runs past the field.
    const int length = std::min<int>(static_cast<unsigned char>(record[f.offset]), f.capacity);
    return QByteArray(record + f.offset + 1, length);
}

void setField(char* record, const DirectoryField& f, const QString& text)
{
    // The text is cut to the capacity after encoding, so the length byte never exceeds the field.
    // Bytes past the new length keep whatever the record held before.
    const QByteArray encoded = cp1251::encode(text).left(f.capacity);
    std::memcpy(record + f.offset + 1, encoded.constData(), std::size_t(encoded.size()));
    record[f.offset] = char(encoded.size());
}

// memcpy is used because a record can start at any byte offset in the buffer. The code is taken in
// host byte order.
std::int32_t codeOf(const char* record)
{
    std::int32_t code;
    std::memcpy(&code, record, sizeof code);
    return code;
}

void setCode(char* record, std::int32_t code) { std::memcpy(record, &code, sizeof code); }

// Trim as the sort always did: characters up to the blank go at both ends.
QByteArray trimmedBytes(QByteArray bytes)
{
    // Every byte up to 0x20 counts as blank, control bytes included, so "\t Ivanov  " becomes
    // "Ivanov".
    qsizetype from = 0, to = bytes.size();
    while (from < to && static_cast<unsigned char>(bytes[from]) <= 0x20)
        ++from;
    while (to > from && static_cast<unsigned char>(bytes[to - 1]) <= 0x20)
        --to;
    return bytes.mid(from, to - from);
}

// Each code becomes its position plus one, so after a sort the first entry has code 1 and the n-th
// has code n.
void renumber(const DirectoryKind& kind, QByteArray& all)
{
    for (int i = 0; i < count(kind, all); ++i)
        setCode(all.data() + qsizetype(i) * kind.recordSize, i + 1);
}

}  // namespace

// This is integer division, so trailing bytes that don't make a whole record are not counted.
int count(const DirectoryKind& kind, const QByteArray& all) { return int(all.size() / kind.recordSize); }

std::int32_t codeAt(const DirectoryKind& kind, const QByteArray& all, int index)
{
    return codeOf(recordAt(kind, all, index));
}

QString textAt(const DirectoryKind& kind, const QByteArray& all, int index, const QString& control)
{
    // DirectoryKind::field throws AppError when the control is not one of the kind's fields.
    return cp1251::decode(fieldBytes(recordAt(kind, all, index), kind.field(control)));
}

DirectoryCard cardAt(const DirectoryKind& kind, const QByteArray& all, int index)
{
    // Only the kind's fields go into the card, keyed by control name. The code is not part of it.
    DirectoryCard card;
    for (const DirectoryField& f : kind.fields)
        card.insert(f.control, cp1251::decode(fieldBytes(recordAt(kind, all, index), f)));
    return card;
}

QStringList gridRow(const DirectoryKind& kind, const QByteArray& all, int index)
{
    return {QString::number(codeAt(kind, all, index)), textAt(kind, all, index, kind.nameControl),
            textAt(kind, all, index, kind.gridColumn2), textAt(kind, all, index, kind.gridColumn3)};
}

std::vector<QStringList> gridRows(const DirectoryKind& kind, const QByteArray& all)
{
    std::vector<QStringList> rows;
    rows.reserve(std::size_t(count(kind, all)));
    for (int i = 0; i < count(kind, all); ++i)
        rows.push_back(gridRow(kind, all, i));
    return rows;
}

QStringList names(const DirectoryKind& kind, const QByteArray& all)
{
    QStringList list;
    list.reserve(count(kind, all));
    for (int i = 0; i < count(kind, all); ++i)
        list.append(textAt(kind, all, i, kind.nameControl));
    return list;
}

// Names are compared exactly after trimming, so letter case counts. For ["A", " ", "A ", "B"] the
// result is [0, 3].
std::vector<int> pushedEntries(const QStringList& names)
{
    std::vector<int> entries;
    QSet<QString> seen;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString name = names.at(i).trimmed();
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.insert(name);
        entries.push_back(int(i));
    }
    return entries;
}

// This is built from pushedEntries, so the two lists line up index for index.
QStringList pushedNames(const QStringList& names)
{
    QStringList list;
    for (const int i : pushedEntries(names))
        list.append(names.at(i).trimmed());
    return list;
}

// The code comes from the largest code, not the count: codes 1, 2, 5 give 6. A directory whose
// codes are all zero or negative, or an empty one, gives 1.
std::int32_t nextCode(const DirectoryKind& kind, const QByteArray& all)
{
    std::int32_t largest = 0;
    for (int i = 0; i < count(kind, all); ++i)
        largest = std::max(largest, codeAt(kind, all, i));
    return largest + 1;
}

int indexOfCode(const DirectoryKind& kind, const QByteArray& all, std::int32_t code)
{
    for (int i = 0; i < count(kind, all); ++i)
        if (codeAt(kind, all, i) == code)
            return i;
    return -1;
}

int entryForCard(const DirectoryKind& kind, const QByteArray& all, std::int32_t code, const FoundEntry& found)
{
    const QString name = found.name.trimmed();
    const QString second = found.second.trimmed();
    const auto fits = [&](int i) {
        return textAt(kind, all, i, kind.nameControl).trimmed() == name &&
               textAt(kind, all, i, kind.secondControl).trimmed() == second;
    };
    // The remembered code is tried first, but its entry is accepted only if name and second key
    // still match. Otherwise the scan below returns the first entry that fits.
    const int byCode = indexOfCode(kind, all, code);
    if (byCode >= 0 && fits(byCode))
        return byCode;
    for (int i = 0; i < count(kind, all); ++i)
        if (fits(i))
            return i;
    return -1;
}

std::optional<int> locate(const DirectoryKind& kind, const QByteArray& all, const DirectoryBinding& binding)
{
    // The index is checked against the bounds before codeAt. A stale index past the end, as after
    // a deletion, therefore falls through to the scan instead of reading outside the buffer.
    if (binding.index >= 0 && binding.index < count(kind, all) && codeAt(kind, all, binding.index) == binding.code)
        return binding.index;
    const int found = indexOfCode(kind, all, binding.code);
    return found >= 0 ? std::optional(found) : std::nullopt;
}

std::optional<int> locate(const DirectoryKind& kind, const RecordFile& file, const DirectoryBinding& binding,
                          QByteArray* record)
{
    if (binding.index >= 0 && binding.index < file.count()) {
        QByteArray bound(kind.recordSize, '\0');
        file.read(binding.index, bound.data());
        if (codeAt(kind, bound, 0) == binding.code) {
            if (record)
                *record = bound;
            return binding.index;
        }
    }
    std::optional<int> found;
    RecordView view(file);
    // The callback returns false at the first record with the code, which ends the scan, so the
    // first such record wins. Returning true moves on to the next record.
    view.failOnReadError(view.scan([&](int i, const char* bytes) {
        if (codeOf(bytes) != binding.code)
            return true;
        found = i;
        if (record)
            *record = QByteArray(bytes, kind.recordSize);
        return false;
    }));
    return found;
}

namespace {

// Whether a record is the one an opener's trimmed name and second key name.
auto openerMatch(const DirectoryKind& kind, const QString& name, const QString& second)
{
    // The field lookups happen once here, not once per record. They are held by reference, so the
    // returned lambda must not outlive `kind`. The trimmed name and second key are held by value.
    return [&nameField = kind.field(kind.nameControl), &secondField = kind.field(kind.secondControl),
            n = name.trimmed(), s = second.trimmed()](const char* record) {
        return cp1251::decode(fieldBytes(record, nameField)).trimmed() == n &&
               cp1251::decode(fieldBytes(record, secondField)).trimmed() == s;
    };
}

}  // namespace

int matchOpener(const DirectoryKind& kind, const QByteArray& all, const QString& name, const QString& second)
{
    const auto matches = openerMatch(kind, name, second);
    int match = -1;
    // There is no early exit: each match replaces the last one, so matches at 2 and 7 give 7.
    for (int i = 0; i < count(kind, all); ++i)
        if (matches(recordAt(kind, all, i)))
            match = i;
    return match;
}

int matchOpener(const DirectoryKind& kind, const RecordFile& file, const QString& name, const QString& second)
{
    const auto matches = openerMatch(kind, name, second);
    int match = -1;
    RecordView view(file);
    view.failOnReadError(view.scan([&](int i, const char* record) {
        if (matches(record))
            match = i;
        // Always returning true makes the scan cover the whole file, so the last match wins.
        return true;
    }));
    return match;
}

QByteArray withCard(const DirectoryKind& kind, QByteArray base, const DirectoryCard& card)
{
    // resize pads a short or empty base with zeros and cuts a long one to a single record. A
    // control absent from the card writes an empty QString.
    base.resize(kind.recordSize, '\0');
    for (const DirectoryField& f : kind.fields)
        setField(base.data(), f, card.value(f.control));
    return base;
}

DirectoryBinding append(const DirectoryKind& kind, RecordFile& file, const DirectoryCard& card, double now,
                        std::int32_t code)
{
    // The record starts all zero, and the code and creation stamp are written over the card's
    // bytes. Saving at index count() appends the record.
    QByteArray record = withCard(kind, QByteArray(kind.recordSize, '\0'), card);
    setCode(record.data(), code);
    std::memcpy(record.data() + kind.daWrSozdOffset, &now, sizeof now);
    const int index = file.count();
    file.save(index, record.constData());
    return {index, code};
}

std::optional<DirectoryBinding> overwrite(const DirectoryKind& kind, RecordFile& file,
                                          const DirectoryBinding& binding, const DirectoryCard& card)
{
    QByteArray record;
    // locate fills `record` with the stored bytes, which become the base, so the code, stamp and
    // unused bytes survive. The binding returned can carry a new index when the entry had moved.
    const std::optional<int> index = locate(kind, file, binding, &record);
    if (!index)
        return std::nullopt;
    file.save(*index, withCard(kind, record, card).constData());
    return DirectoryBinding{*index, binding.code};
}

std::optional<int> remove(const DirectoryKind& kind, RecordFile& file, RecordFile& scratch,
                          const DirectoryBinding& binding)
{
    rebuild::checkKind(file, scratch, nullptr);
    const std::optional<int> index = locate(kind, file, binding);
    if (!index)
        return std::nullopt;
    // The old position is returned to the caller.
    const int gone = *index;
    // Only the records whose code changes pass through here: the others go over by the system's copy.
    rebuild::rewrite(
        file,
        [gone](int i, char* record) {
            if (i == gone)
                return rebuild::Edit::Drop;
            // Records before the gone one keep their index i and get code i+1. Records after it
            // move up one, so old index i gets code i. Removing index 1 from codes 1,2,3,4 leaves
            // codes 1,2,3.
            const std::int32_t code = i < gone ? i + 1 : i;
            if (codeOf(record) == code)
                return rebuild::Edit::Keep;
            setCode(record, code);
            return rebuild::Edit::Changed;
        },
        nullptr, nullptr, gone);
    // The directory scratch files are shown nowhere: one left full after the rename needs no word.
    (void)rebuild::settleScratch(file, scratch, rebuild::Scratch::Emptied);
    return gone;
}

std::vector<int> sortOrder(const DirectoryKind& kind, const QByteArray& all)
{
    const int n = count(kind, all);
    const DirectoryField& name = kind.field(kind.nameControl);
    const DirectoryField& second = kind.field(kind.sortSecondControl);
    std::vector<QByteArray> keys(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const char* r = recordAt(kind, all, i);
        // A name "Ivanov " with second key " Sales" gives the key "Ivanov Sales". The blank
        // between them keeps "Ab"+"c" apart from "A"+"bc".
        keys[std::size_t(i)] = trimmedBytes(fieldBytes(r, name)) + ' ' + trimmedBytes(fieldBytes(r, second));
    }
    // Ranks: equal keys equal ranks; QByteArray compares bytes unsigned.
    std::vector<int> byKey(static_cast<std::size_t>(n));
    std::iota(byKey.begin(), byKey.end(), 0);
    std::sort(byKey.begin(), byKey.end(), [&](int a, int b) { return keys[std::size_t(a)] < keys[std::size_t(b)]; });
    std::vector<int> rank(static_cast<std::size_t>(n));
    // The loop walks the keys in sorted order and raises the rank only when a key differs from the
    // one before it. Keys "B","A","B" get ranks 1,0,1.
    for (int k = 0, r = 0; k < n; ++k) {
        if (k > 0 && keys[std::size_t(byKey[std::size_t(k)])] != keys[std::size_t(byKey[std::size_t(k - 1)])])
            ++r;
        rank[std::size_t(byKey[std::size_t(k)])] = r;
    }

    // The selection sort in the file took, for j from the end down, the lowest position holding a
    // key strictly greater than every key before it and than entry j, and swapped it with j. A
    // tree of (rank, lowest position) maxima gives the same swaps in n log n.
    int size = 1;
    // The leaf count is the next power of two that is at least n, and at least 1: n = 5 gives 8.
    // Unused leaves keep rank -1, so they never beat a real rank.
    while (size < std::max(n, 1))
        size *= 2;
    std::vector<std::pair<int, int>> tree(static_cast<std::size_t>(2 * size), {-1, 0});  // (rank, -position)
    // std::max on pairs picks the higher rank. On equal ranks it picks the larger -position, which
    // is the lowest position, matching the old sort's tie rule.
    auto better = [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return std::max(a, b); };
    // Setting one leaf recomputes each of its ancestors up to the root, in O(log n).
    auto setLeaf = [&](int pos, int r) {
        std::size_t at = std::size_t(size + pos);
        tree[at] = {r, -pos};
        for (at /= 2; at >= 1; at /= 2)
            tree[at] = better(tree[2 * at], tree[2 * at + 1]);
    };
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // rankAt follows each rank as its entry is swapped, so it always holds the rank at each
    // current position.
    std::vector<int> rankAt = rank;
    for (int i = 0; i < n; ++i)
        tree[std::size_t(size + i)] = {rankAt[std::size_t(i)], -i};
    for (int at = size - 1; at >= 1; --at)
        tree[std::size_t(at)] = better(tree[std::size_t(2 * at)], tree[std::size_t(2 * at + 1)]);
    for (int j = n - 1; j >= 0; --j) {
        // Positions above j are already out of the tree, so the root is the maximum of 0..j.
        const auto [topRank, negPos] = tree[1];
        const int m = -negPos;
        // A swap happens only when the maximum is strictly higher than j's rank. For ranks
        // [1,0,1], j=2 keeps its entry, j=1 swaps with 0, and the result is order [1,0,2].
        if (topRank > rankAt[std::size_t(j)]) {
            std::swap(order[std::size_t(j)], order[std::size_t(m)]);
            std::swap(rankAt[std::size_t(j)], rankAt[std::size_t(m)]);
            // Position m now holds j's old rank, so its leaf is updated before j's leaf leaves the
            // tree.
            setLeaf(m, rankAt[std::size_t(m)]);
        }
        // Setting j's leaf to -1 makes the root the maximum of 0..j-1 for the next step.
        setLeaf(j, -1);
    }
    return order;
}

std::vector<int> sort(const DirectoryKind& kind, RecordFile& file)
{
    const QByteArray all = file.readAll();
    const std::vector<int> order = sortOrder(kind, all);
    QByteArray sorted;
    sorted.reserve(all.size());
    for (const int old : order)
        sorted.append(recordAt(kind, all, old), kind.recordSize);
    renumber(kind, sorted);
    file.replaceAll(sorted);
    std::vector<int> newPosition(order.size());
    // newPosition inverts order: order [2,0,1] gives newPosition [1,2,0].
    for (std::size_t p = 0; p < order.size(); ++p)
        newPosition[std::size_t(order[p])] = int(p);
    return newPosition;
}

QStringList exportLines(const DirectoryKind& kind, const QByteArray& all)
{
    QStringList lines{kind.exportHeader};
    for (int i = 0; i < count(kind, all); ++i) {
        QString line = QString::number(codeAt(kind, all, i)) + QLatin1Char(';');
        for (const QString& control : kind.exportControls)
            line += textAt(kind, all, i, control) + QLatin1Char(';');
        // The cut to 250 counts characters after decoding, and the heading line is not cut. Field
        // texts are used untrimmed, so stored trailing blanks appear before each ";".
        lines.append(line.left(250));
    }
    return lines;
}

}  // namespace directory
