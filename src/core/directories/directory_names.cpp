#include "core/directories/directory_names.h"

#include "core/shared/unitglo_state.h"
#include "core/storage/record_view.h"
#include "core/text/cp1251.h"

#include <algorithm>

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
    QStringList trimmed;
    if (file_.isOpen()) {
        RecordView view(file_);
        names_.reserve(view.count());
        trimmed.reserve(view.count());
        view.scan([&](int, const char* record) {
            names_.append(nameOf(record));
            trimmed.append(names_.back().trimmed());
            return true;
        });
    }
    trimmed_ = PrefixIndex(trimmed, Qt::CaseSensitive);
    built_ = true;
}

int DirectoryNames::lookUp(const QString& typed, int entries)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return -1;
    build();
    return trimmed_.first(t, entries);
}

void DirectoryNames::fileChanged(const RecordFile::Change& change)
{
    if (!built_)
        return;
    if (change.whole || !change.bytes || change.first > names_.size()) {
        built_ = false;
        return;
    }
    QStringList trimmed;
    trimmed.reserve(change.count);
    for (int i = 0; i < change.count; ++i) {
        const int position = change.first + i;
        const QString name = nameOf(change.bytes + qsizetype(i) * file_.recordSize());
        if (position < names_.size())
            names_[position] = name;
        else
            names_.append(name);
        trimmed.append(name.trimmed());
    }
    trimmed_.set(change.first, trimmed);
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
