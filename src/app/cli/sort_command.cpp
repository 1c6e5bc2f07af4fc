// kvclone-cli sort: the memory channels of a radio file reordered as Memory > Sort Channels
// does, written to another file.
#include <iostream>
#include <vector>

#include "commands.h"
#include "files/radio_file_writer.h"
#include "model/channel_sort.h"
#include "model/image_map.h"
#include "radio/radio.h"

namespace {

struct SortOptions {
    std::string in;
    std::string key;
    std::string out;
};
SortOptions options;

}  // namespace

CLI::App* AddSortCommand(CLI::App& app) {
    auto* sort = app.add_subcommand(
        "sort", "reorder the memory channels of a radio file and write them to another file");
    sort->add_option("FILE", options.in, "radio file to read")->required();
    sort->add_option("--by", options.key, "the key: frequency, name or comment")
        ->required()
        ->check(CLI::IsMember({"frequency", "name", "comment"}));
    sort->add_option("--out", options.out, "radio file to write")->required();
    return sort;
}

int RunSortCommand() {
    CRadio& radio = theRadio();
    std::vector<std::uint8_t> block(layout::kBlockSize);
    if (!radio.ReadRadioFile(nullptr, block.data(), options.in)) return 1;
    const std::vector<std::uint8_t> before = block;
    SortMemoryChannels(radio, block.data(), *SortKeyNamed(options.key));
    if (block != before) radio.ClearEditMark(block.data());  // a channel edit, as in the program
    radio.BuildChannelSummary(block.data());
    return WriteRadioFile(radio, nullptr, block.data(), options.out, RadioFileForm::Standard) ? 0
                                                                                              : 1;
}
