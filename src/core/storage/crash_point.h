#pragma once
// Named moments of the commands that change several files. A test stops the program at one of
// them as a power cut would (the writes up to there stay, nothing after it runs) and then checks
// what the next start makes of the files. In the program nothing is armed and reach() does nothing.

#include <functional>

namespace crashpoint {

void reach(const char* moment);

// Test seam: called at every moment reached.
void setHook(std::function<void(const char* moment)> hook);

}  // namespace crashpoint
