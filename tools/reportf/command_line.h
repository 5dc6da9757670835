#pragma once
// The command lines the registry starts the report printer with, in the folder "report":
//   "XDat.txt XPic.rtf XRep.rtf - /m"   merge the data into the template, writing the report
//   "XDat.txt XPic.rtf XRep.rtf - /p"   merge, then print the report
//   "XDat.txt XPic.rtf XRep.rtf"        merge, then show the report
//   "XDat.txt XPic.rtf"                 open the template for editing (the template list)

#include <QString>
#include <QStringList>

#include <optional>

namespace reportf {

enum class Mode { Merge, Print, Show, EditTemplate };

struct Command {
    Mode mode;
    QString dataFile;
    QString templateFile;
    QString reportFile;  // empty when the template is only opened
};

// The arguments as the process got them: the shell may hand the text over whole or split at blanks.
// Nothing for any other form.
std::optional<Command> parseCommandLine(const QStringList& arguments);

}  // namespace reportf
