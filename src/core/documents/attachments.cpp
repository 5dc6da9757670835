/*
 * Reads and writes a card's file links through a KeyIndex over the link file: links.of(key) gives
 * the card's records with their positions, and links.last(0) gives the last free slot. add reuses
 * a free slot before growing the file. repoint rewrites one record in place. remove blanks every
 * matching record and, if a write fails, writes the already freed records back before rethrowing.
 * Paths are compared with storedpath::same and stored trimmed.
 */
#include "core/documents/attachments.h"

#include "core/documents/stored_path.h"

#include <cstring>

namespace attachments {

std::vector<Attachment> ofCard(KeyIndex<SpisFilRec>& links, std::int32_t key)
{
    std::vector<Attachment> found;
    for (const auto& keyed : links.of(key))
        found.push_back({keyed.record.ImaDok.get(), keyed.record.PutFil.get(), keyed.record.SodFil.get()});
    return found;
}

int slotFor(KeyIndex<SpisFilRec>& links)
{
    // Key 0 marks a free slot. A result of -1 means there is none, and the link goes at the file's
    // count, just past the last record.
    const int free = links.last(0);
    return free < 0 ? links.file().count() : free;
}

bool listed(const std::vector<Attachment>& links, const QString& path)
{
    for (const Attachment& link : links)
        if (storedpath::same(link.path, path))
            return true;
    return false;
}

int add(KeyIndex<SpisFilRec>& links, std::int32_t key, const Attachment& link)
{
    const int slot = slotFor(links);
    SpisFilRec r{};
    r.Klu4 = key;
    r.ImaDok.set(link.title);
    r.SodFil.set(link.description);
    r.PutFil.set(link.path.trimmed());
    links.file().write(slot, r);
    return slot;
}

namespace {

// The card's links with this path, in file order.
std::vector<KeyedRecord<SpisFilRec>> matching(KeyIndex<SpisFilRec>& links, std::int32_t key, const QString& path)
{
    std::vector<KeyedRecord<SpisFilRec>> found = links.of(key);
    // Only the card's own records are read and filtered; a card with no link of that path gives an
    // empty list.
    std::erase_if(found, [&](const auto& keyed) { return !storedpath::same(keyed.record.PutFil.get(), path); });
    return found;
}

}  // namespace

bool repoint(KeyIndex<SpisFilRec>& links, std::int32_t key, const QString& oldPath, const QString& newPath)
{
    const auto found = matching(links, key, oldPath);
    if (found.empty())
        return false;
    // Only the first match changes; the record is copied whole, so title and description stay.
    SpisFilRec r = found.front().record;
    r.PutFil.set(newPath.trimmed());
    links.file().write(found.front().position, r);
    return true;
}

int remove(KeyIndex<SpisFilRec>& links, std::int32_t key, const QString& path)
{
    TypedFile<SpisFilRec>& file = links.file();
    const auto found = matching(links, key, path);
    std::vector<KeyedRecord<SpisFilRec>> freed;
    try {
        for (const auto& link : found) {
            SpisFilRec r = link.record;
            // Key 0 and zeroed texts turn the record into a free slot that slotFor can hand out.
            r.Klu4 = 0;
            std::memset(&r.ImaDok, 0, sizeof r.ImaDok);
            std::memset(&r.SodFil, 0, sizeof r.SodFil);
            std::memset(&r.PutFil, 0, sizeof r.PutFil);
            file.write(link.position, r);
            // Recorded only after its write succeeded, so the rollback rewrites just the records
            // that were actually freed.
            freed.push_back(link);
        }
    } catch (...) {
        // A failure part way gives back the links freed so far: all of them go or none.
        for (const auto& link : freed) {
            try {
                // Each original record goes back to its own position.
                file.write(link.position, link.record);
            } catch (...) {
                // The first failure is the one to report.
            }
        }
        // The original failure is rethrown once the rollback is done.
        throw;
    }
    return int(found.size());
}

}  // namespace attachments
