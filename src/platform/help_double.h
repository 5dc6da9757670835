#pragma once
// Test double of the help service: records the topics asked for.

#include "platform/services.h"

class HelpDouble : public Help {
public:
    bool showTopic(const QString& topic) override
    {
        topics.append(topic);
        return found;
    }

    QStringList topics;
    bool found = true;  // false: every topic is missing
};
