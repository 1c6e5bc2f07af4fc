#include <iostream>
#include <vector>

#include "commands.h"
#include "model/image_compare.h"
#include "model/image_map.h"
#include "radio/radio.h"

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
