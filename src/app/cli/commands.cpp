/*
 * Keeps the subcommands with their actions, runs the one the parser chose, and loads radio files
 * for them.
 */
#include "commands.h"

#include <utility>

#include "model/image_map.h"
#include "radio/radio.h"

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

bool LoadRadioFile(const std::string& file) {
    CRadio& radio = theRadio();
    // Reads into TransferBuffer first, so a failed read is not copied on; the summary is built
    // last, from the copied data.
    if (!radio.ReadRadioFile(nullptr, TransferBuffer, file)) return false;
    CopyTransferToRadio();
    radio.BuildChannelSummary(RadioBuffer);
    return true;
}
