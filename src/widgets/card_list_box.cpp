#include "widgets/card_list_box.h"

#include "core/storage/record_view.h"
#include "widgets/record_grid_model.h"

#include <QComboBox>
#include <QListView>
#include <QProxyStyle>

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

// The card chosen in a box, kept by its place and key across the changes of the file.
class Choice : public QObject {
public:
    Choice(QComboBox* box, RecordGridModel* cards, RecordFile& file, KeyOf keyOf)
        : QObject(box), box_(box), cards_(cards), file_(file), keyOf_(std::move(keyOf))
    {
        setObjectName(QStringLiteral("cardChoice"));
        connect(box, &QComboBox::currentIndexChanged, this, [this](int item) {
            if (!resetting_)
                take(item);
        });
        // An item written over shows another card: the choice is what the item shows.
        connect(cards, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& top, const QModelIndex& bottom) {
            const int item = box_->currentIndex();
            if (item >= top.row() && item <= bottom.row())
                take(item);
        });
        // Connected after the box's own handler, which chooses the first item of the new list.
        connect(cards, &QAbstractItemModel::modelAboutToBeReset, this, [this] { resetting_ = true; });
        connect(cards, &QAbstractItemModel::modelReset, this, [this] {
            findAgain();
            resetting_ = false;
        });
        take(box->currentIndex());
    }

    const std::optional<ListedCard>& chosen() const { return chosen_; }
    void forget() { chosen_.reset(); }

private:
    void take(int item)
    {
        chosen_.reset();
        const int position = item < 0 ? -1 : cards_->position(item + 1);
        if (position < 0)
            return;
        RecordView view(file_);
        if (const char* card = view.record(position))
            chosen_ = ListedCard{{}, position, keyOf_(card)};
    }

    // The file was taken again: the card chosen is looked for by its key, first around its old
    // place (a card removed or inserted before it moves it by one).
    void findAgain()
    {
        if (!chosen_) {
            take(box_->currentIndex());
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
            view.scan([&](int i, const char* card) {
                if (keyOf_(card) == chosen_->key)
                    found = i;
                return found < 0;
            });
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
    const Choice* choice = choiceOf(box);
    return choice ? choice->chosen() : std::nullopt;
}

}  // namespace cardlistbox
