/*
 * Opens both outgoing card files, empties the working file and returns the main file's card count.
 */
#include "core/outgoing/outgoing_startup.h"

#include "core/shared/unitglo_state.h"

namespace outgoingstartup {

int openDataFiles()
{
    UnitGlo::FKartIsh.openOrCreate();
    UnitGlo::FArhIsh.openOrCreate();
    UnitGlo::FRabIsh.recreate();
    return UnitGlo::FKartIsh.count();
}

}  // namespace outgoingstartup
