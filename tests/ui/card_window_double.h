#pragma once
// Test double of the main incoming window as the windows it opens see it: records
// what they ask it to do.

#include "incoming/incoming_card_window.h"

#include <QMap>

#include <vector>

class CardWindowDouble : public IncomingCardWindow {
public:
    void showCardAt(int index) override { shown.push_back(index); }
    void refreshWorkingTab() override { ++refreshes; }
    void setWorkingCount(const QString& text) override { vRab = text; }
    int listRowCount() const override { return rows; }
    void selectListRow(int row) override { selectedRows.push_back(row); }
    QStringList comboItems(const QString& name) const override { return combos.value(name); }
    void cardMarksChanged() override { ++markChanges; }
    void pasteBufferFilled() override { ++pasteFills; }

    std::vector<int> shown;
    int refreshes = 0;
    QString vRab = QStringLiteral("untouched");
    int rows = 1;
    std::vector<int> selectedRows;
    QMap<QString, QStringList> combos;
    int markChanges = 0;
    int pasteFills = 0;
};
