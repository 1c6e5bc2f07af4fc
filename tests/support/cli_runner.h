#pragma once
// Runs the built kvclone-cli as a user would, and keeps what it printed.
#include <string>

struct CliResult {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

// The arguments are passed to the shell as they stand. Unless the test has chosen a settings
// file with KVCLONE_INI, the command gets a scratch one, never the user's. A launcher runs the
// program, as another user say ("setpriv --reuid=nobody ...").
CliResult RunCli(const std::string& arguments, const std::string& launcher = "");
