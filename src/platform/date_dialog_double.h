#pragma once
// Test double of the date dialog: records every question and answers from a script.

#include "core/text/date_value.h"
#include "platform/services.h"

#include <QList>

class DateDialogDouble : public DateDialog {
public:
    struct Question {
        QDate proposal;
        QString explanation;
    };

    double askDate(const QDate& proposal, const QString& explanation) override
    {
        questions.append({proposal, explanation});
        return answers.isEmpty() ? datevalue::fromDate(proposal) : answers.takeFirst();
    }

    QList<Question> questions;
    QList<double> answers;  // answered in order; when empty, the proposal as it stands
};
