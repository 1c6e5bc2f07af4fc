#pragma once
// The commands of kvclone-cli. Each returns the process exit status: 0 done, 1 failed.
#include <CLI/CLI.hpp>
#include <string>

int CmdInfo(const std::string& file);
int CmdNew(const std::string& file);
// Reads a radio file of either form and writes it in the standard form, or the DOS form.
int CmdConvert(const std::string& in, const std::string& out, bool dos);
// The memory list line of every channel, or with printLines the printed listing's lines of the
// programmed channels.
int CmdList(const std::string& file, bool printLines);
// The 160 channel summary records as "index flags rx tx tone".
int CmdSummary(const std::string& file);
// Every difference between two radio files of either form, one line each: 0 when there is
// none, 1 when they differ, 2 when a file cannot be read.
int CmdDiff(const std::string& first, const std::string& second);
struct TransferOptions {
    std::string port;         // COM1..COM9 as the settings map them, or a device path
    int retries = 0;          // questions answered with Retry before one is answered with Cancel
    int timeoutSeconds = 10;  // silence of the line, after the start, that ends the transfer
    bool force = false;       // write even when the checks before a write find problems
    bool verify = false;      // after a write, read the radio back and compare
};
struct PrintOptions {
    std::string file;
    std::string pdf;  // the PDF file to write; empty: the listing as text on standard output
    int copies = 1;
};
int CmdPrint(const PrintOptions& options);
// Reads the radio into a new radio file OUT.
int CmdRead(const TransferOptions& options, const std::string& out);
// Writes the radio file IN into the radio: refused (1) when the checks find a problem, unless
// forced; with verify, a read-back that differs from IN fails (1) too.
int CmdWrite(const TransferOptions& options, const std::string& in);
// The backups of the data read from the radio, oldest first, with their channel counts.
int CmdBackups();
// sort FILE --by frequency|name|comment --out OUT: the memory channels of FILE in the order of
// the key, written in the standard form.
CLI::App* AddSortCommand(CLI::App& app);
int RunSortCommand();
