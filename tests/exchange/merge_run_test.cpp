// One merge without its dialog: what the source offers under the filters, and the merge into
// RadioBuffer with its refusals.
#include <string>
#include <vector>

#include "exchange/merge_source.h"
#include "merge_fixture.h"
#include "model/image_map.h"

namespace {

class MergeRunTest : public MergeTest {
  protected:
    // Two channels the radio can hold (one off the ham bands), one it cannot, one not
    // programmed; channel 24 of the data holds one already.
    MergeRunTest() {
        radio->SetChannelUsed(data.RadioBuffer, 23, 1);
        const std::string path =
            WriteFile("other.rdf", OtherModelFile({{14652000, 14652000, 0x01, 885, "GOOD", "club"},
                                                   {14652000, 44652000, 0x21, 885, "SPLIT", "club"},
                                                   {46000000, 46000000, 0x01, 885, "BIZ", ""},
                                                   {14652000, 14652000, 0x00, 885, "NONE", ""}}));
        // load takes the path directly, with no file dialog, and an empty text means that the
        // source was accepted.
        EXPECT_EQ(run.load(path), "");
    }
    static std::vector<std::string> RefusedLines(const MergeSummary& summary) {
        std::vector<std::string> lines;
        for (const MergeCandidate& refused : summary.refused)
            lines.push_back(refused.refusedLine());
        return lines;
    }
    Bytes Data() const { return Bytes(data.RadioBuffer, data.RadioBuffer + layout::kBlockSize); }
};

using Lines = std::vector<std::string>;
constexpr const char* kSplit = "Channel 2: an offset of 300.000 MHz is not possible";

TEST_F(MergeRunTest, TheSummaryCountsWhatPassesTheFiltersAndListsWhatTheRadioCannotHold) {
    // With no filter GOOD and BIZ can be merged; Ham Only drops BIZ. CLUB matches the comments of
    // GOOD and SPLIT whatever the case, but only GOOD counts as selected. A key that matches
    // nothing empties the refused list too.
    const struct {
        bool hamOnly;
        const char* key;  // nullptr: Use Key off
        int selected;
        Lines refused;
    } cases[] = {
        {false, nullptr, 2, {kSplit}},
        {true, nullptr, 1, {kSplit}},
        {false, "CLUB", 1, {kSplit}},
        {true, "nowhere", 0, {}},
    };
    for (const auto& c : cases) {
        run.options.hamOnly = c.hamOnly;
        run.options.useKey = c.key != nullptr;
        SetMergeKey(run.options, c.key ? c.key : "");
        const MergeSummary summary = run.summary();
        EXPECT_EQ(summary.radioType, "Kavo KV-700");
        // SPLIT counts as available though the radio cannot hold it; NONE does not, as its flags
        // mark it not programmed.
        EXPECT_EQ(summary.available, 3);
        EXPECT_EQ(summary.selected, c.selected) << c.hamOnly << (c.key ? c.key : "");
        EXPECT_EQ(RefusedLines(summary), c.refused);
    }
}

TEST_F(MergeRunTest, AMergeIsRefusedWithItsReasonAndChangesNothing) {
    const Bytes before = Data();
    // 22 is a legal start, so the unmatched key is the reason there. From 23 the two candidates
    // need 23 and 24, and 24 is in use.
    const struct {
        int start;
        const char* key;
        MergeOutcome outcome;
        const char* text;
        platform::Icon icon;
    } cases[] = {
        {0, nullptr, MergeOutcome::IllegalStart, "Illegal Start Channel", platform::Icon::Stop},
        {160, nullptr, MergeOutcome::IllegalStart, "Illegal Start Channel", platform::Icon::Stop},
        {22, "nowhere", MergeOutcome::NothingSelected, "No memories selected for merge",
         platform::Icon::Information},
        {23, nullptr, MergeOutcome::CannotFit,
         "Cannot fit selected memories.\nUse lower start channel, and/or select overwrite.",
         platform::Icon::Stop},
    };
    for (const auto& c : cases) {
        // All cases share one run, so the key options are set afresh in each pass; otherwise the
        // unmatched key would carry over into the last case.
        run.options.useKey = c.key != nullptr;
        SetMergeKey(run.options, c.key ? c.key : "");
        const MergeApplied applied = run.apply(c.start, false);
        EXPECT_EQ(applied.outcome, c.outcome) << c.start;
        EXPECT_EQ(applied.notice.text, c.text);
        EXPECT_EQ(applied.notice.caption, "KV-640 Programmer");
        EXPECT_EQ(applied.notice.icon, c.icon);
    }
    EXPECT_TRUE(Data() == before);
    EXPECT_FALSE(radio->file.modified);
}

TEST_F(MergeRunTest, OverwriteMergesTheCandidatesFromTheStartAndKeepsTheChoice) {
    // Set beforehand, so that finding 0 afterwards shows the merge cleared it.
    ImageOf(data.RadioBuffer)[layout::kEditMark] = 1;
    const MergeApplied applied = run.apply(23, true);
    EXPECT_EQ(applied.outcome, MergeOutcome::Merged);
    EXPECT_FALSE(applied.notice.given());
    // Start 23 is index 22. SPLIT lies between the two in the file but takes no place, so BIZ
    // follows at index 23, over the channel already there, and index 24 stays free.
    EXPECT_EQ(Name(data.RadioBuffer, 22), "GOOD");
    EXPECT_EQ(Name(data.RadioBuffer, 23), "BIZ");
    EXPECT_FALSE(radio->IsChannelUsed(data.RadioBuffer, 24));
    // The summary of the merged channels is rebuilt: 460.000 MHz in units of 10 Hz.
    const std::uint8_t* summary = data.RadioBuffer + layout::kSummaryOffset + 12 * 23;
    EXPECT_EQ(summary[2] | summary[3] << 8 | summary[4] << 16 | summary[5] << 24, 46000000);
    EXPECT_EQ(ImageOf(data.RadioBuffer)[layout::kEditMark], 0);
    // The start and the overwrite choice were passed to apply and not set in options, so these
    // checks show that a merge stores them there itself.
    EXPECT_EQ(run.options.start, 23);
    EXPECT_TRUE(run.options.overwrite);
    EXPECT_TRUE(radio->file.modified);
}

}  // namespace
