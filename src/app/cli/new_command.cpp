/*
 * Resets the radio's data, then saves RadioBuffer as a radio file of the standard form; the reset
 * comes first because the buffer is what gets written.
 */
#include <memory>

#include "subcommands.h"
#include "model/image_map.h"
#include "radio/radio.h"

namespace {

int CmdNew(const std::string& file) {
    theRadio().ResetData();
    return SaveRadioFile(RadioBuffer, file);
}

}  // namespace

void AddNewCommand(Subcommands& commands) {
    auto file = std::make_shared<std::string>();
    auto* create = commands.add("new", "write a new data set to a radio file",
                                [file] { return CmdNew(*file); });
    create->add_option("FILE", *file, "radio file to write")->required();
}
