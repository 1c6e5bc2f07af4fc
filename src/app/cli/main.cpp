// kvclone-cli: the program's core from a terminal.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "cli_host.h"
#include "model/data_set.h"
#include "platform/console.h"
#include "platform/device_access.h"
#include "platform/host.h"
#include "radio/c640.h"
#include "resources/version_block.h"
#include "subcommands.h"

namespace {

// In the order --help lists their subcommands.
constexpr void (*kCommandFiles[])(Subcommands&) = {
    AddInfoCommand,          AddNewCommand,     AddConvertCommand, AddChannelCommands,
    AddExportImportCommands, AddMergeCommand,   AddDiffCommand,    AddPrintCommand,
    AddTransferCommands,     AddBackupsCommand, AddSortCommand,    AddCheckCommand,
    AddMapCommand,           AddPortsCommand,
};

}  // namespace

int main(int argc, char** argv) {
    CliHost host;
    platform::setHost(&host);
    // The one command of this run owns the data set, through the radio object it is handed to.
    const auto data = std::make_unique<DataSet>();
    C640 radio(*data);
    platform::SystemDeviceAccess deviceAccess;
    ClonePort port(radio.settingsSection, deviceAccess);  // read and write name theirs with --port

    CLI::App app{"KV-640 Programmer on the command line"};
    app.set_version_flag("--version", VersionLine("kvclone-cli"));
    app.require_subcommand(1);
    Subcommands commands(app, port);
    for (const auto addCommands : kCommandFiles) addCommands(commands);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return status == 0 ? 0 : 2;  // bad usage
    }
    const int status = commands.runChosen(radio);
    if (const std::error_code lost = platform::CloseStandardOutput()) {
        std::cerr << "kvclone-cli: standard output could not be written: " << lost.message()
                  << '\n';
        return 1;
    }
    return status;
}
