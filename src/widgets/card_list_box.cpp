#include "widgets/card_list_box.h"

#include "widgets/record_grid_model.h"

#include <QComboBox>

namespace cardlistbox {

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
