#pragma once
// What the console programs ask of the system they run on.
#include <string>
#include <system_error>

namespace platform {

// Full path of the running program with its links resolved; "" when the system cannot tell.
std::string RunningProgramPath();

// True when standard error is a terminal, where a line can be redrawn in place.
bool StandardErrorIsTerminal();

// Writes out what standard output still holds and closes it: the reason when any of what was
// written to it was lost (a full disk, a closed pipe), none when all of it went out.
std::error_code CloseStandardOutput();

}  // namespace platform
