/*
 * Keeps the subcommands with what each one runs, and the file helpers they share. Commands are
 * added before the parse, and runChosen looks afterwards for the one the parser marked. A file is
 * read into TransferBuffer and copied to RadioBuffer only when the read succeeded; LoadRadioFile
 * then rebuilds the summary, which ReadIntoRadioBuffer leaves as read.
 */
#include "subcommands.h"

#include <utility>

#include "files/radio_file_writer.h"
#include "model/image_map.h"
#include "platform/atomic_save.h"
#include "radio/radio.h"

CLI::App* Subcommands::add(const std::string& name, const std::string& description, Run run) {
    CLI::App* command = app_.add_subcommand(name, description);
    entries_.push_back({command, std::move(run)});
    return command;
}

int Subcommands::runChosen() const {
    // The first parsed entry wins, which is enough because main requires exactly one subcommand.
    for (const Entry& entry : entries_)
        if (entry.command->parsed()) return entry.run();
    return 2;  // bad usage: no subcommand
}

bool ReadIntoRadioBuffer(const std::string& file) {
    if (!theRadio().ReadRadioFile(nullptr, TransferBuffer, file)) return false;
    CopyTransferToRadio();
    return true;
}

bool LoadRadioFile(const std::string& file) {
    if (!ReadIntoRadioBuffer(file)) return false;
    theRadio().BuildChannelSummary(RadioBuffer);
    return true;
}

std::string OutputPath(const std::string& argument) {
    return argument == "-" ? platform::kStandardOutputPath : argument;
}

int SaveRadioFile(const std::uint8_t* block, const std::string& file) {
    return WriteRadioFile(theRadio(), nullptr, block, file, RadioFileForm::Standard) ? 0 : 1;
}
