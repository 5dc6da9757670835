/*
 * Keeps the shared entries and their case-insensitive prefix index in step through every edit, and
 * reports each change to views as a Qt model reset, insertion or removal. Each edit is wrapped in
 * beforeEdit and afterEdit, which ask every registered PickListCombo to hold its text before the
 * change and restore it afterwards, once the model signals have gone out.
 */
#include "widgets/shared_name_list.h"

#include "widgets/pick_list_combo.h"

#include <algorithm>

SharedNameList::SharedNameList(QObject* parent) : QAbstractListModel(parent) {}

SharedNameList::~SharedNameList()
{
    // Each box leaves it with a copy of its entries (erasing itself from boxes_).
    while (!boxes_.empty())
        boxes_.back()->leaveShared();
}

void SharedNameList::set(const QStringList& entries)
{
    beforeEdit();
    beginResetModel();
    entries_ = entries;
    // Only a whole replacement rebuilds the index from the list; removeAt and insertAt change it
    // one row at a time, so its rows stay matched to entries_.
    index_ = PrefixIndex(entries_, Qt::CaseInsensitive);
    endResetModel();
    afterEdit();
}

void SharedNameList::removeAt(int row)
{
    beforeEdit();
    beginRemoveRows({}, row, row);
    entries_.removeAt(row);
    index_.remove(row);
    endRemoveRows();
    afterEdit();
}

void SharedNameList::insertAt(int row, const QString& entry)
{
    beforeEdit();
    beginInsertRows({}, row, row);
    entries_.insert(row, entry);
    index_.insert(row, entry);
    endInsertRows();
    afterEdit();
}

int SharedNameList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(entries_.size()); }

QVariant SharedNameList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= entries_.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return entries_.at(index.row());
}

void SharedNameList::beforeEdit()
{
    for (PickListCombo* box : boxes_)
        box->holdText();
}

void SharedNameList::afterEdit()
{
    for (PickListCombo* box : boxes_)
        box->restoreText();
}
