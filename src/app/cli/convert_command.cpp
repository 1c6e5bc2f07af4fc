#include <cstdint>
#include <memory>
#include <vector>

#include "files/radio_file_writer.h"
#include "model/image_map.h"
#include "radio/radio.h"
#include "subcommands.h"

namespace {

struct ConvertOptions {
    std::string in;
    std::string out;
    bool dos = false;  // the DOS form instead of the standard form
};

// Reads a radio file of either form and writes it in the standard form, or the DOS form.
int CmdConvert(CRadio& radio, const ConvertOptions& options) {
    std::vector<std::uint8_t> block(layout::kBlockSize);
    if (!radio.ReadRadioFile(nullptr, block.data(), options.in)) return 1;
    radio.BuildChannelSummary(block.data());  // a DOS file brings none
    const auto form = options.dos ? RadioFileForm::Dos : RadioFileForm::Standard;
    return WriteRadioFile(radio, nullptr, block.data(), OutputPath(options.out), form) ? 0 : 1;
}

}  // namespace

void AddConvertCommand(Subcommands& commands) {
    auto options = std::make_shared<ConvertOptions>();
    auto* convert = commands.add("convert", "write a radio file of either form in another form",
                                 [options](CRadio& radio) { return CmdConvert(radio, *options); });
    convert->add_option("IN", options->in, "radio file to read")->required();
    convert->add_option("OUT", options->out, "radio file to write")->required();
    convert->add_flag("--dos", options->dos, "write the DOS form instead of the standard form");
}
