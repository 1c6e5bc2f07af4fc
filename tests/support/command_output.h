#pragma once
// What a shell command prints, for the tests that read files back with other tools.
#include <string>

// The standard output of the command run by the shell; "" when it cannot be started.
std::string CommandOutput(const std::string& command);
