#include "core/documents/attachments.h"

#include "core/documents/stored_path.h"

#include <cstring>
#include <utility>

namespace attachments {

std::vector<Attachment> ofCard(const Records<SpisFilRec>& links, std::int32_t key)
{
    std::vector<Attachment> found;
    links.scan([&](int, const SpisFilRec& r) {
        if (r.Klu4 == key)
            found.push_back({r.ImaDok.get(), r.PutFil.get(), r.SodFil.get()});
        return true;
    });
    return found;
}

int slotFor(const Records<SpisFilRec>& links)
{
    int free = -1;
    links.scanBack([&](int i, const SpisFilRec& r) {
        if (r.Klu4 == 0)
            free = i;
        return free < 0;
    });
    return free < 0 ? links.count() : free;
}

bool listed(const std::vector<Attachment>& links, const QString& path)
{
    for (const Attachment& link : links)
        if (storedpath::same(link.path, path))
            return true;
    return false;
}

int add(TypedFile<SpisFilRec>& file, std::int32_t key, const Attachment& link)
{
    const QByteArray all = file.readAll();
    const int slot = slotFor(Records<SpisFilRec>(all));
    SpisFilRec r{};
    r.Klu4 = key;
    r.ImaDok.set(link.title);
    r.SodFil.set(link.description);
    r.PutFil.set(link.path.trimmed());
    file.write(slot, r);
    return slot;
}

namespace {

// The indices of the card's links with this path, in file order.
std::vector<int> matching(const RecordFile& file, std::int32_t key, const QString& path)
{
    const QByteArray all = file.readAll();
    std::vector<int> found;
    Records<SpisFilRec>(all).scan([&](int i, const SpisFilRec& r) {
        if (r.Klu4 == key && storedpath::same(r.PutFil.get(), path))
            found.push_back(i);
        return true;
    });
    return found;
}

}  // namespace

bool repoint(TypedFile<SpisFilRec>& file, std::int32_t key, const QString& oldPath, const QString& newPath)
{
    const std::vector<int> found = matching(file, key, oldPath);
    if (found.empty())
        return false;
    SpisFilRec r = file.at(found.front());
    r.PutFil.set(newPath.trimmed());
    file.write(found.front(), r);
    return true;
}

int remove(TypedFile<SpisFilRec>& file, std::int32_t key, const QString& path)
{
    const std::vector<int> found = matching(file, key, path);
    std::vector<std::pair<int, SpisFilRec>> freed;
    try {
        for (const int i : found) {
            const SpisFilRec before = file.at(i);
            SpisFilRec r = before;
            r.Klu4 = 0;
            std::memset(&r.ImaDok, 0, sizeof r.ImaDok);
            std::memset(&r.SodFil, 0, sizeof r.SodFil);
            std::memset(&r.PutFil, 0, sizeof r.PutFil);
            file.write(i, r);
            freed.emplace_back(i, before);
        }
    } catch (...) {
        // A failure part way gives back the links freed so far: all of them go or none.
        for (const auto& [i, before] : freed) {
            try {
                file.write(i, before);
            } catch (...) {
                // The first failure is the one to report.
            }
        }
        throw;
    }
    return int(found.size());
}

}  // namespace attachments
