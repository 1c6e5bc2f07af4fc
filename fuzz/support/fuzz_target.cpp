#include "support/fuzz_target.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "model/data_set.h"
#include "model/image_map.h"
#include "model/radio_file_header.h"
#include "platform/headless/headless_host.h"

namespace {

constexpr std::string_view kWriteSeeds = "--write-seeds=";

int WriteSeeds(const std::filesystem::path& dir) {
    std::error_code ec;
    // The error is not looked at here: a folder that could not be made shows when the first seed
    // fails to write.
    std::filesystem::create_directories(dir, ec);
    for (const FuzzSeed& seed : FuzzSeeds()) {
        std::ofstream out(dir / seed.name, std::ios::binary | std::ios::trunc);
        out << seed.bytes;
        // Flushing first brings out write errors that buffering would hide.
        if (!out.flush()) {
            std::fprintf(stderr, "cannot write seed %s into %s\n", seed.name.c_str(), dir.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

// Weak, so that a target's own FuzzSeeds takes its place.
__attribute__((weak)) std::vector<FuzzSeed> FuzzSeeds() {
    return {};
}

namespace {

// What a fuzz run works with, made at its first input: libFuzzer calls the target as a plain
// function, so the run's one host, data set and radio live as long as the process.
struct FuzzProgram {
    // The radio reads its settings through the host, so the host is the program's first.
    struct InstalledHost {
        explicit InstalledHost(platform::Host& host) { platform::setHost(&host); }
    };
    platform::HeadlessHost host;
    InstalledHost installed{host};
    DataSet data;
    C640 radio{data};
};

}  // namespace

C640& FuzzRadio() {
    static FuzzProgram program;
    return program.radio;
}

std::vector<std::uint8_t> FuzzNewDataSet() {
    std::vector<std::uint8_t> block(layout::kBlockSize);
    WriteNewHeader(block.data());
    FuzzRadio().LoadDefaultImage(ImageOf(block.data()));
    FuzzRadio().BuildChannelSummary(block.data());
    return block;
}

void FuzzCheck(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property does not hold: %s\n", property);
    std::abort();
}

// libFuzzer calls this before it reads its own flags. "--write-seeds=DIR" writes the target's
// seeds into DIR and ends the run, without fuzzing.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    for (int i = 1; i < *argc; ++i) {
        const std::string_view arg = (*argv)[i];
        if (arg.starts_with(kWriteSeeds)) std::exit(WriteSeeds(arg.substr(kWriteSeeds.size())));
    }
    return 0;
}
