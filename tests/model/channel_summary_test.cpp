/*
 * Checks the channel summary derived from the records: 160 entries of twelve bytes from byte 180
 * of the radio buffer. An entry holds a flag byte, a zero byte, the receive and transmit
 * frequencies as four-byte counts of 10 Hz, and a two-byte tone in tenths of a hertz. The tests
 * change record bytes directly, which leaves the summary stale until it is rebuilt, either by the
 * build call or by a view refresh.
 */
#include <cstring>

#include "model/radio_file_header.h"
#include "model/image_map.h"
#include "support/radio_fixture.h"

namespace {

class ChannelSummaryTest : public RadioTest {
  protected:
    ChannelSummaryTest() { radio->ResetData(); }

    std::uint8_t* Summary(int index) { return data.RadioBuffer + 180 + 12 * index; }
    void Put(int index, std::initializer_list<std::uint8_t> bytes) {
        std::memcpy(radio->ChannelRecord(data.RadioBuffer, index), bytes.begin(), 8);
    }
};

TEST_F(ChannelSummaryTest, ANewDataSetListsChannelsOneTwoAndTheFirstScanEdges) {
    for (int index = 0; index < 160; ++index) {
        const bool programmed = index == 0 || index == 1 || index == 150 || index == 151;
        EXPECT_EQ(Summary(index)[0], programmed ? 1 : 0) << index;
    }
    // Numbers are stored low byte first: 28 cb de 00 is 0xdecb28 = 14601000, and 75 03 is 0x375 =
    // 885.
    EXPECT_EQ(Hex(Summary(0), 12), "01 00 28 cb de 00 28 cb de 00 75 03");  // 146.010, 88.5 Hz
    EXPECT_EQ(ReadLong(Summary(151) + 2), 45000000u);
    EXPECT_EQ(Hex(Summary(2), 12), "00 00 00 00 00 00 00 00 00 00 00 00");
}

TEST_F(ChannelSummaryTest, FlagsFrequenciesAndToneFollowTheRecord) {
    const struct {
        std::uint8_t flags;  // byte 7 of the record
        std::uint8_t tone;   // byte 6
        int summaryFlags;
        std::uint32_t transmit;
        int toneTenths;
    } cases[] = {
        {0x40, 8, 0x01, 14694000, 885},    // simplex, tone off
        {0x44, 8, 0x03, 14694000, 885},    // encode
        {0x48, 8, 0x01, 14694000, 885},    // mode 2 reads as off
        {0x4c, 12, 0x07, 14694000, 1000},  // tone squelch
        {0x63, 8, 0x19, 14634000, 885},    // minus, skipped
        {0x42, 49, 0x21, 14754000, 2541},  // plus
        {0x41, 8, 0x01, 14694000, 885},    // code 1 reads as simplex
        {0xc0, 50, 0x01, 14694000, 1000},  // a tone byte outside the table gives 100.0 Hz
    };
    // Bit 0 marks a programmed channel, encode adds 2 and tone squelch adds 6. Minus takes 600 kHz
    // off the transmit count: 14694000 - 60000 = 14634000. The tone is filled in even with tone
    // mode off.
    for (const auto& c : cases) {
        Put(3, {0x14, 0x69, 0x40, 0x00, 0x06, 0x00, c.tone, c.flags});
        radio->BuildChannelSummary(data.RadioBuffer);
        EXPECT_EQ(Summary(3)[0], c.summaryFlags) << int{c.flags};
        EXPECT_EQ(Summary(3)[1], 0);
        EXPECT_EQ(ReadLong(Summary(3) + 2), 14694000u);
        EXPECT_EQ(ReadLong(Summary(3) + 6), c.transmit) << int{c.flags};
        EXPECT_EQ(ReadWord(Summary(3) + 10), c.toneTenths) << int{c.flags};
    }
}

TEST_F(ChannelSummaryTest, HalfKilohertzFrequenciesCountInWholeKilohertz) {
    Put(3, {0x14, 0x60, 0x15, 0x00, 0x06, 0x00, 0x08, 0xc0});
    EXPECT_EQ(radio->BuildChannelSummary(data.RadioBuffer), 160);
    // The record means 146.0125 MHz, but the count is 14601200 and not 14601250.
    EXPECT_EQ(ReadLong(Summary(3) + 2), 14601200u);
}

TEST_F(ChannelSummaryTest, IsRebuiltWhenTheViewIsRefreshed) {
    // Junk in the entry shows that a refresh writes it anew.
    std::memset(Summary(0), 0xee, 12);
    Put(1, {0x44, 0x00, 0x00, 0x00, 0x50, 0x00, 0x08, 0x50});  // now blank
    radio->RefreshView();
    EXPECT_EQ(Summary(0)[0], 1);
    EXPECT_EQ(Summary(0)[1], 0);
    EXPECT_EQ(Hex(Summary(1), 12), "00 00 00 00 00 00 00 00 00 00 00 00");
}

TEST_F(ChannelSummaryTest, AHeaderCountBeyondTheTableStaysInsideTheSummary) {
    WriteWord(data.RadioBuffer + 56, 0xffff);
    std::uint8_t image[1984];
    // The image starts right after the summary, at 180 + 160 * 12 = 2100, so a 161st entry would
    // overwrite its first bytes.
    std::memcpy(image, data.RadioBuffer + 2100, sizeof image);
    radio->BuildChannelSummary(data.RadioBuffer);
    EXPECT_EQ(std::memcmp(image, data.RadioBuffer + 2100, sizeof image), 0);
    EXPECT_EQ(Summary(151)[0], 1);
}

}  // namespace
