#include "core/directories/directory_names.h"

#include "core/shared/unitglo_state.h"
#include "core/storage/record_view.h"
#include "core/text/cp1251.h"

#include <algorithm>

namespace {

// More entries than this written at once sort the keys again when next asked, rather than
// moving each key on its own.
constexpr int kMovedOneByOne = 64;

}  // namespace

DirectoryNames::DirectoryNames(RecordFile& file, const DirectoryKind& kind)
    : file_(file), field_(kind.field(kind.nameControl))
{
    listener_ = file_.listen([this](const RecordFile::Change& change) { fileChanged(change); });
}

DirectoryNames::~DirectoryNames() { file_.unlisten(listener_); }

QString DirectoryNames::nameOf(const char* record) const
{
    const int length = std::min<int>(static_cast<unsigned char>(record[field_.offset]), field_.capacity);
    return cp1251::decode(record + field_.offset + 1, length);
}

const QStringList& DirectoryNames::names()
{
    build();
    return names_;
}

void DirectoryNames::build()
{
    if (built_)
        return;
    names_.clear();
    keys_.clear();
    if (file_.isOpen()) {
        RecordView view(file_);
        names_.reserve(view.count());
        keys_.reserve(view.count());
        view.scan([this](int, const char* record) {
            names_.append(nameOf(record));
            keys_.append(names_.back().trimmed());
            return true;
        });
    }
    built_ = true;
    sortedCurrent_ = false;
}

void DirectoryNames::sortKeys()
{
    if (sortedCurrent_)
        return;
    sorted_.resize(std::size_t(keys_.size()));
    for (std::size_t i = 0; i < sorted_.size(); ++i)
        sorted_[i] = int(i);
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [this](int a, int b) { return keys_.at(a) < keys_.at(b); });
    sortedCurrent_ = true;
}

int DirectoryNames::lookUp(const QString& typed, int entries)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return -1;
    build();
    sortKeys();
    const int limit = entries < 0 ? int(keys_.size()) : std::min(entries, int(keys_.size()));
    // The keys that begin with the text stand together from the first key not below it; of
    // them the entry that comes first in the file is the one found.
    auto it = std::lower_bound(sorted_.begin(), sorted_.end(), t,
                               [this](int p, const QString& text) { return keys_.at(p) < text; });
    int found = -1;
    for (; it != sorted_.end() && keys_.at(*it).startsWith(t); ++it)
        if (*it < limit && (found < 0 || *it < found))
            found = *it;
    return found;
}

void DirectoryNames::unsort(int position)
{
    const auto it = std::lower_bound(sorted_.begin(), sorted_.end(), position, [this](int p, int wanted) {
        return keys_.at(p) < keys_.at(wanted) || (keys_.at(p) == keys_.at(wanted) && p < wanted);
    });
    if (it != sorted_.end() && *it == position)
        sorted_.erase(it);
    else
        sortedCurrent_ = false;
}

void DirectoryNames::resort(int position)
{
    const auto it = std::lower_bound(sorted_.begin(), sorted_.end(), position, [this](int p, int wanted) {
        return keys_.at(p) < keys_.at(wanted) || (keys_.at(p) == keys_.at(wanted) && p < wanted);
    });
    sorted_.insert(it, position);
}

void DirectoryNames::fileChanged(const RecordFile::Change& change)
{
    if (!built_)
        return;
    if (change.whole || !change.bytes || change.first > names_.size()) {
        built_ = false;
        return;
    }
    const bool oneByOne = sortedCurrent_ && change.count <= kMovedOneByOne;
    sortedCurrent_ = oneByOne;
    for (int i = 0; i < change.count; ++i) {
        const int position = change.first + i;
        const QString name = nameOf(change.bytes + qsizetype(i) * file_.recordSize());
        if (position < names_.size()) {
            if (sortedCurrent_)
                unsort(position);
            names_[position] = name;
            keys_[position] = name.trimmed();
        } else {
            names_.append(name);
            keys_.append(name.trimmed());
        }
        if (sortedCurrent_)
            resort(position);
    }
}

namespace directorynames {

DirectoryNames& employees()
{
    static DirectoryNames names(UnitGlo::FSotrKod, directorykinds::employees());
    return names;
}

DirectoryNames& correspondents()
{
    static DirectoryNames names(UnitGlo::FFirmKod, directorykinds::correspondents());
    return names;
}

}  // namespace directorynames
