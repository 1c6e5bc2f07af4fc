#include <memory>

#include "commands.h"
#include "files/radio_file_writer.h"
#include "model/image_map.h"
#include "radio/radio.h"

namespace {

int CmdNew(const std::string& file) {
    CRadio& radio = theRadio();
    radio.ResetData();
    return WriteRadioFile(radio, nullptr, RadioBuffer, file, RadioFileForm::Standard) ? 0 : 1;
}

}  // namespace

void AddNewCommand(Subcommands& commands) {
    auto file = std::make_shared<std::string>();
    auto* create = commands.add("new", "write a new data set to a radio file",
                                [file] { return CmdNew(*file); });
    create->add_option("FILE", *file, "radio file to write")->required();
}
