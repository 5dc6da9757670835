#pragma once
// The card a card window shows belongs to that window: its index in the card file, its key, the
// bytes it came from (a save builds on them) and the controls as the show left them. Commands
// that change the stored card find it through `locate`, which checks the key at the remembered
// index and looks the key up when another window has rebuilt the file since.

#include "core/storage/record_file.h"
#include "core/storage/record_view.h"
#include "core/storage/records.h"

#include <cstdint>
#include <optional>

template <class R, class Fields>
class ShownCard {
public:
    // A stored card, read from `index`, is on the screen.
    void showStored(int index, const R& record)
    {
        index_ = index;
        key_ = record.Klu4;
        record_ = record;
        fields_.reset();
    }
    // A card that is not in the file (blank, or pasted from the buffer); a save appends it,
    // building on `base`.
    void showUnstored(int endIndex, const R& base = R{})
    {
        index_ = endIndex;
        record_ = base;
        fields_.reset();
    }
    // The bytes shown changed (another card shown in the controls, or the blank card): the save
    // builds on them; which stored card the window edits stays.
    void showRecord(const R& record)
    {
        record_ = record;
        fields_.reset();
    }
    void blank() { showRecord(R{}); }
    // The controls as the show left them; a save converts only what differs from them.
    void setFields(const Fields& fields) { fields_ = fields; }
    void setIndex(int index) { index_ = index; }
    void setKey(std::int32_t key) { key_ = key; }

    int index() const { return index_; }
    std::int32_t key() const { return key_; }
    const R& record() const { return record_; }
    R& record() { return record_; }
    const Fields* fields() const { return fields_ ? &*fields_ : nullptr; }
    Fields* fields() { return fields_ ? &*fields_ : nullptr; }

    // The index of the stored card shown, checked by its key; nothing when it is no longer in
    // the file (or no stored card was shown).
    std::optional<int> locate(const TypedFile<R>& file)
    {
        if (key_ == 0)
            return std::nullopt;
        if (index_ >= 0 && index_ < file.count() && file.at(index_).Klu4 == key_)
            return index_;
        RecordView view(file);
        const int found = indexOfKey<R>(view, key_);
        if (found < 0)
            return std::nullopt;
        index_ = found;
        return found;
    }

    // After a save: the record written at `index` is the one shown.
    void saved(int index, const R& record, const Fields& fields)
    {
        showStored(index, record);
        fields_ = fields;
    }

private:
    int index_ = 0;
    std::int32_t key_ = 0;
    R record_{};
    std::optional<Fields> fields_;
};
