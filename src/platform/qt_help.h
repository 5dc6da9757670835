#pragma once
// Help topics are HTML pages "Help\<topic>.html" of the program folder, opened with the launcher.
// An empty topic is the contents page "Help\index.html".

#include "platform/services.h"

#include <functional>

class QtHelp : public Help {
public:
    // resolve turns a program name such as "Help\index.html" into a real path.
    explicit QtHelp(std::function<QString(const QString&)> resolve);
    bool showTopic(const QString& topic) override;

private:
    std::function<QString(const QString&)> resolve_;
};
