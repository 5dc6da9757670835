/*
 * Holds one process-wide hook that tests set; injectedFault asks it per step and file, and with no
 * hook set nothing fails.
 */
#include "core/maintenance/archive_faults.h"

namespace backup {
namespace {

FaultHook& faultHook()
{
    static FaultHook hook;
    return hook;
}

}  // namespace

void setFaultHook(FaultHook hook)
{
    faultHook() = std::move(hook);
}

bool injectedFault(Step step, const QString& fileName)
{
    return faultHook() && faultHook()(step, fileName);
}

}  // namespace backup
