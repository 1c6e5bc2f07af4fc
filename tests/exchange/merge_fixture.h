#pragma once
// A new data set with a main window, and the other radio files a merge reads: files of this
// model as it saves them, and files of another model with a layout of their own.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/merge_source.h"
#include "support/file_bytes.h"
#include "support/radio_fixture.h"

// One channel of another model's file, as its summary, name and comment describe it.
struct OtherChannel {
    std::uint32_t rx = 0;  // units of 10 Hz
    std::uint32_t tx = 0;
    std::uint8_t flags = 0x01;  // programmed
    int tone = 885;             // tenths of a hertz
    std::string name;
    std::string comment;
};

// Where another model keeps its tables: other entry sizes and areas in another order.
struct OtherLayout {
    int summarySize = 16;
    int nameSize = 10;
    int commentSize = 100;
    std::uint32_t offsetBits = 0;  // set in the high half of every area offset
};

class MergeTest : public RadioTest {
  protected:
    MergeTest();
    ~MergeTest() override;

    std::string PathOf(const std::string& name) const { return (dir / name).string(); }
    std::string WriteFile(const std::string& name, const Bytes& bytes) const;
    // Chooses the file in the next file dialog and loads it as the source of the test's run.
    int Load(const std::string& path);
    int Load(const Bytes& bytes) { return Load(WriteFile("source.rdf", bytes)); }

    // A file of another model ("RD", model tag "7000"), the comments first, then the names,
    // then the summaries.
    static Bytes OtherModelFile(const std::vector<OtherChannel>& channels,
                                const OtherLayout& layout = {});
    // Offsets of the areas in such a file.
    static constexpr int kOtherComments = 200;
    static std::uint32_t OtherNames(int count, const OtherLayout& layout) {
        return kOtherComments + count * layout.commentSize;
    }
    static std::uint32_t OtherSummaries(int count, const OtherLayout& layout) {
        return OtherNames(count, layout) + count * layout.nameSize;
    }

    // A file of this model as the program saves it: the new data set with every channel empty but
    // the records given.
    Bytes SameModelFile(const std::vector<std::pair<int, std::string>>& records,
                        const std::vector<std::pair<int, std::string>>& names = {}) const;

    // The record of a channel index in a block, as "14 60 10 00 06 00 08 40".
    std::string Record(const std::uint8_t* block, int index) const;
    void SetRecord(std::uint8_t* block, int index, const std::string& bytes) const;
    std::string Name(const std::uint8_t* block, int index) const;

    std::filesystem::path dir;
    MergeRun run{*radio, exchange.merge};  // a merge on the options the program keeps
};
