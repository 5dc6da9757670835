#pragma once
// Files attached to cards: "Baza\SpisFil.dat", shared by incoming and outgoing cards, one record a
// link (title, description, full path) keyed by the card's key. Records are never removed: a
// removed link becomes a free slot (key 0, texts empty) that the next link takes. A card's links
// and the free slots are found through the file's index; only those records are read.

#include "core/records/spisfil_shablon_recs.h"
#include "core/storage/record_key_index.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace attachments {

struct Attachment {
    QString title;
    QString path;
    QString description;
};

// The card's links, in file order.
std::vector<Attachment> ofCard(KeyIndex<SpisFilRec>& links, std::int32_t key);

// Where the next link goes: the last free slot of the file, else the end.
int slotFor(KeyIndex<SpisFilRec>& links);

// Whether the path is among the card's links (whole paths compared).
bool listed(const std::vector<Attachment>& links, const QString& path);

// Writes a new link of the card into the slot it takes; returns the record's index. The caller has
// checked the path (storedpath::refusal); title and description are cut to their fields.
int add(KeyIndex<SpisFilRec>& links, std::int32_t key, const Attachment& link);

// Points the card's first link with `oldPath` at `newPath`; false, and nothing written, when the
// card has no such link.
bool repoint(KeyIndex<SpisFilRec>& links, std::int32_t key, const QString& oldPath, const QString& newPath);

// Frees every link of the card with this path; returns how many were freed.
int remove(KeyIndex<SpisFilRec>& links, std::int32_t key, const QString& path);

}  // namespace attachments
