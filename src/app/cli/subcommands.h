#pragma once
// The subcommands of kvclone-cli. Each command file adds its own subcommands with their options
// and says what runs when one of them is chosen. A run returns the process exit status: 0 done,
// 1 failed.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "exchange/exchange_notice.h"
#include "radio/radio.h"
#include "transfer/clone_port.h"

class Subcommands {
  public:
    // A run works on the radio object and data set that the program made for its one command.
    using Run = std::function<int(CRadio&)>;

    // port: the program's clone port, for the subcommands that clone.
    Subcommands(CLI::App& app, ClonePort& port) : app_(app), port_(port) {}
    // A new subcommand of the program, listed after those added before it; run is called when it
    // is the one chosen on the command line.
    CLI::App* add(const std::string& name, const std::string& description, Run run);
    // The exit status of the subcommand chosen on the command line.
    int runChosen(CRadio& radio) const;
    ClonePort& clonePort() const { return port_; }

  private:
    struct Entry {
        CLI::App* command;
        Run run;
    };
    CLI::App& app_;
    ClonePort& port_;
    std::vector<Entry> entries_;
};

// Reads a radio file of either form into radio.data.RadioBuffer, its summary as the file holds it.
bool ReadIntoRadioBuffer(CRadio& radio, const std::string& file);
// Reads a radio file of either form into radio.data.RadioBuffer, as Open does, and rebuilds its
// summary.
bool LoadRadioFile(CRadio& radio, const std::string& file);
// The path an output argument names: "-" is standard output.
std::string OutputPath(const std::string& argument);
// The check of an output option: "" when it names an output, otherwise why it does not.
std::string NamedOutput(const std::string& argument);
// Writes block as a radio file of the standard form ("-": standard output): the exit status, 0
// written, 1 failed.
int SaveRadioFile(CRadio& radio, const std::uint8_t* block, const std::string& file);
// Prints a message of the import or the merge as every message box prints on the console; true
// when one was given.
bool ShowNotice(const ExchangeNotice& notice);

void AddInfoCommand(Subcommands& commands);
void AddNewCommand(Subcommands& commands);
void AddConvertCommand(Subcommands& commands);
// list and summary.
void AddChannelCommands(Subcommands& commands);
// export and import.
void AddExportImportCommands(Subcommands& commands);
void AddMergeCommand(Subcommands& commands);
void AddDiffCommand(Subcommands& commands);
void AddPrintCommand(Subcommands& commands);
// read, write and cable-test.
void AddTransferCommands(Subcommands& commands);
void AddBackupsCommand(Subcommands& commands);
void AddSortCommand(Subcommands& commands);
void AddCheckCommand(Subcommands& commands);
void AddMapCommand(Subcommands& commands);
void AddPortsCommand(Subcommands& commands);
