#pragma once
// Test double of the three-way choice: records every question and answers from a script.

#include "platform/services.h"

#include <QList>

class ChoiceDouble : public Choice {
public:
    struct Question {
        QString first;
        QString second;
        QString third;
        QString caption;
        QString line;
    };

    QList<Question> questions;
    QList<int> answers;  // answered in order; when empty, 0 (closed without a choice)

protected:
    int choose(const QString& first, const QString& second, const QString& third, const QString& caption,
               const QString& line) override
    {
        questions.append({first, second, third, caption, line});
        return answers.isEmpty() ? 0 : answers.takeFirst();
    }
};
