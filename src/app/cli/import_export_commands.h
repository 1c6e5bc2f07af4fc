#pragma once
// kvclone-cli import and export: the program's own import dialogs and export, on the console.
#include <string>
#include <vector>

struct ImportOptions {
    std::string radioFile;  // the data the lines are imported into
    std::string importFile;
    std::string out;  // the radio file written with the result
    bool headers = false;
    std::string fieldSeparator = ",";  // first character used; empty for none
    std::string textSeparator = "\"";
    std::vector<std::string> maps;  // "DEFINITION=COLUMN", e.g. "Rcv Freq=1"
    std::string start;              // the Starting Memory text; empty keeps the proposal
    std::string lines;              // "1,3,5-9" as numbered in the list; empty for all
    std::string layout = "auto";    // "common" reads the common channel-list layout
};

// Prints the Select Frequency lines on standard output and writes the radio file with the chosen
// lines placed. 1 where the dialogs refuse or a file cannot be read or written.
int CmdImport(const ImportOptions& options);
// Writes the programmed memory channels of a radio file as a comma-delimited file, in the
// program's own columns ("own") or the common channel-list layout ("common").
int CmdExport(const std::string& file, const std::string& out, const std::string& layout);
