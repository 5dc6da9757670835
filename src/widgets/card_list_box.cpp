#include "widgets/card_list_box.h"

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

}  // namespace

void fill(QComboBox* box, RecordFile& file, ItemOf itemOf)
{
    auto* cards = qobject_cast<RecordGridModel*>(box->model());
    if (cards) {
        cards->refresh(true);
    } else {
        cards = new RecordGridModel(
            file, {QString()}, [itemOf = std::move(itemOf)](const char* record, int) { return QStringList{itemOf(record)}; },
            RecordRows::Order::LastFirst, box);
        box->setModel(cards);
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

std::optional<int> chosen(const QComboBox* box)
{
    const auto* cards = qobject_cast<const RecordGridModel*>(box->model());
    const int row = box->currentIndex();
    if (!cards || row < 0)
        return std::nullopt;
    const int position = cards->position(row + 1);
    return position < 0 ? std::nullopt : std::optional(position);
}

}  // namespace cardlistbox
