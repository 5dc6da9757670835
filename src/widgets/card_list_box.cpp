#include "widgets/card_list_box.h"

#include "core/storage/errors.h"
#include "core/storage/record_view.h"
#include "widgets/record_grid_model.h"

#include <QComboBox>
#include <QListView>
#include <QProxyStyle>

#include <functional>
#include <utility>

namespace cardlistbox {
namespace {

// About the length of an item: number, date, correspondent and executor.
constexpr int kItemCharacters = 56;

// A list that drops down below the box, as an editable box's does. The style's own popup over
// the box would first measure the text of every item, every card of the file.
class DropDownStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// The card chosen in a box, kept by its place and key across the changes of the file. A read
// error must not leave a signal's handler: the choice is then none, and it is read again when a
// command asks for it, so that the command fails with the error.
class Choice : public QObject {
public:
    Choice(QComboBox* box, RecordGridModel* cards, RecordFile& file, KeyOf keyOf)
        : QObject(box), box_(box), cards_(cards), file_(file), keyOf_(std::move(keyOf))
    {
        setObjectName(QStringLiteral("cardChoice"));
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (!resetting_)
                settle([this] { take(); });
        });
        // An item written over shows another card: the choice is what the item shows.
        connect(cards, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& top, const QModelIndex& bottom) {
            const int item = box_->currentIndex();
            if (item >= top.row() && item <= bottom.row())
                settle([this] { take(); });
        });
        // Connected after the box's own handler, which chooses the first item of the new list.
        connect(cards, &QAbstractItemModel::modelAboutToBeReset, this, [this] { resetting_ = true; });
        connect(cards, &QAbstractItemModel::modelReset, this, [this] {
            settle([this] { findAgain(); });
            resetting_ = false;
        });
        settle([this] { take(); });
    }

    // IoError when the choice cannot be read now either.
    const std::optional<ListedCard>& chosen()
    {
        if (unread_) {
            // The box's own change of item, when the card is found again, is no new choice.
            const std::function<void()> step = std::exchange(unread_, {});
            const bool was = std::exchange(resetting_, true);
            try {
                step();
            } catch (...) {
                resetting_ = was;
                unread_ = step;
                throw;
            }
            resetting_ = was;
        }
        return chosen_;
    }
    void forget()
    {
        chosen_.reset();
        unread_ = {};
    }

private:
    // Runs a step of the choice from a signal: one a read error stops is done again when asked.
    void settle(const std::function<void()>& step)
    {
        try {
            step();
            unread_ = {};
        } catch (const IoError&) {
            unread_ = step;
        }
    }

    // The card of the item the box shows.
    void take()
    {
        chosen_.reset();
        const int item = box_->currentIndex();
        const int position = item < 0 ? -1 : cards_->position(item + 1);
        if (position < 0)
            return;
        RecordView view(file_);
        if (const char* card = view.record(position))
            chosen_ = ListedCard{{}, position, keyOf_(card)};
    }

    // The file was taken again: the card chosen is looked for by its key, first around its old
    // place (a card removed or inserted before it moves it by one). Nothing is changed before
    // the card is found, so that a read error leaves the search to be made again.
    void findAgain()
    {
        if (!chosen_) {
            take();
            return;
        }
        RecordView view(file_);
        int found = -1;
        for (const int near : {chosen_->index, chosen_->index - 1, chosen_->index + 1}) {
            const char* card = near >= 0 ? view.record(near) : nullptr;
            if (card && keyOf_(card) == chosen_->key) {
                found = near;
                break;
            }
        }
        if (found < 0)
            view.failOnReadError(view.scan([&](int i, const char* card) {
                if (keyOf_(card) == chosen_->key)
                    found = i;
                return found < 0;
            }));
        if (found < 0) {
            box_->setCurrentIndex(-1);
            return;
        }
        chosen_->index = found;
        box_->setCurrentIndex(cards_->rowOfPosition(found) - 1);
    }

    QComboBox* box_;
    RecordGridModel* cards_;
    RecordFile& file_;
    KeyOf keyOf_;
    std::optional<ListedCard> chosen_;
    // The step a read error stopped, made again when the choice is asked for.
    std::function<void()> unread_;
    bool resetting_ = false;
};

Choice* choiceOf(const QComboBox* box) { return box->findChild<Choice*>(QStringLiteral("cardChoice")); }

}  // namespace

void fill(QComboBox* box, RecordFile& file, ItemOf itemOf, KeyOf keyOf)
{
    auto* cards = qobject_cast<RecordGridModel*>(box->model());
    if (cards) {
        // A new list: the newest card is chosen, whatever was before.
        choiceOf(box)->forget();
        cards->refresh(true);
    } else {
        cards = new RecordGridModel(
            file, {QString()}, [itemOf = std::move(itemOf)](const char* record, int) { return QStringList{itemOf(record)}; },
            RecordRows::Order::LastFirst, box);
        box->setModel(cards);
        new Choice(box, cards, file, std::move(keyOf));
        auto* style = new DropDownStyle;
        style->setParent(box);
        box->setStyle(style);
        // Rows of one height: the list is laid out without measuring each row. It drops down
        // wide enough for a whole item, whatever the box's width.
        if (auto* rows = qobject_cast<QListView*>(box->view()))
            rows->setUniformItemSizes(true);
        box->view()->setMinimumWidth(box->fontMetrics().averageCharWidth() * kItemCharacters);
    }
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

std::optional<ListedCard> chosen(const QComboBox* box)
{
    Choice* choice = choiceOf(box);
    return choice ? choice->chosen() : std::nullopt;
}

}  // namespace cardlistbox
