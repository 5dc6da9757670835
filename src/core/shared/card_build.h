#pragma once
// What the incoming and the outgoing card builds share: a save builds on the bytes of the card
// shown, and converts from the controls only the fields whose controls changed since the show
// (a field no control can reproduce exactly keeps its stored bytes), then stamps the save.

#include <QString>

namespace cardbuild {

// The controls as they are now against the controls as the show left them (none: a blank card,
// every field counts as changed).
template <class Fields>
class Changes {
public:
    Changes(const Fields& now, const Fields* shown) : now_(now), shown_(shown) {}

    template <class M>
    bool changed(M Fields::*member) const
    {
        return shown_ == nullptr || now_.*member != shown_->*member;
    }
    // A text field takes the control's text (cut to the field's width).
    template <class M, class Field>
    void text(M Fields::*member, Field& field) const
    {
        if (changed(member))
            field.set(now_.*member);
    }
    // A number or date field takes the control's value.
    template <class M, class Field>
    void value(M Fields::*member, Field& field) const
    {
        if (changed(member))
            field = now_.*member;
    }
    const Fields& now() const { return now_; }

private:
    const Fields& now_;
    const Fields* shown_;
};

// The moments every save stamps: the save itself, and the creation of a card new to the file.
template <class R>
void stampMoments(R& card, bool newCard, double now)
{
    card.DWKorr = now;
    if (newCard)
        card.DaWrSozd = now;
}

}  // namespace cardbuild
