#include <iostream>
#include <memory>
#include <vector>

#include "subcommands.h"
#include "model/image_compare.h"
#include "model/image_map.h"
#include "radio/radio.h"

namespace {

struct DiffOptions {
    std::string first;
    std::string second;
};

// Every difference between two radio files of either form, one line each: 0 when there is none,
// 1 when they differ, 2 when a file cannot be read.
int CmdDiff(const std::string& first, const std::string& second) {
    CRadio& radio = theRadio();
    std::vector<std::uint8_t> a(layout::kBlockSize), b(layout::kBlockSize);
    // The reader has said why on standard error.
    if (!radio.ReadRadioFile(nullptr, a.data(), first)) return 2;
    if (!radio.ReadRadioFile(nullptr, b.data(), second)) return 2;
    const std::vector<ImageDifference> differences = CompareBlocks(radio, a.data(), b.data());
    if (differences.empty()) {
        std::cout << "No differences.\n";
        return 0;
    }
    for (const ImageDifference& d : differences) std::cout << DifferenceLine(d) << '\n';
    return 1;
}

}  // namespace

void AddDiffCommand(Subcommands& commands) {
    auto options = std::make_shared<DiffOptions>();
    auto* diff = commands.add("diff", "list every difference between two radio files",
                              [options] { return CmdDiff(options->first, options->second); });
    diff->add_option("A", options->first, "first radio file")->required();
    diff->add_option("B", options->second, "second radio file")->required();
}
