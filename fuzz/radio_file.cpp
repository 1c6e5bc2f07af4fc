// The radio file reader, both forms, from the file's bytes.
#include <algorithm>
#include <cstring>
#include <span>

#include "files/radio_file_reader.h"
#include "model/image_map.h"
#include "support/fuzz_target.h"

namespace {

using Block = std::vector<std::uint8_t>;

// The data set the program starts with, a comment in its first channel.
Block NewDataSet() {
    Block block = FuzzNewDataSet();
    std::memcpy(block.data() + layout::kCommentOffset, "Repeater", 8);
    return block;
}

std::string Text(const Block& bytes) {
    return {bytes.begin(), bytes.end()};
}

std::string Read(std::span<const std::uint8_t> file, Block& block) {
    block.assign(layout::kBlockSize, 0xee);
    return ReadRadioData(file, block.data(), FuzzRadio().modelCode, "fuzz.kvf");
}

}  // namespace

std::vector<FuzzSeed> FuzzSeeds() {
    const Block block = NewDataSet();
    return {{"standard.kvf", Text(block)},
            {"dos.kvf", EncodeDosFile(ImageOf(block.data()), FuzzRadio().modelCode)}};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Block block;
    if (!Read({data, size}, block).empty()) {
        FuzzCheck(std::ranges::all_of(block, [](std::uint8_t b) { return b == 0xee; }),
                  "a refused file leaves the block alone");
        return 0;
    }
    // What was read saves and reads back the same, in either form.
    Block again;
    FuzzCheck(Read(block, again).empty() && again == block, "the standard form reads back");
    const std::string dos = EncodeDosFile(ImageOf(block.data()), FuzzRadio().modelCode);
    FuzzCheck(Read({reinterpret_cast<const std::uint8_t*>(dos.data()), dos.size()}, again).empty(),
              "the DOS form reads back");
    FuzzCheck(std::equal(ImageOf(again.data()), ImageOf(again.data()) + layout::kImageSize,
                         ImageOf(block.data())),
              "the DOS form keeps the image");
    return 0;
}
