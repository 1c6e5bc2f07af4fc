/*
 * Resets the radio object's data and saves its RadioBuffer as a radio file, under a name held in a
 * shared string that parsing fills before the run reads it.
 */
#include <memory>

#include "model/data_set.h"
#include "subcommands.h"
#include "model/image_map.h"
#include "radio/radio.h"

namespace {

int CmdNew(CRadio& radio, const std::string& file) {
    radio.ResetData();
    return SaveRadioFile(radio, radio.data.RadioBuffer, file);
}

}  // namespace

void AddNewCommand(Subcommands& commands) {
    auto file = std::make_shared<std::string>();
    auto* create = commands.add("new", "write a new data set to a radio file",
                                [file](CRadio& radio) { return CmdNew(radio, *file); });
    create->add_option("FILE", *file, "radio file to write")->required();
}
