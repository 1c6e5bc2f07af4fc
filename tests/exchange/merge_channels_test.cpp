// Writing the chosen channels of a merge source into the data: copied from this model's files,
// rebuilt from the summaries of another model's.
#include <cstring>
#include <set>

#include "exchange/merge_source.h"
#include "merge_fixture.h"
#include "model/image_map.h"

namespace {

// Merges channels of a loaded source into RadioBuffer and compares the resulting bytes. A test
// builds a file with OtherModelFile or SameModelFile, loads it into run and merges, mostly through
// MergeInto, which also checks that the rest of the buffer stayed as it was. Start channels and
// the numbers given to MergeRefusal count from 1, the indexes of records, names and comments from
// 0, so a merge from 30 begins at index 29.
class MergeChannelsTest : public MergeTest {
  protected:
    // Merges into RadioBuffer from channel start on and checks that nothing but the record,
    // name and comment of the given channel indexes changed.
    void MergeInto(int start, const std::set<int>& changed) {
        const Bytes before(data.RadioBuffer, data.RadioBuffer + layout::kBlockSize);
        run.options.start = start;
        radio->MergeChannels(run, data.RadioBuffer);
        Bytes after(data.RadioBuffer, data.RadioBuffer + layout::kBlockSize);
        for (int index : changed) {
            // Puts the old bytes back into the copy wherever a change is allowed; whatever still
            // differs was written elsewhere. An allowed slot need not change, so the tests check
            // the contents themselves.
            const auto restore = [&](std::size_t offset, std::size_t length) {
                std::memcpy(after.data() + offset, before.data() + offset, length);
            };
            restore(layout::kImageOffset + layout::kRecordSize * index, layout::kRecordSize);
            restore(layout::kNameOffset + layout::kNameSize * index, layout::kNameSize);
            restore(layout::kCommentOffset + layout::kCommentSize * index, layout::kCommentSize);
            // The decode tone lies outside the record, in a table with one byte per channel, and a
            // merge may write it too.
            restore(layout::kImageOffset + layout::kDecodeToneTable + index, 1);
        }
        EXPECT_TRUE(after == before) << "bytes outside the merged channels changed";
    }
    std::string Comment(int index) {
        return reinterpret_cast<const char*>(radio->ChannelComment(data.RadioBuffer, index));
    }
    int DecodeTone(int index) const {
        return ImageOf(data.RadioBuffer)[layout::kDecodeToneTable + index];
    }
};

TEST_F(MergeChannelsTest, AnotherModelsChannelsAreRebuiltFromTheirSummaries) {
    struct Case {
        const char* what;
        OtherChannel channel;
        const char* record;
    };
    // Frequencies are in units of 10 Hz, tones in tenths of a hertz. In the first case 14694000 -
    // 14634000 = 60000, or 600 kHz, held as 06 00; the last byte is 43 for minus, 42 for plus and
    // 40 for simplex. A direction that contradicts the transmit frequency is dropped: 14700000
    // with minus 600 would need 14640000, not 14760000, so that record ends in 40.
    const Case cases[] = {
        {"minus 600", {14694000, 14634000, 0x11}, "14 69 40 00 06 00 08 43"},
        {"simplex keeps the standard offset",
         {14652000, 14652000, 0x01},
         "14 65 20 00 06 00 08 40"},
        {"plus 600", {14700000, 14760000, 0x21}, "14 70 00 00 06 00 08 42"},
        {"minus that does not give the transmit frequency",
         {14700000, 14760000, 0x11},
         "14 70 00 00 06 00 08 40"},
        {"plus 5 MHz with tone encode",
         {44200000, 44700000, 0x23, 1000},
         "44 20 00 00 50 00 0c 46"},
        {"tone squelch", {14652000, 14652000, 0x07, 1000}, "14 65 20 00 06 00 0c 4c"},
        {"no tone takes 88.5 Hz", {14652000, 14652000, 0x01, 0}, "14 65 20 00 06 00 08 40"},
        {"a tone the radio lacks without tone mode takes the nearest",
         {14652000, 14652000, 0x01, 1010},
         "14 65 20 00 06 00 0c 40"},
        {"a half kHz written exactly", {14601250, 14601250, 0x01}, "14 60 15 00 06 00 08 c0"},
        {"minus 587.5 kHz from a half kHz", {14601250, 14542500, 0x11}, "14 60 15 00 05 87 08 c3"},
        {"AM on the airband", {12000000, 12000000, 0x01}, "12 00 00 00 06 00 08 00"},
        {"a half kHz as the family writes it",
         {14601200, 14601200, 0x01},
         "14 60 15 00 06 00 08 c0"},
        {"skip", {14652000, 14652000, 0x09}, "14 65 20 00 06 00 08 60"},
    };
    std::vector<OtherChannel> channels;
    std::set<int> changed;
    for (const Case& c : cases) {
        channels.push_back(c.channel);
        changed.insert(29 + static_cast<int>(changed.size()));
    }
    ASSERT_EQ(Load(OtherModelFile(channels)), 1);
    MergeInto(30, changed);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        EXPECT_EQ(Record(data.RadioBuffer, 29 + i), cases[i].record) << cases[i].what;
}

TEST_F(MergeChannelsTest, ChannelsTheRadioCannotHoldAreNotMergedAndSayWhy) {
    struct Case {
        OtherChannel channel;
        const char* reason;
    };
    // From 14652000 to 44652000 is 30000000 units of 10 Hz, hence 300.000 MHz. 146.00625 MHz fits
    // a 6.25 kHz step but neither 5 nor 12.5 kHz. The last two cases show that tone mode makes the
    // tone binding: 101.0 Hz and a missing tone are refused here, whereas without tone mode they
    // become 100.0 and 88.5 Hz.
    const Case cases[] = {
        {{14652000, 44652000, 0x21}, "an offset of 300.000 MHz is not possible"},
        {{14652000, 0, 0x11}, "an offset of 146.520 MHz is not possible"},
        {{14652000, 95019250, 0x21},
         "transmit 950.1925 MHz is off the radio's 5 and 12.5 kHz steps"},
        {{14652000, 14612345, 0x11},
         "transmit 146.12345 MHz is off the radio's 5 and 12.5 kHz steps"},
        {{14600100, 14600100, 0x01}, "146.001 MHz is off the radio's 5 and 12.5 kHz steps"},
        {{14600625, 14600625, 0x01}, "146.00625 MHz is off the radio's 5 and 12.5 kHz steps"},
        {{14652000, 14652000, 0x07, 1010}, "101.0 Hz is not a tone of the radio"},
        {{14652000, 14652000, 0x03, 0}, "no tone is given"},
    };
    std::vector<OtherChannel> channels{{14652000, 14652000, 0x01, 885, "FIRST"}};
    for (const Case& c : cases) channels.push_back(c.channel);
    channels.push_back({14652000, 14652000, 0x01, 885, "LAST"});
    ASSERT_EQ(Load(OtherModelFile(channels)), 1);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        // The first case is channel 2 of the file, after FIRST, hence i + 2.
        EXPECT_EQ(MergeRefusal(*radio, run, i + 2), cases[i].reason) << i;
        EXPECT_EQ(radio->IsMergeCandidate(run, i + 2), 0) << i;
    }
    // FIRST and LAST land side by side, as the refused channels between them use up no place.
    MergeInto(30, {29, 30});
    EXPECT_EQ(Name(data.RadioBuffer, 29), "FIRST");
    EXPECT_EQ(Name(data.RadioBuffer, 30), "LAST");
}

TEST_F(MergeChannelsTest, ThisModelsRecordsAreCheckedAsBeforeAWrite) {
    Bytes file = SameModelFile({{0, "14 60 01 00 06 00 08 40"},
                                {1, "14 65 20 00 06 00 3c 40"},
                                {2, "14 65 20 00 06 00 08 40"},
                                {3, "14 65 20 00 06 00 08 40"}});
    // The record of channel 3 is valid; only its entry in the decode tone table is out of range,
    // so the check has to look beyond the record.
    ImageOf(file.data())[layout::kDecodeToneTable + 2] = 60;
    // Channel 4 has a valid record and a summary that calls it programmed, yet its used mark is
    // cleared, and the mark decides.
    radio->SetChannelUsed(file.data(), 3, 0);
    file[layout::kSummaryOffset + 3 * layout::kSummaryRecordSize] = 0x01;  // says programmed
    ASSERT_EQ(Load(file), 1);
    EXPECT_EQ(MergeRefusal(*radio, run, 1), "receive 146.001 MHz is not a valid frequency");
    EXPECT_EQ(MergeRefusal(*radio, run, 2), "encode tone index 60 is outside the tone table");
    EXPECT_EQ(MergeRefusal(*radio, run, 3), "decode tone index 60 is outside the tone table");
    EXPECT_EQ(MergeRefusal(*radio, run, 4), "its record is empty");
    const Bytes before(data.RadioBuffer, data.RadioBuffer + layout::kBlockSize);
    run.options.start = 1;
    radio->MergeChannels(run, data.RadioBuffer);
    EXPECT_TRUE(Bytes(data.RadioBuffer, data.RadioBuffer + layout::kBlockSize) == before);
}

TEST_F(MergeChannelsTest, EachChannelTakesItsDecodeToneAlong) {
    ASSERT_EQ(Load(OtherModelFile({{14652000, 14652000, 0x07, 1000},
                                   {14652000, 14652000, 0x03, 1318},
                                   {14652000, 14652000, 0x01, 0}})),
              1);
    MergeInto(40, {39, 40, 41});
    EXPECT_EQ(DecodeTone(39), 12);  // 100.0 Hz
    EXPECT_EQ(DecodeTone(40), 20);  // 131.8 Hz
    EXPECT_EQ(DecodeTone(41), 8);   // none: 88.5 Hz

    run.source.reset();
    Bytes file = SameModelFile({{0, "14 65 20 00 06 00 0c 4c"}});
    // A file of this model brings the table index itself. The record's encode tone is 0c, or 12,
    // so the 23 expected after the merge shows that the decode entry was not derived from the
    // record.
    ImageOf(file.data())[layout::kDecodeToneTable] = 23;
    ASSERT_EQ(Load(file), 1);
    MergeInto(50, {49});
    EXPECT_EQ(DecodeTone(49), 23);
}

TEST_F(MergeChannelsTest, ControlCharactersOfNamesAndCommentsBecomeBlanks) {
    // One character becomes one blank: \r\n leaves two, and the closing \x7f leaves the blank at
    // the end.
    ASSERT_EQ(
        Load(OtherModelFile({{14652000, 14652000, 0x01, 885, "AB\nC\tD", "Club\r\nnet\x7f"}})), 1);
    MergeInto(5, {4});
    EXPECT_EQ(Name(data.RadioBuffer, 4), "AB C D");
    EXPECT_EQ(Comment(4), "Club  net ");
}

// A name or comment keeps what Latin-1 holds; the bytes Latin-1 leaves to control codes are read
// as Windows-1252 and take the import's plain forms.
TEST_F(MergeChannelsTest, CharactersLatin1LacksTakeTheImportsPlainForms) {
    // In Windows-1252 \x80 is the euro sign; as EUR it brings the name to exactly the 6 characters
    // that are kept. \xE9 is a Latin-1 letter and stays, while \x81, which Windows-1252 leaves
    // undefined, becomes a question mark.
    ASSERT_EQ(Load(OtherModelFile(
                  {{14652000, 14652000, 0x01, 885, "5\x80 \xE9", "\x93quoted\x94 \x8Cuvre \x81"}})),
              1);
    MergeInto(5, {4});
    EXPECT_EQ(Name(data.RadioBuffer, 4), "5EUR \xE9");
    EXPECT_EQ(Comment(4), "'quoted' OEuvre ?");
}

TEST_F(MergeChannelsTest, NamesAndCommentsAreCutToTheSlotLessOne) {
    const std::string longComment(40, 'c');
    // A name keeps 6 characters and a comment 31, which leaves the last byte of the slot for the
    // closing zero that Comment reads up to. The short second channel fills the next slot, where
    // an overlong first one could spill.
    ASSERT_EQ(Load(OtherModelFile({{14652000, 14652000, 0x01, 885, "ABCDEFGHIJ", longComment},
                                   {14652000, 14652000, 0x01, 885, "SHORT", "Club net"}})),
              1);
    MergeInto(5, {4, 5});
    EXPECT_EQ(Name(data.RadioBuffer, 4), "ABCDEF");
    EXPECT_EQ(Comment(4), std::string(31, 'c'));
    EXPECT_EQ(Name(data.RadioBuffer, 5), "SHORT");
    EXPECT_EQ(Comment(5), "Club net");
}

TEST_F(MergeChannelsTest, ThisModelsRecordsAreCopiedUnchanged) {
    const char* records[] = {"14 65 20 00 06 00 08 40", "44 20 00 00 50 00 0c 66",
                             "12 00 00 00 06 00 08 20", "14 60 15 00 06 00 08 c0"};
    Bytes file = SameModelFile({{0, records[0]}, {1, records[1]}, {2, records[2]}, {3, records[3]}},
                               {{0, "ABCDEF"}, {3, "XY"}});
    // The 5 bytes include the closing zero, and the offset of one comment size picks the file's
    // second channel, which lands at index 10.
    std::memcpy(file.data() + layout::kCommentOffset + layout::kCommentSize, "Club", 5);
    ASSERT_EQ(Load(file), 1);
    MergeInto(10, {9, 10, 11, 12});
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Record(data.RadioBuffer, 9 + i), records[i]) << i;
    EXPECT_EQ(radio->IsChannelSkipped(data.RadioBuffer, 10), 1);
    EXPECT_EQ(radio->IsChannelUsed(data.RadioBuffer, 12), 1);
    EXPECT_EQ(Name(data.RadioBuffer, 9), "ABCDEF");
    EXPECT_EQ(Name(data.RadioBuffer, 12), "XY");
    EXPECT_EQ(Comment(10), "Club");
}

TEST_F(MergeChannelsTest, OnlyCandidatesArePlacedAndNothingPastTheLastChannel) {
    // SIX M is passed over without using a channel, so ONE and TWO fill 159 and 160. THREE finds
    // no place left and is dropped.
    ASSERT_EQ(Load(OtherModelFile({{14652000, 14652000, 0x01, 885, "ONE"},
                                   {5000000, 5000000, 0x01, 885, "SIX M"},  // out of band
                                   {14652000, 14652000, 0x01, 885, "TWO"},
                                   {14652000, 14652000, 0x01, 885, "THREE"}})),
              1);
    MergeInto(159, {158, 159});
    EXPECT_EQ(Name(data.RadioBuffer, 158), "ONE");
    EXPECT_EQ(Name(data.RadioBuffer, 159), "TWO");
}

}  // namespace
