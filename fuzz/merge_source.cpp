// The merge source loader and what the merge reads through its section table: summaries,
// names and comments of any layout, the filters, and the channels written from them, which the
// radio must be able to hold.
#include "exchange/merge_source.h"

#include <algorithm>
#include <cstring>

#include "model/band_plan.h"
#include "model/channel_plan_check.h"
#include "model/image_map.h"
#include "model/radio_file_header.h"
#include "model/write_checks.h"
#include "support/fuzz_target.h"

namespace {

using Block = std::vector<std::uint8_t>;

// Both lengths count the terminating zero: 4 + 1 for the name, 13 + 1 for the comment.
Block NewDataSet() {
    Block block = FuzzNewDataSet();
    std::memcpy(block.data() + layout::kNameOffset, "CALL", 5);
    std::memcpy(block.data() + layout::kCommentOffset, "Club repeater", 14);
    return block;
}

// Another model's file of two channels, its areas in another order and of other sizes.
Block OtherModelFile() {
    // The areas follow each other: comments at 180, names at 260, summaries at 280, and the file
    // ends at 312. The sizes and offsets written below must agree with this.
    constexpr int kComments = 180, kNames = kComments + 2 * 40, kSummaries = kNames + 2 * 10;
    Block file(kSummaries + 2 * 16);
    std::memcpy(file.data(), "RD", 2);
    WriteWord(file.data() + 2, 70);
    std::memcpy(file.data() + 4, "7000", 4);
    WriteLong(file.data() + 12, static_cast<std::uint32_t>(file.size()));
    std::memcpy(file.data() + 16, "Kavo KV-700", 11);
    // Two channels, then the bytes each takes in the summaries, names and comments. The
    // multipliers and steps in this function repeat these numbers.
    const std::uint16_t table[] = {2, 16, 10, 40};
    for (int i = 0; i < 4; ++i) WriteWord(file.data() + 56 + 2 * i, table[i]);
    WriteLong(file.data() + 64, kSummaries);
    WriteLong(file.data() + 68, kNames);
    WriteLong(file.data() + 72, kComments);
    for (int n = 0; n < 2; ++n) {
        // The fields written end at byte 12 of the 16, the length CheckSource asks to find inside
        // the source.
        std::uint8_t* s = file.data() + kSummaries + 16 * n;
        s[0] = n ? 0x23 : 0x11;
        WriteLong(s + 2, n ? 44200000 : 14694000);
        WriteLong(s + 6, n ? 44700000 : 14634000);
        WriteWord(s + 10, 1000);
        // Ten characters fill the name field to its last byte, so no zero ends it: a reader must
        // go by the size in the header. The comment is followed by zeros, as the block starts out
        // cleared.
        std::memcpy(file.data() + kNames + 10 * n, "NAMEOFTEN!", 10);
        std::memcpy(file.data() + kComments + 40 * n, "club net", 8);
    }
    return file;
}

std::string Text(const Block& bytes) {
    return {bytes.begin(), bytes.end()};
}

// True when [p, p + length) lies inside the source's bytes.
bool InSource(const MergeRun& run, const void* p, std::size_t length) {
    const Block& bytes = run.source->bytes;
    const auto* at = static_cast<const std::uint8_t*>(p);
    return at >= bytes.data() && at + length <= bytes.data() + bytes.size();
}

// The record, name, comment and decode tone of every channel from index first on may change;
// nothing else.
bool OnlyChannelsFrom(int first, const Block& before, const Block& after) {
    // Puts the old bytes back wherever a change is allowed and compares the whole blocks, so that
    // a difference left over lies outside those places. An area the merge may newly change needs
    // its own restore here.
    Block restored = after;
    for (int index = first; index < layout::kChannelCount; ++index) {
        const auto restore = [&](std::size_t offset, std::size_t length) {
            std::memcpy(restored.data() + offset, before.data() + offset, length);
        };
        restore(layout::kImageOffset + layout::kRecordSize * index, layout::kRecordSize);
        restore(layout::kNameOffset + layout::kNameSize * index, layout::kNameSize);
        restore(layout::kCommentOffset + layout::kCommentSize * index, layout::kCommentSize);
        restore(layout::kImageOffset + layout::kDecodeToneTable + index, 1);
    }
    return restored == before;
}

// The checks before a write but the band plan's advice, which the user may send against:
// what the radio itself cannot hold.
std::vector<std::string> RadioProblems(CRadio& radio, const std::uint8_t* block) {
    // The advice is taken out by comparing whole lines, so it is recognised only while both calls
    // word it the same. Other problems stay in the list.
    std::vector<std::string> problems = CheckBeforeWrite(radio, block);
    const auto advice = PlanProblemLines(radio, block, PlanOfRegion(ChosenRegion(radio)));
    std::erase_if(problems,
                  [&](const std::string& p) { return std::ranges::count(advice, p) > 0; });
    return problems;
}

// Needs an adopted source. It first checks every channel the header counts and counts the
// candidates, then merges into fresh data sets and compares the result with that count.
void CheckSource(MergeRun& run) {
    C640& radio = FuzzRadio();
    const RadioFileHeader& h = run.source->header;
    FuzzCheck(run.source->bytes.size() == h.fileSize, "the source holds what its header counts");
    int candidates = 0;
    // Source channels are numbered from 1, while the channels of a block are indexed from 0.
    for (int n = 1; n <= h.channelCount; ++n) {
        FuzzCheck(InSource(run, radio.MergeSourceRecord(run, n), 12),
                  "a summary lies in the source");
        // A size of 0 means that the file has no such area, and then the pointer is not asked for.
        FuzzCheck(h.nameSize == 0 || InSource(run, radio.MergeSourceName(run, n), h.nameSize),
                  "a name lies in the source");
        FuzzCheck(
            h.commentSize == 0 || InSource(run, radio.MergeSourceComment(run, n), h.commentSize),
            "a comment lies in the source");
        const int candidate = radio.IsMergeCandidate(run, n);
        FuzzCheck(!candidate || radio.IsMergeableChannel(run, n), "a candidate is available");
        // Added as a number, so the total is right only while a candidate is reported as exactly
        // 1.
        candidates += candidate;
    }
    FuzzCheck(radio.MergeSourceRecord(run, h.channelCount + 1) == nullptr,
              "no channel after the last");

    const Block before = NewDataSet();
    // Shows that the starting point has no problems of its own, so one found after a merge comes
    // from the merge.
    FuzzCheck(CheckBeforeWrite(radio, before.data()).empty(), "the new data set is fit to send");
    // With 160 channels these starts leave room for 160, 11 and 2, so that longer sources also run
    // into the end of the table.
    for (int start : {1, 150, 159}) {
        // Each start gets its own copy, so channels placed by the previous one do not count as
        // changes.
        Block block = before;
        run.options.start = start;
        radio.MergeChannels(run, block.data());
        FuzzCheck(OnlyChannelsFrom(start - 1, before, block), "only the channels merged change");
        // Candidates beyond the last channel are not placed: five of them from start 159 give 2,
        // at indexes 158 and 159.
        const int placed = std::min(candidates, layout::kChannelCount - start + 1);
        for (int index = start - 1; index < start - 1 + placed; ++index) {
            // At most six characters fit before the zero at index 6, so a ten-character name like
            // those of the other model's seed has to be cut.
            FuzzCheck(block[layout::kNameOffset + layout::kNameSize * index + 6] == 0,
                      "a merged name keeps its terminator");
            FuzzCheck(radio.IsChannelUsed(block.data(), index), "a merged channel is programmed");
        }
        FuzzCheck(RadioProblems(radio, block.data()).empty(),
                  "every merged channel passes the checks before a write");
    }
}

}  // namespace

std::vector<FuzzSeed> FuzzSeeds() {
    return {{"same-model.kvf", Text(NewDataSet())}, {"other-model.rdf", Text(OtherModelFile())}};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    C640& radio = FuzzRadio();
    MergeOptions options;
    MergeRun run(radio, options);
    // An empty text means that the source was adopted; otherwise run.source must still be null,
    // which CheckSource could not work with.
    if (!AdoptMergeSource(run, data, size, "fuzz.rdf").empty()) {
        FuzzCheck(run.source == nullptr, "a refused file leaves no source");
        return 0;
    }
    // The same source is checked twice, without and then with the filters, and the candidates are
    // counted anew each time.
    CheckSource(run);
    options.hamOnly = true;
    options.useKey = true;
    SetMergeKey(options, "club");
    CheckSource(run);
    return 0;
}
