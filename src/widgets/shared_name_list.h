#pragma once
// A list of names that several pick-list boxes show at once (PickListCombo::showShared), with the
// index of its entries for their inline completion: its owner edits it in place, an entry at a
// time, so a list of 100,000 names is neither copied nor sorted nor indexed again for a change of
// one. The boxes keep their texts through every edit; a box given another list leaves it, and
// the boxes still showing it when it goes keep a copy of their own.

#include "core/text/prefix_index.h"

#include <QAbstractListModel>
#include <QStringList>

#include <vector>

class PickListCombo;

class SharedNameList : public QAbstractListModel {
    Q_OBJECT
public:
    explicit SharedNameList(QObject* parent = nullptr);
    ~SharedNameList() override;

    const QStringList& entries() const { return entries_; }
    const PrefixIndex& index() const { return index_; }

    // Replaces every entry.
    void set(const QStringList& entries);
    void removeAt(int row);
    void insertAt(int row, const QString& entry);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    friend class PickListCombo;
    // Edits made between these keep every box's text as the person left it.
    void beforeEdit();
    void afterEdit();

    QStringList entries_;
    PrefixIndex index_{Qt::CaseInsensitive};
    std::vector<PickListCombo*> boxes_;
};
