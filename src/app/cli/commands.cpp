#include "commands.h"

#include <utility>

CLI::App* Subcommands::add(const std::string& name, const std::string& description, Run run) {
    CLI::App* command = app_.add_subcommand(name, description);
    entries_.push_back({command, std::move(run)});
    return command;
}

int Subcommands::runChosen() const {
    for (const Entry& entry : entries_)
        if (entry.command->parsed()) return entry.run();
    return 2;  // bad usage: no subcommand
}
