#pragma once
// The card a card window shows belongs to that window: the stored card it stands on (its index
// in the card file and its key), the bytes on the screen (a save builds on them) and the
// controls as the show left them. Commands that change the stored card find it through
// `locate`, which checks the key at the remembered index and looks the key up when another
// window has rebuilt the file since. Bytes shown over it (a paste, a history snapshot) never
// change which stored card that is: only showing a stored card does. The last stored card shown
// is remembered apart: a cancel of a new card, a copy or a paste goes back to it.
// Every change of the card on the screen (a stored card shown, a new or blank card, a copy given
// a new key) is reported to the window, so that the tabs beside the card follow it; bytes shown
// over the same card are no change. The tabs read what they need before the window's card
// changes: a read that fails leaves the window on the card it was on, whole.

#include "core/storage/record_file.h"
#include "core/storage/record_view.h"
#include "core/storage/records.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

template <class R, class Fields>
class ShownCard {
public:
    // At every change of the card on the screen: reads what the tabs beside the card need for
    // the card now shown (its key; nothing for a new card) and returns the step that shows it,
    // which reads no file.
    using Follow = std::function<std::function<void()>(std::optional<std::int32_t> shownKey)>;
    void onChange(Follow follow) { follow_ = std::move(follow); }

    // A stored card, read from `index`, is on the screen. Throws, changing nothing, when a read
    // of the tabs beside it fails.
    void showStored(int index, const R& record)
    {
        change(record.Klu4, [&] { standOn(index, record); });
    }
    // A new card, not in the file: a save appends it at `endIndex`.
    void showUnstored(int endIndex)
    {
        change(std::nullopt, [&] {
            index_ = endIndex;
            record_ = R{};
            stored_ = false;
            onScreen_ = false;
            fields_.reset();
        });
    }
    // The bytes on the screen go under a new key (a copy, a paste): a new card, though the
    // commands on a stored card still take the one the window stands on.
    void showAsNew()
    {
        change(std::nullopt, [&] { onScreen_ = false; });
    }
    // Other bytes are on the screen (a pasted card, a history snapshot): the save builds on them;
    // the stored card the window stands on stays the one its commands take.
    void showRecord(const R& record)
    {
        record_ = record;
        fields_.reset();
    }
    // The blank card: nothing stored is shown.
    void blank()
    {
        change(std::nullopt, [&] {
            record_ = R{};
            stored_ = false;
            onScreen_ = false;
            fields_.reset();
        });
    }
    // The controls as the show left them; a save converts only what differs from them.
    void setFields(const Fields& fields) { fields_ = fields; }
    void setIndex(int index) { index_ = index; }

    int index() const { return index_; }
    // The key of the stored card last stood on.
    std::int32_t key() const { return key_; }
    // The key of the stored card on the screen; nothing for a new card.
    std::optional<std::int32_t> shownKey() const { return onScreen_ ? std::optional(key_) : std::nullopt; }
    const R& record() const { return record_; }
    R& record() { return record_; }
    const Fields* fields() const { return fields_ ? &*fields_ : nullptr; }
    Fields* fields() { return fields_ ? &*fields_ : nullptr; }

    // The index of the stored card shown, checked by its key; nothing when it is no longer in
    // the file (or no stored card is shown).
    std::optional<int> locate(const TypedFile<R>& file)
    {
        if (!stored_)
            return std::nullopt;
        const auto found = find(file, index_, key_);
        if (found)
            index_ = *found;
        return found;
    }
    // Whether the window stands on the stored card at `index`.
    bool standsOn(const TypedFile<R>& file, int index) { return locate(file) == index; }

    // The index of the last stored card shown, checked by its key, whatever is on the screen
    // since; nothing when it is no longer in the file.
    std::optional<int> locateReturn(const TypedFile<R>& file)
    {
        const auto found = find(file, returnIndex_, key_);
        if (found)
            returnIndex_ = *found;
        return found;
    }

    // After a save: the record written at `index` is the one shown. It is in the file whatever the
    // tabs can read, so the window stands on it first; a failed read of the tabs leaves them as
    // they were (the same card's, or nothing for a card that was new) and is thrown after. Tabs
    // that already show the card are not read again: a save changes nothing they show.
    void saved(int index, const R& record, const Fields& fields)
    {
        std::function<void()> follow;
        std::exception_ptr unread;
        if (follow_ && tabsKey_ != std::optional(std::optional(record.Klu4))) {
            try {
                follow = follow_(record.Klu4);
            } catch (...) {
                unread = std::current_exception();
            }
        }
        standOn(index, record);
        fields_ = fields;
        if (unread)
            std::rethrow_exception(unread);
        if (follow)
            follow();
        tabsKey_ = record.Klu4;
    }

private:
    void standOn(int index, const R& record)
    {
        index_ = index;
        key_ = record.Klu4;
        record_ = record;
        stored_ = true;
        onScreen_ = true;
        fields_.reset();
        returnIndex_ = index;
    }
    // The tabs read first; then the card changes and they show what they read.
    template <class Change>
    void change(std::optional<std::int32_t> shownKey, Change&& changeCard)
    {
        const std::function<void()> follow = follow_ ? follow_(shownKey) : nullptr;
        changeCard();
        if (follow)
            follow();
        tabsKey_ = shownKey;
    }
    static std::optional<int> find(const TypedFile<R>& file, int index, std::int32_t key)
    {
        if (key == 0)
            return std::nullopt;
        if (index >= 0 && index < file.count() && file.at(index).Klu4 == key)
            return index;
        RecordView view(file);
        const int found = indexOfKey<R>(view, key);
        if (found < 0)
            return std::nullopt;
        return found;
    }

    int index_ = 0;
    std::int32_t key_ = 0;
    R record_{};
    bool stored_ = false;
    // A stored card is on the screen, not a new card (a copy of one included).
    bool onScreen_ = false;
    std::optional<Fields> fields_;
    int returnIndex_ = 0;
    Follow follow_;
    // The card the tabs beside show (nothing inside: a new card); unset before they show any.
    std::optional<std::optional<std::int32_t>> tabsKey_;
};
