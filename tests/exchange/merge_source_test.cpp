// Loading the other radio file of a merge, reaching its channels, and the filters.
#include "exchange/merge_source.h"

#include <cstring>
#include <functional>

#include "merge_fixture.h"
#include "model/image_map.h"
#include "model/radio_file_header.h"

namespace {

// The path is appended after the line break; the other message stands without one.
constexpr const char* kNotRadioFile = "Not a radio data file:\n";
constexpr const char* kInvalidFormat = "Radio data file has invalid format";

// A programmed simplex channel with no name, so that a test varies only what it is about. 14550000
// stands for 145.5 MHz.
OtherChannel On(std::uint32_t rx, const std::string& comment = "") {
    return {rx, rx, 0x01, 885, "", comment};
}

using MergeSourceTest = MergeTest;

// No file is chosen beforehand, so the dialog ends as a cancel: the load returns 0, the source
// stays null and no message appears.
TEST_F(MergeSourceTest, AsksForTheFileWithTheMergeFiltersAndLeavesNoSourceOnCancel) {
    radio->file.dataDir = "/data/radios";
    EXPECT_EQ(radio->LoadMergeSource(run), 0);
    // ASSERT rather than EXPECT, since the lines below index into the list and must not run when
    // it is shorter.
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    const platform::FileDialogRequest& r = ui.fileDialogs[0];
    EXPECT_EQ(r.kind, platform::FileDialogRequest::Open);
    EXPECT_EQ(r.caption, "Radio File for Merge");
    ASSERT_EQ(r.filters.size(), 3u);
    EXPECT_EQ(r.filters[0].description, "KAVO Radio Files (*.kvf)");
    EXPECT_EQ(r.filters[1].description, "Radio Files (*.rdf)");
    EXPECT_EQ(r.filters[1].pattern, "*.rdf");
    EXPECT_EQ(r.filters[2].pattern, "*.*");
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_EQ(r.initialDirectory, "/data/radios");
    EXPECT_EQ(r.defaultExtension, "kvf");
    EXPECT_TRUE(r.fileMustExist);
    EXPECT_EQ(run.source, nullptr);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MergeSourceTest, RefusesWhatIsNoRadioFileOfTheFamily) {
    // One channel in the default layout gives 326 bytes, with the comment at 200, the name at 300
    // and the summary at 310. Each case below spoils a single thing in a copy of it.
    const Bytes good = OtherModelFile({On(14550000)});
    struct Case {
        const char* what;
        std::function<void(Bytes&)> change;
        bool namesPath;  // "Not a radio data file", else "invalid format"
    };
    // The first four cases fail on what identifies a radio file and get the message with the path;
    // the others pass that stage and fail on their sizes. The offset cases leave an entry one byte
    // short: 9 bytes for a 10-byte name, 99 for a 100-byte comment, and 11 for a summary whose
    // last field, the tone, ends at byte 12. With a count of 2, the summaries would end at 310 + 2
    // * 16 = 342, past 326.
    const Case cases[] = {
        {"shorter than a header", [](Bytes& f) { f.resize(179); }, true},
        {"another magic", [](Bytes& f) { std::memcpy(f.data(), "KW", 2); }, true},
        {"another version", [](Bytes& f) { WriteWord(f.data() + 2, 71); }, true},
        {"a size of 64 KiB", [](Bytes& f) { WriteLong(f.data() + 12, 65536); }, true},
        {"a size below a header", [](Bytes& f) { WriteLong(f.data() + 12, 179); }, false},
        {"shorter than its size", [](Bytes& f) { f.pop_back(); }, false},
        {"summaries past the end",
         [](Bytes& f) { WriteLong(f.data() + 64, ReadLong(f.data() + 12) - 11); }, false},
        {"names past the end",
         [](Bytes& f) { WriteLong(f.data() + 68, ReadLong(f.data() + 12) - 9); }, false},
        {"comments past the end",
         [](Bytes& f) { WriteLong(f.data() + 72, ReadLong(f.data() + 12) - 99); }, false},
        {"more channels than entries", [](Bytes& f) { WriteWord(f.data() + 56, 2); }, false},
    };
    for (const Case& c : cases) {
        Bytes file = good;
        c.change(file);
        const std::string path = WriteFile("bad.kvf", file);
        // Cleared for each case, so that exactly one message must come from this load.
        ui.messages.clear();
        EXPECT_EQ(Load(path), 0) << c.what;
        EXPECT_EQ(run.source, nullptr) << c.what;
        ASSERT_EQ(ui.messages.size(), 1u) << c.what;
        EXPECT_EQ(ui.messages[0].text, c.namesPath ? kNotRadioFile + path : kInvalidFormat)
            << c.what;
        EXPECT_EQ(ui.messages[0].caption, "KV-640 Programmer");
        EXPECT_EQ(ui.messages[0].icon, platform::Icon::Stop);
        EXPECT_EQ(ui.messages[0].owner, radio->windows.main);
    }

    // The dialog returns a path where no file was written, so opening it fails, which has a
    // message of its own.
    EXPECT_EQ(Load(PathOf("missing.kvf")), 0);
    EXPECT_EQ(ui.messages.back().text, "Cannot open file:\n" + PathOf("missing.kvf"));
}

// The file holds 376 bytes while its header still says 326, and only those 326 may reach the
// source. The second load differs in the magic alone, "KV" instead of "RD".
TEST_F(MergeSourceTest, TakesEitherMagicAndOnlyTheBytesItsHeaderCounts) {
    Bytes file = OtherModelFile({On(14550000)});
    const std::size_t size = file.size();
    file.resize(size + 50, 0xee);  // whatever follows is not the source's
    ASSERT_EQ(Load(file), 1);
    EXPECT_EQ(run.source->bytes.size(), size);

    std::memcpy(file.data(), "KV", 2);
    ASSERT_EQ(Load(file), 1);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MergeSourceTest, ReachesSummariesNamesAndCommentsThroughTheSectionTable) {
    OtherLayout l;
    // With two channels the summaries start at 420 (0x1a4), so the table holds 0x301a4. Used
    // whole, that offset would lie far beyond the end of the file.
    l.offsetBits = 0x30000;  // only the low half of an offset counts
    ASSERT_EQ(Load(OtherModelFile({{14652000, 14652000, 0x01, 1000, "FIRST", "one"},
                                   {44000000, 44500000, 0x21, 885, "SECOND", "two"}},
                                  l)),
              1);
    // Channels of a source are numbered from 1. The transmit frequency sits 6 bytes into the
    // summary, and neighbouring records lie one summarySize of the file apart.
    EXPECT_EQ(std::string(radio->MergeSourceName(run, 2)), "SECOND");
    EXPECT_EQ(std::string(radio->MergeSourceComment(run, 1)), "one");
    EXPECT_EQ(ReadLong(radio->MergeSourceRecord(run, 2) + 6), 44500000u);
    EXPECT_EQ(radio->MergeSourceRecord(run, 2) - radio->MergeSourceRecord(run, 1), l.summarySize);
    // 0 and 3 are the numbers just outside a source of two channels: the accessors return null and
    // the filter rejects them.
    for (int n : {0, 3}) {
        EXPECT_EQ(radio->MergeSourceRecord(run, n), nullptr) << n;
        EXPECT_EQ(radio->MergeSourceName(run, n), nullptr) << n;
        EXPECT_EQ(radio->MergeSourceComment(run, n), nullptr) << n;
        EXPECT_EQ(radio->IsMergeCandidate(run, n), 0) << n;
    }
    // Without a source, even a number that was valid before gives null.
    run.source.reset();
    EXPECT_EQ(radio->MergeSourceRecord(run, 1), nullptr);
}

// The cases probe both sides of each limit, in units of 10 Hz. The limits themselves belong to the
// bands: 118 to 174 MHz and 400 to 470 MHz are available, and the ham filter narrows this to 144
// to 148 MHz and 430 to 450 MHz.
TEST_F(MergeSourceTest, ProgrammedChannelsInTheRadiosBandsAreAvailableAndTheHamFilterKeepsTwo) {
    struct Case {
        std::uint32_t rx;
        bool available;
        bool ham;
    };
    const Case cases[] = {
        {14550000, true, true},   {5000000, false, false},  {22000000, false, false},
        {11800000, true, false},  {11799999, false, false}, {17400000, true, false},
        {17400001, false, false}, {40000000, true, false},  {47000000, true, false},
        {47000001, false, false}, {39999999, false, false}, {86000000, false, false},
        {14652000, true, true},   {44000000, true, true},   {16255000, true, false},
        {46000000, true, false},  {14800000, true, true},   {45000000, true, true},
        {14400000, true, true},   {43000000, true, true},   {14399999, true, false},
        {14800001, true, false},  {42999999, true, false},  {45000001, true, false},
    };
    std::vector<OtherChannel> channels;
    for (const Case& c : cases) channels.push_back(On(c.rx));
    // Its frequency passes in the first case above, so only the cleared flag can make the check
    // after the loop fail.
    channels.push_back({14550000, 14550000, 0x00, 885, "", ""});  // not programmed
    ASSERT_EQ(Load(OtherModelFile(channels)), 1);
    const int count = static_cast<int>(std::size(cases));
    for (int n = 1; n <= count; ++n) {
        const Case& c = cases[n - 1];
        EXPECT_EQ(radio->IsMergeableChannel(run, n), c.available) << c.rx;
        EXPECT_EQ(PassesMergeFilters(*radio, run, n), c.available) << c.rx;
        // Switched on for one check and off again, because the next channel is first tested
        // without the ham filter.
        run.options.hamOnly = true;
        EXPECT_EQ(PassesMergeFilters(*radio, run, n), c.ham) << c.rx << " ham only";
        run.options.hamOnly = false;
    }
    EXPECT_EQ(radio->IsMergeableChannel(run, count + 1), 0);
}

// All six channels share one available frequency, so the key alone decides. A comment entry holds
// 100 characters, which means the 81 of the last CLUB are all in the file and it is the search
// that stops at 80, after "CLU".
TEST_F(MergeSourceTest, TheKeyIsFoundInTheFirstEightyCharactersInAnyCase) {
    const std::string far = std::string(76, '.') + "CLUB";  // ends at character 80
    const std::string beyond = std::string(77, '.') + "CLUB";
    ASSERT_EQ(Load(OtherModelFile({On(14652000, "City CLUB Repeater"), On(14652000, "club net"),
                                   On(14652000, "Marine"), On(14652000, far), On(14652000, beyond),
                                   On(14652000, "")})),
              1);
    // One digit per channel in file order: "110100" means that channels 1, 2 and 4 pass.
    const auto candidates = [&] {
        std::string passed;
        for (int n = 1; n <= 6; ++n) passed += radio->IsMergeCandidate(run, n) ? '1' : '0';
        return passed;
    };
    SetMergeKey(run.options, "club");
    EXPECT_EQ(candidates(), "111111");  // the key counts only with Use Key
    run.options.useKey = true;
    EXPECT_EQ(candidates(), "110100");
    // Use Key is still on here, and even the channel without a comment passes.
    SetMergeKey(run.options, "");
    EXPECT_EQ(candidates(), "111111");  // an empty key filters nothing
    // The whole key has to appear, not just one of its words, so "club net" no longer passes.
    SetMergeKey(run.options, "cLuB Repeater");
    EXPECT_EQ(candidates(), "100000");
}

// The 31st character, the "b", is dropped from the key as typed and from its upper-case copy
// alike, which keeps the two the same length.
TEST_F(MergeSourceTest, TheKeyKeepsThirtyCharacters) {
    SetMergeKey(run.options, std::string(30, 'a') + "b");
    EXPECT_EQ(run.options.key, std::string(30, 'a'));
    EXPECT_EQ(run.options.upperKey, std::string(30, 'A'));
}

}  // namespace
