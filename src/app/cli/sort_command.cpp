// kvclone-cli sort: the memory channels of a radio file reordered as Memory > Sort Channels
// does, written to another file.
#include <iostream>
#include <memory>
#include <vector>

#include "subcommands.h"
#include "model/channel_sort.h"
#include "model/image_map.h"
#include "radio/radio.h"

namespace {

struct SortOptions {
    std::string in;
    std::string key;
    std::string out;
};

// The memory channels of a radio file in the order of the key, written in the standard form.
int CmdSort(CRadio& radio, const SortOptions& options) {
    std::vector<std::uint8_t> block(layout::kBlockSize);
    if (!radio.ReadRadioFile(nullptr, block.data(), options.in)) return 1;
    const std::vector<std::uint8_t> before = block;
    SortMemoryChannels(radio, block.data(), *SortKeyNamed(options.key));
    if (block != before) radio.ClearEditMark(block.data());  // a channel edit, as in the program
    radio.BuildChannelSummary(block.data());
    return SaveRadioFile(radio, block.data(), options.out);
}

}  // namespace

void AddSortCommand(Subcommands& commands) {
    auto options = std::make_shared<SortOptions>();
    auto* sort = commands.add(
        "sort", "reorder the memory channels of a radio file and write them to another file",
        [options](CRadio& radio) { return CmdSort(radio, *options); });
    sort->add_option("FILE", options->in, "radio file to read")->required();
    sort->add_option("--by", options->key, "the key: frequency, name or comment")
        ->required()
        ->check(CLI::IsMember({"frequency", "name", "comment"}));
    sort->add_option("--out", options->out, "radio file to write")->required();
}
