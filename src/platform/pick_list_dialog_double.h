#pragma once
// Test double of the pick-list editor: records every list shown and answers from a script.

#include "platform/services.h"

#include <QList>

class PickListDialogDouble : public PickListDialog {
public:
    struct Edit {
        QString caption;
        QStringList items;
    };

    QStringList editList(const QString& caption, const QStringList& items) override
    {
        edits.append({caption, items});
        return results.isEmpty() ? items : results.takeFirst();
    }

    QList<Edit> edits;
    QList<QStringList> results;  // the edited lists in order; when empty, the list unchanged
};
