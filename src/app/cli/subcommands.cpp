/*
 * Keeps the list of subcommands and runs the one that was parsed, and gives the command files
 * shared steps for loading, saving and showing messages. Commands are added first, then the line
 * is parsed, then runChosen looks for the parsed entry. Loading goes through the radio object's
 * buffers, and saving turns "-" into standard output.
 */
#include "subcommands.h"

#include <utility>

#include "files/radio_file_writer.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "platform/atomic_save.h"
#include "platform/host.h"
#include "radio/radio.h"

CLI::App* Subcommands::add(const std::string& name, const std::string& description, Run run) {
    CLI::App* command = app_.add_subcommand(name, description);
    entries_.push_back({command, std::move(run)});
    return command;
}

int Subcommands::runChosen(CRadio& radio) const {
    for (const Entry& entry : entries_)
        if (entry.command->parsed()) return entry.run(radio);
    return 2;  // bad usage: no subcommand
}

// The file is read into TransferBuffer and copied across only on success, so a failed read does
// not replace RadioBuffer with partial data.
bool ReadIntoRadioBuffer(CRadio& radio, const std::string& file) {
    if (!radio.ReadRadioFile(nullptr, radio.data.TransferBuffer, file)) return false;
    radio.data.CopyTransferToRadio();
    return true;
}

bool LoadRadioFile(CRadio& radio, const std::string& file) {
    if (!ReadIntoRadioBuffer(radio, file)) return false;
    radio.BuildChannelSummary(radio.data.RadioBuffer);
    return true;
}

std::string OutputPath(const std::string& argument) {
    return argument == "-" ? platform::kStandardOutputPath : argument;
}

// Follows the CLI11 validator convention: an empty string accepts the argument, and other text is
// the error shown.
std::string NamedOutput(const std::string& argument) {
    return argument.empty() ? "an empty name names no output" : "";
}

int SaveRadioFile(CRadio& radio, const std::uint8_t* block, const std::string& file) {
    return WriteRadioFile(radio, nullptr, block, OutputPath(file), RadioFileForm::Standard) ? 0 : 1;
}

bool ShowNotice(const ExchangeNotice& notice) {
    if (!notice.given()) return false;
    platform::host().messageBox(nullptr, notice.text, notice.caption, notice.icon,
                                platform::Buttons::Ok);
    return true;
}
