/*
 * Assembles one shell command around the built kvclone-cli, collects its standard output through a
 * pipe and its standard error through a scratch file, and returns both with the exit status.
 */
#include "support/cli_runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

CliResult RunCli(const std::string& arguments, const std::string& launcher) {
    // The process id keeps test processes running in parallel off each other's scratch files.
    const auto scratch =
        std::filesystem::temp_directory_path() / ("kvclone-cli-run-" + std::to_string(::getpid()));
    const std::string errFile = scratch.string() + ".err";
    const char* ini = std::getenv("KVCLONE_INI");
    const std::string settings = ini ? ini : scratch.string() + ".ini";
    const std::string command = "KVCLONE_INI='" + settings + "' " + launcher +
                                " '" KVCLONE_BINARY_DIR "/kvclone-cli' " + arguments + " 2>'" +
                                errFile + "'";

    CliResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> chunk;
    // The output is drained to its end before pclose, so a long listing cannot block the child on
    // a full pipe.
    while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe))
        result.out.append(chunk.data(), n);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream err;
    err << std::ifstream(errFile).rdbuf();
    result.err = err.str();
    std::filesystem::remove(errFile);
    return result;
}
