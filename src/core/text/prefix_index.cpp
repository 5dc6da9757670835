/*
 * Keeps texts by position and finds the smallest position whose text begins with, or equals, a
 * given one. keys_ holds each text as it is compared (folded when case is ignored). sorted_ lists
 * the positions by key, ties broken by position. tree_ is a bottom-up segment tree over sorted_
 * that gives the smallest position in any stretch. Every change updates keys_ and sorted_
 * together, then rebuilds tree_ with makeTree.
 */
#include "core/text/prefix_index.h"

#include <algorithm>

namespace {

// More texts than this changed at once sort every position again, rather than moving each on its own.
constexpr int kMovedOneByOne = 64;

// Each letter folded on its own, surrogate pairs as one: what QString::compare does ignoring case.
QString folded(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        const char32_t f = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(f)) {
            out.append(QChar(QChar::highSurrogate(f)));
            out.append(QChar(QChar::lowSurrogate(f)));
        } else {
            out.append(QChar(char16_t(f)));
        }
    }
    return out;
}

}  // namespace

PrefixIndex::PrefixIndex(const QStringList& texts, Qt::CaseSensitivity cs) : cs_(cs)
{
    keys_.reserve(texts.size());
    for (const QString& t : texts)
        keys_.append(keyOf(t));
    sortAll();
    makeTree();
}

QString PrefixIndex::keyOf(const QString& text) const { return cs_ == Qt::CaseSensitive ? text : folded(text); }

bool PrefixIndex::before(int a, int b) const
{
    // Breaking ties by position makes every (key, position) pair unique, so lower_bound with a
    // position finds that position's own entry in sorted_.
    const int order = QString::compare(keys_.at(a), keys_.at(b));
    return order < 0 || (order == 0 && a < b);
}

void PrefixIndex::sortAll()
{
    sorted_.resize(std::size_t(keys_.size()));
    for (std::size_t i = 0; i < sorted_.size(); ++i)
        sorted_[i] = int(i);
    std::sort(sorted_.begin(), sorted_.end(), [this](int a, int b) { return before(a, b); });
}

void PrefixIndex::makeTree()
{
    const std::size_t n = sorted_.size();
    // Leaves sit at n to 2n-1, and each node i below n holds the smaller of nodes 2i and 2i+1;
    // node 0 is unused. An empty list gives an empty tree, for which smallestIn returns -1.
    tree_.resize(2 * n);
    std::copy(sorted_.begin(), sorted_.end(), tree_.begin() + std::ptrdiff_t(n));
    for (std::size_t i = n; i-- > 1;)
        tree_[i] = std::min(tree_[2 * i], tree_[2 * i + 1]);
}

int PrefixIndex::smallestIn(int from, int to) const
{
    int smallest = -1;
    const auto take = [&](int position) {
        if (smallest < 0 || position < smallest)
            smallest = position;
    };
    // Covers the half-open range [from, to) by climbing from the leaves: an odd bound takes its
    // node and steps inward, then both bounds halve. With n 4 and [1, 3), l 5 takes leaf 5, r 7
    // takes leaf 6, and then l 3 equals r 3, so the loop stops.
    for (std::size_t l = std::size_t(from) + sorted_.size(), r = std::size_t(to) + sorted_.size(); l < r; l /= 2, r /= 2) {
        if (l & 1)
            take(tree_[l++]);
        if (r & 1)
            take(tree_[--r]);
    }
    return smallest;
}

int PrefixIndex::first(const QString& prefix, int limit) const
{
    const QString key = keyOf(prefix);
    // The keys that begin with the prefix stand together, from the first key not below it.
    const auto from = std::partition_point(sorted_.begin(), sorted_.end(),
                                           [&](int p) { return keys_.at(p) < key; });
    // Among the keys not below the prefix, those that begin with it come first, so a second
    // partition point ends the stretch: keys "ab", "abc", "b" with prefix "ab" give the first two.
    const auto to = std::partition_point(from, sorted_.end(), [&](int p) { return keys_.at(p).startsWith(key); });
    const int found = smallestIn(int(from - sorted_.begin()), int(to - sorted_.begin()));
    // If the smallest match is at or past limit, then nothing below limit matches.
    return limit >= 0 && found >= limit ? -1 : found;
}

int PrefixIndex::firstEqual(const QString& text) const
{
    // Equal keys stand together in the order of their positions.
    const QString key = keyOf(text);
    const auto at = std::partition_point(sorted_.begin(), sorted_.end(), [&](int p) { return keys_.at(p) < key; });
    // When the first key not below the text is equal to it, it is the smallest position with that
    // key, because ties sort by position.
    return at != sorted_.end() && keys_.at(*at) == key ? *at : -1;
}

int PrefixIndex::firstEqual(const QString& text, const std::function<bool(int)>& accept) const
{
    const QString key = keyOf(text);
    for (auto at = std::partition_point(sorted_.begin(), sorted_.end(), [&](int p) { return keys_.at(p) < key; });
         at != sorted_.end() && keys_.at(*at) == key; ++at)
        if (accept(*at))
            return *at;
    return -1;
}

void PrefixIndex::remove(int position)
{
    // This lookup must run before keys_ changes, because before reads the key of each position it
    // compares.
    const auto at = std::lower_bound(sorted_.begin(), sorted_.end(), position, [this](int a, int b) { return before(a, b); });
    sorted_.erase(at);
    keys_.removeAt(position);
    for (int& p : sorted_)
        p -= p > position ? 1 : 0;
    makeTree();
}

void PrefixIndex::insert(int position, const QString& text)
{
    // Shifting before the new key enters keys_ keeps every entry of sorted_ pointing at its own
    // key while lower_bound compares.
    for (int& p : sorted_)
        p += p >= position ? 1 : 0;
    keys_.insert(position, keyOf(text));
    const auto at = std::lower_bound(sorted_.begin(), sorted_.end(), position, [this](int a, int b) { return before(a, b); });
    sorted_.insert(at, position);
    makeTree();
}

void PrefixIndex::set(int from, const QStringList& texts)
{
    // Counts the existing positions that are overwritten: with 10 texts, from 8 and 5 new texts, 2
    // are replaced and 3 appended.
    const int changed = std::clamp(int(keys_.size()) - from, 0, int(texts.size()));
    const bool oneByOne = changed <= kMovedOneByOne;
    const auto place = [this](int p) {
        return std::lower_bound(sorted_.begin(), sorted_.end(), p, [this](int a, int b) { return before(a, b); });
    };
    for (int i = 0; i < changed; ++i) {
        const int p = from + i;
        // Each entry leaves sorted_ while its old key is still in keys_ and returns under the new
        // key, so sorted_ stays ordered the whole time.
        if (oneByOne)
            sorted_.erase(place(p));
        keys_[p] = keyOf(texts.at(i));
        if (oneByOne)
            sorted_.insert(place(p), p);
    }
    if (!oneByOne)
        sortAll();
    // Added positions: sorted among themselves, then merged into the rest.
    const std::size_t kept = sorted_.size();
    for (int i = changed; i < texts.size(); ++i) {
        keys_.append(keyOf(texts.at(i)));
        sorted_.push_back(from + i);
    }
    const auto added = sorted_.begin() + std::ptrdiff_t(kept);
    const auto order = [this](int a, int b) { return before(a, b); };
    std::sort(added, sorted_.end(), order);
    // The appended positions are sorted on their own and then merged into the kept order in one
    // pass.
    std::inplace_merge(sorted_.begin(), added, sorted_.end(), order);
    makeTree();
}
