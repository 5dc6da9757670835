#pragma once
// Test double of the message service: records every box and answers from a script.

#include "platform/services.h"

#include <QList>

class MessagesDouble : public Messages {
public:
    struct Box {
        QString text;
        QString caption;
        MsgIcon icon;
        MsgButtons buttons;
    };

    MsgAnswer show(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons,
                   QWidget*) override
    {
        boxes.append({text, caption, icon, buttons});
        if (!answers.isEmpty())
            return answers.takeFirst();
        switch (buttons) {
        case MsgButtons::Ok:
        case MsgButtons::OkCancel:
            return MsgAnswer::Ok;
        default:
            return MsgAnswer::Yes;
        }
    }

    QList<Box> boxes;
    QList<MsgAnswer> answers;  // answered in order; when empty, OK or Yes
};
