/*
 * current returns the installed test clock when set, else the shared system clock.
 */
#include "core/shared/clock.h"

namespace appclock {
namespace {
SystemClock systemClock;
Clock* installed = nullptr;
}  // namespace

Clock& current() { return installed ? *installed : systemClock; }
void install(Clock* c) { installed = c; }
}  // namespace appclock
