#include "exchange/import_placement.h"
#include "exchange_fixture.h"
#include "model/channel_record.h"
#include "model/image_map.h"
#include "model/import_run.h"

namespace {

class PlacementTest : public ExchangeTest {
  protected:
    PlacementTest() {
        for (int index = 0; index < layout::kChannelCount; ++index)
            for (std::uint8_t* block : {data.RadioBuffer, data.TransferBuffer})
                radio->SetChannelUsed(block, index, 0);
    }
    ImportEntry Entry(std::uint32_t rx, std::uint32_t second, int duplex = ImportSimplex) {
        ImportEntry e;
        e.rxFrequency = rx;
        e.secondFrequency = second;
        e.duplex = duplex;
        return e;
    }
    // One entry stored as a run of its own.
    int Store(const ImportEntry& e, int index) {
        ImportRun run;
        return radio->StoreImportedChannel(e, index, run);
    }
    int FreeBlock(int* length = nullptr) {
        int run = -1;
        const int first = radio->FindFreeBlock(data.RadioBuffer, run);
        if (length) *length = run;
        return first;
    }
};

TEST_F(PlacementTest, TheLongestRunOfEmptyMemoryChannelsIsProposed) {
    int length = 0;
    EXPECT_EQ(FreeBlock(&length), 1);
    EXPECT_EQ(length, 150);
    Use(1, 10);
    Use(51, 150);
    EXPECT_EQ(FreeBlock(&length), 11);
    EXPECT_EQ(length, 40);
    Use(1, 150);
    EXPECT_EQ(FreeBlock(&length), 1);
    EXPECT_EQ(length, 0);
}

TEST_F(PlacementTest, EqualRunsGoToTheEarlierAndScanEdgesCountOnlyWhenAsked) {
    Use(6, 6);
    Use(12, 150);
    EXPECT_EQ(FreeBlock(), 1);  // 1-5 and 7-11
    EXPECT_EQ(radio->CountFreeFrom(data.RadioBuffer, 151, 0), 0);
    EXPECT_EQ(radio->CountFreeFrom(data.RadioBuffer, 151, 1), 10);
    EXPECT_EQ(radio->CountFreeFrom(data.RadioBuffer, 7, 0), 5);
    EXPECT_EQ(radio->CountFreeFrom(data.RadioBuffer, 6, 1), 0);
}

TEST_F(PlacementTest, ARecordIsBuiltFromTheEntry) {
    struct Case {
        ImportEntry entry;
        const char* record;
    };
    auto tones = [](ImportEntry e, int mode, std::uint16_t encode, std::uint16_t decode) {
        e.toneMode = mode;
        e.encodeTone = encode;
        e.decodeTone = decode;
        return e;
    };
    const Case cases[] = {
        // simplex, standard offset asked for by an equal second frequency, FM, no tone: 88.5
        {Entry(146520, 146520), "14 65 20 00 06 00 08 40"},
        {Entry(147000, 600, ImportPlus), "14 70 00 00 06 00 08 42"},
        {Entry(446000, 5000, ImportMinus), "44 60 00 00 50 00 08 43"},
        // the 12.5 kHz raster: last digit coded, half-kHz flag set
        {Entry(146512, 600), "14 65 15 00 06 00 08 c0"},
        // the air band is AM
        {Entry(120000, 600), "12 00 00 00 06 00 08 00"},
        {tones(Entry(146520, 600), ImportToneEncode, 1000, 0), "14 65 20 00 06 00 0c 44"},
        {tones(Entry(146520, 600), ImportToneSquelch, 885, 1000), "14 65 20 00 06 00 08 4c"},
        // tones the radio does not offer take the nearest it does
        {tones(Entry(146520, 600), ImportToneEncode, 1005, 0), "14 65 20 00 06 00 0c 44"},
        {tones(Entry(146520, 600), ImportToneEncode, 9000, 0), "14 65 20 00 06 00 31 44"},
        // a split entry with a transmit frequency; one with only the default offset is simplex
        {Entry(146520, 147120, ImportSplit), "14 65 20 00 06 00 08 42"},
        {Entry(146520, 600, ImportSplit), "14 65 20 00 06 00 08 40"},
        // a transmit frequency in another band is no repeater offset the radio can hold
        {Entry(146520, 446000 - 146520, ImportPlus), "14 65 20 00 06 00 08 40"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Store(c.entry, 4), 1);
        EXPECT_EQ(RecordOf(4), c.record) << c.entry.rxFrequency << " " << c.entry.duplex;
    }
    EXPECT_TRUE(radio->IsChannelUsed(data.TransferBuffer, 4));
}

TEST_F(PlacementTest, DecodeToneSkipAndCommentGoWithTheChannel) {
    ImportEntry e = Entry(146520, 600);
    e.decodeTone = 1000;
    e.skip = 1;
    e.comment = "Newington";
    e.name = "W1AW";
    Store(e, 7);
    EXPECT_EQ(radio->GetDecodeTone(7), 12);
    EXPECT_TRUE(radio->IsChannelSkipped(data.TransferBuffer, 7));
    EXPECT_EQ(ChannelCommentText(*radio, data.TransferBuffer, 7), "Newington");
    e.decodeTone = 0;
    Store(e, 7);
    EXPECT_EQ(radio->GetDecodeTone(7), 8);
}

TEST_F(PlacementTest, ARefusedFrequencyTakesNoChannel) {
    ImportRun run;
    EXPECT_EQ(radio->StoreImportedChannel(Entry(175000, 600), 20, run), 0);
    EXPECT_TRUE(run.importFirstPending);
    EXPECT_EQ(radio->StoreImportedChannel(Entry(146520, 600), 20, run), 1);
    EXPECT_EQ(radio->StoreImportedChannel(Entry(146011, 600), 21, run), 0);  // off the raster
    EXPECT_EQ(radio->StoreImportedChannel(Entry(146550, 600), 21, run), 1);
    EXPECT_FALSE(run.importFirstPending);
    EXPECT_EQ(run.importNextChannel, 21);
    EXPECT_TRUE(radio->IsChannelUsed(data.TransferBuffer, 20));
    EXPECT_TRUE(radio->IsChannelUsed(data.TransferBuffer, 21));
    EXPECT_FALSE(radio->IsChannelUsed(data.TransferBuffer, 22));
    EXPECT_EQ(RecordOf(21).substr(0, 8), "14 65 50");
}

struct PlanCase {
    std::vector<int> named;  // the channel each chosen line names, 0 for none
    int start;
    std::vector<int> used;  // channel numbers that hold data
    bool overwrite;
    std::vector<int> indexes;  // kNoChannel (-1) for a line that does not fit
};

TEST(ImportPlan, LinesGoToFreeChannelsAndNamedChannelsAreKeptForTheirLines) {
    const std::vector<int> all11(11, 0);
    const PlanCase cases[] = {
        {{0, 0, 0}, 5, {}, false, {4, 5, 6}},
        // A channel taken already, or not on the radio, counts as none named.
        {{5, 0, 5, 3}, 4, {}, false, {4, 3, 5, 2}},
        {{161, 0}, 1, {}, false, {0, 1}},
        {all11, 150, {}, false, {149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159}},
        {all11, 151, {}, false, {150, 151, 152, 153, 154, 155, 156, 157, 158, 159, -1}},
        // Box clear: only the empty run from the start; a programmed channel stops it.
        {{0, 0, 0}, 5, {7}, false, {4, 5, -1}},
        {{0, 0, 0}, 5, {7}, true, {4, 5, 6}},
        {{0}, 7, {7}, false, {-1}},
        // A named channel that holds data is taken only with overwrite; else the line goes on.
        {{7, 0}, 1, {7}, false, {0, 1}},
        {{7, 0}, 1, {7}, true, {6, 0}},
        // A scan edge counts like any channel.
        {{0, 0}, 159, {160}, false, {158, -1}},
    };
    for (const PlanCase& c : cases) {
        std::vector<bool> used(layout::kChannelCount);
        for (int channel : c.used) used[channel - 1] = true;
        EXPECT_EQ(PlanImportChannels(c.named, c.start, used, c.overwrite), c.indexes)
            << c.named.size() << " from " << c.start << (c.overwrite ? " overwriting" : "");
    }
}

TEST(ImportPlan, TheCapacityIsWhatTheChoiceLeavesFromTheStart) {
    std::vector<bool> used(layout::kChannelCount);
    used[9] = used[150] = true;  // channel 10 and scan edge 1A
    EXPECT_EQ(ImportCapacity(used, 1, false), 9);
    EXPECT_EQ(ImportCapacity(used, 11, false), 140);  // up to the scan edge in use
    EXPECT_EQ(ImportCapacity(used, 152, false), 9);
    EXPECT_EQ(ImportCapacity(used, 10, false), 0);
    EXPECT_EQ(ImportCapacity(used, 1, true), 160);
    EXPECT_EQ(ImportCapacity(used, 160, true), 1);
    for (std::int64_t start : {0LL, -1LL, 161LL, 99999999999LL})
        EXPECT_EQ(ImportCapacity(used, start, true), 0) << start;
}

}  // namespace
