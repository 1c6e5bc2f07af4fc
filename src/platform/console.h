#pragma once
// What the console programs ask of the system they run on.
#include <string>

namespace platform {

// Full path of the running program with its links resolved; "" when the system cannot tell.
std::string RunningProgramPath();

// True when standard error is a terminal, where a line can be redrawn in place.
bool StandardErrorIsTerminal();

}  // namespace platform
