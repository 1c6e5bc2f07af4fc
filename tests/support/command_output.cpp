/*
 * Runs a shell command through popen and gathers its standard output to the end, ignoring the exit
 * status.
 */
#include "support/command_output.h"

#include <array>
#include <cstdio>

std::string CommandOutput(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> chunk;
    while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe))
        out.append(chunk.data(), n);
    ::pclose(pipe);
    return out;
}
