/*
 * Keeps a directory file's names and codes in memory: one scan on first demand, then the file's
 * change reports through the listener registered in the constructor. build is the gate every
 * accessor passes. fileChanged either patches names_, codes_, the prefix index trimmed_ and the
 * handed list in place, or clears built_ so that the next accessor scans again. pushed_ and
 * pushedAt_ hold each distinct trimmed name with the position of its first entry. Every in-place
 * edit to them is logged in edits_ and raises pushedVersion_, so holders of a copy can replay the
 * edits instead of copying again.
 */
#include "core/directories/directory_names.h"

#include "core/directories/directory.h"

#include "core/shared/unitglo_state.h"
#include "core/storage/record_view.h"
#include "core/text/cp1251.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// More entries than this written at once are taken in one pass, rather than each on its own.
constexpr int kChangedOneByOne = 64;
// The edits of the handed list remembered for the holders of copies to follow.
constexpr std::size_t kEditsKept = 256;

// The code is the record's first four bytes, copied rather than cast, so the alignment of the
// record bytes does not matter.
std::int32_t codeOf(const char* record)
{
    std::int32_t code;
    std::memcpy(&code, record, sizeof code);
    return code;
}

}  // namespace

DirectoryNames::DirectoryNames(RecordFile& file, const DirectoryKind& kind)
    : file_(file), field_(kind.field(kind.nameControl)), followedCodes_(kind.recordSize, 0)
{
    // The second callback passes each batch of records a rewrite shows, together with built_, to
    // followedCodes_; fileChanged later takes a deletion's codes from it.
    listener_ = file_.listen([this](const RecordFile::Change& change) { fileChanged(change); },
                             [this](const char* records, int count) { followedCodes_.shown(records, count, built_); });
}

// The listeners capture `this`, so they must be removed before the object goes.
DirectoryNames::~DirectoryNames() { file_.unlisten(listener_); }

QString DirectoryNames::nameOf(const char* record) const
{
    // The length byte is capped at the field's capacity: a stored length of 200 in a text[40]
    // field decodes 40 bytes.
    const int length = std::min<int>(static_cast<unsigned char>(record[field_.offset]), field_.capacity);
    return cp1251::decode(record + field_.offset + 1, length);
}

const QStringList& DirectoryNames::names()
{
    build();
    if (!handedCurrent_) {
        // Not names_ itself: the boxes keep what they are given, and a save writing a name into
        // a list they share would copy 100,000 names first.
        handed_ = QStringList(names_.cbegin(), names_.cend());
        handedCurrent_ = true;
    }
    return handed_;
}

QString DirectoryNames::nameAt(int index)
{
    build();
    return names_.at(index);
}

const QStringList& DirectoryNames::pushed()
{
    build();
    return pushed_;
}

quint64 DirectoryNames::pushedVersion()
{
    build();
    return pushedVersion_;
}

void DirectoryNames::build()
{
    if (built_)
        return;
    names_.clear();
    codes_.clear();
    QStringList trimmed;
    if (file_.isOpen()) {
        RecordView view(file_);
        names_.reserve(view.count());
        trimmed.reserve(view.count());
        codes_.reserve(std::size_t(view.count()));
        // The callback returns true to go on to the end. A failed read throws here, before built_
        // is set, so the next call scans again.
        view.failOnReadError(view.scan([&](int, const char* record) {
            names_.append(nameOf(record));
            trimmed.append(names_.back().trimmed());
            codes_.push_back(codeOf(record));
            return true;
        }));
    }
    // The index is case-sensitive and holds trimmed names, while names_ keeps the names as stored.
    trimmed_ = PrefixIndex(trimmed, Qt::CaseSensitive);
    // An empty file gives 0, so nextCode yields 1.
    largest_ = codes_.empty() ? 0 : *std::max_element(codes_.begin(), codes_.end());
    makePushed();
    handedCurrent_ = false;
    built_ = true;
}

void DirectoryNames::makePushed()
{
    pushedAt_ = directory::pushedEntries(names_);
    pushed_.clear();
    pushed_.reserve(qsizetype(pushedAt_.size()));
    for (const int i : pushedAt_)
        pushed_.append(names_.at(i).trimmed());
    // A gap: holders of the list cannot follow it edit by edit.
    pushedVersion_ += 2;
    // Edits made before the remake do not apply to the new list. With 0 edits kept, a holder still
    // at the old version sees a distance of 2, which is more than 0, and gets nothing back.
    edits_.clear();
}

void DirectoryNames::logEdit(bool inserted, int at, const QString& name)
{
    if (edits_.size() >= kEditsKept)
        edits_.erase(edits_.begin(), edits_.begin() + kEditsKept / 2);
    edits_.push_back({inserted, at, name});
    ++pushedVersion_;
}

std::optional<std::vector<DirectoryNames::PushedEdit>> DirectoryNames::pushedEdits(quint64 since)
{
    build();
    // A `since` beyond the current version was never handed out. A distance larger than the log
    // means edits that are no longer known. Example: at version 10 with 3 edits kept, since 8
    // returns the last 2 edits and since 6 returns nothing.
    if (since > pushedVersion_ || pushedVersion_ - since > edits_.size())
        return std::nullopt;
    return std::vector<PushedEdit>(edits_.end() - std::ptrdiff_t(pushedVersion_ - since), edits_.end());
}

int DirectoryNames::lookUp(const QString& typed, int entries)
{
    const QString t = typed.trimmed();
    // An empty text is answered before build, so clearing the typed text never triggers a scan.
    if (t.isEmpty())
        return -1;
    build();
    return trimmed_.first(t, entries);
}

int DirectoryNames::count()
{
    build();
    return int(codes_.size());
}

std::int32_t DirectoryNames::nextCode()
{
    build();
    return largest_ + 1;
}

std::int32_t DirectoryNames::codeAt(int index)
{
    build();
    return codes_.at(std::size_t(index));
}

std::optional<int> DirectoryNames::locate(int index, std::int32_t code)
{
    build();
    // The remembered index is tried first, so the usual case costs one comparison; otherwise a
    // linear search finds the first entry with the code.
    if (index >= 0 && index < int(codes_.size()) && codes_[std::size_t(index)] == code)
        return index;
    const auto it = std::find(codes_.begin(), codes_.end(), code);
    return it == codes_.end() ? std::nullopt : std::optional(int(it - codes_.begin()));
}

void DirectoryNames::pushedRemove(int position)
{
    // pushedAt_ is sorted in file order. Callers only pass positions that are in it, so
    // lower_bound lands on that name's slot.
    const auto it = std::lower_bound(pushedAt_.begin(), pushedAt_.end(), position);
    // The edit is logged with its index in the handed list, before the list changes.
    logEdit(false, int(it - pushedAt_.begin()), pushed_.at(it - pushedAt_.begin()));
    pushed_.removeAt(it - pushedAt_.begin());
    pushedAt_.erase(it);
}

void DirectoryNames::pushedInsert(int position, const QString& name)
{
    const auto it = std::lower_bound(pushedAt_.begin(), pushedAt_.end(), position);
    logEdit(true, int(it - pushedAt_.begin()), name);
    pushed_.insert(it - pushedAt_.begin(), name);
    pushedAt_.insert(it, position);
}

void DirectoryNames::changeOne(int position, const QString& name, std::int32_t code)
{
    // A position equal to the count means a new entry appended at the end.
    const bool appended = position == names_.size();
    const QString now = name.trimmed();
    const QString was = appended ? QString() : names_.at(position).trimmed();
    if (appended) {
        names_.append(name);
        codes_.push_back(code);
    } else {
        names_[position] = name;
        const std::int32_t old = std::exchange(codes_[std::size_t(position)], code);
        // If the entry holding the largest code gets a smaller one, the largest is found again
        // over all codes; otherwise the max below is enough.
        if (old == largest_ && code < old) {
            largest_ = *std::max_element(codes_.begin(), codes_.end());
        }
    }
    largest_ = std::max(largest_, code);
    // An existing entry whose trimmed name is unchanged leaves the index and the handed list as
    // they are.
    if (!appended && was == now)
        return;
    // The handed list changes only where this entry was or becomes a name's first entry.
    const bool wasFirst = !was.isEmpty() && trimmed_.firstEqual(was) == position;
    // Read before the index takes the new name, so this is the first other entry with that name.
    const int nowFirst = now.isEmpty() ? -1 : trimmed_.firstEqual(now);
    trimmed_.set(position, {now});
    if (wasFirst) {
        pushedRemove(position);
        // The next entry with the old name becomes that name's first entry and takes its place in
        // the handed list.
        if (const int next = trimmed_.firstEqual(was); next >= 0)
            pushedInsert(next, was);
    }
    // Example: a name first at 7 is given to entry 3. Slot 7 is removed from the handed list and
    // the name is inserted at 3. If no entry had the name, it is only inserted.
    if (!now.isEmpty() && (nowFirst < 0 || nowFirst > position)) {
        if (nowFirst >= 0)
            pushedRemove(nowFirst);
        pushedInsert(position, now);
    }
}

void DirectoryNames::removeOne(int position, std::vector<std::int32_t> codes)
{
    // Its name leaves the handed list as an empty name would; the next entry of that name, if
    // any, takes its place there.
    changeOne(position, QString(), codes_[std::size_t(position)]);
    names_.removeAt(position);
    trimmed_.remove(position);
    // With the entry gone, every later entry moves up one place, so first-entry positions above it
    // drop by one.
    for (int& at : pushedAt_)
        if (at > position)
            --at;
    // The codes are taken as the rewrite wrote them, not by erasing one, and the largest is
    // recomputed from them.
    codes_ = std::move(codes);
    largest_ = codes_.empty() ? 0 : *std::max_element(codes_.begin(), codes_.end());
}

void DirectoryNames::fileChanged(const RecordFile::Change& change)
{
    std::vector<std::int32_t> codes;
    // followedCodes_ is asked on every change, before the built_ test.
    const bool followed = followedCodes_.take(change, codes);
    if (!built_)
        return;
    // Any change makes handed_ stale, so names() copies afresh when next asked.
    handedCurrent_ = false;
    // A followed rewrite that leaves one record fewer, starting inside the list, is a single
    // deletion. Example: 10 names, first 4, count 9 removes entry 4.
    if (followed && change.removed && change.first < names_.size() && change.count == names_.size() - 1) {
        removeOne(change.first, std::move(codes));
        return;
    }
    // A whole-file change, one without record bytes, or one that starts past the end cannot be
    // patched, so the names are built again on next demand.
    if (change.whole || !change.bytes || change.first > names_.size()) {
        built_ = false;
        return;
    }
    // The changed records lie back to back, record i at i times the record size.
    const auto record = [&](int i) { return change.bytes + qsizetype(i) * file_.recordSize(); };
    // Up to 64 records are applied one at a time, each patching the index and logging its own
    // edits. More are applied in one pass, and the handed list is remade.
    if (change.count <= kChangedOneByOne) {
        for (int i = 0; i < change.count; ++i)
            changeOne(change.first + i, nameOf(record(i)), codeOf(record(i)));
        return;
    }
    QStringList trimmed;
    trimmed.reserve(change.count);
    for (int i = 0; i < change.count; ++i) {
        const int position = change.first + i;
        const QString name = nameOf(record(i));
        if (position < names_.size()) {
            names_[position] = name;
            codes_[std::size_t(position)] = codeOf(record(i));
        } else {
            names_.append(name);
            codes_.push_back(codeOf(record(i)));
        }
        trimmed.append(name.trimmed());
    }
    trimmed_.set(change.first, trimmed);
    // codes_ cannot be empty here, since more than 64 records were just written into it.
    largest_ = *std::max_element(codes_.begin(), codes_.end());
    makePushed();
}

namespace directorynames {

DirectoryNames& employees()
{
    // Built on the first call with its file and kind; the listener is removed at program exit,
    // when the static is destroyed.
    static DirectoryNames names(UnitGlo::FSotrKod, directorykinds::employees());
    return names;
}

DirectoryNames& correspondents()
{
    static DirectoryNames names(UnitGlo::FFirmKod, directorykinds::correspondents());
    return names;
}

}  // namespace directorynames
