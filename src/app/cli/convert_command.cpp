#include <cstdint>
#include <vector>

#include "commands.h"
#include "files/radio_file_writer.h"
#include "model/image_map.h"
#include "radio/radio.h"

int CmdConvert(const std::string& in, const std::string& out, bool dos) {
    CRadio& radio = theRadio();
    std::vector<std::uint8_t> block(layout::kBlockSize);
    if (!radio.ReadRadioFile(nullptr, block.data(), in)) return 1;
    radio.BuildChannelSummary(block.data());  // a DOS file brings none
    const auto form = dos ? RadioFileForm::Dos : RadioFileForm::Standard;
    return WriteRadioFile(radio, nullptr, block.data(), out, form) ? 0 : 1;
}
