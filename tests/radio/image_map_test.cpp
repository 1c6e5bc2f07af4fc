/*
 * Pins down where each piece of radio data lies in the data block and what a fresh data set
 * contains. Every test starts from ResetData, which fills RadioBuffer and TransferBuffer alike;
 * the tests then compare raw bytes, or change something through an accessor and look for it at its
 * fixed offset. Two kinds of offset occur: those applied to ImageOf() count from the start of the
 * radio image, while those applied to a buffer count from the start of the block, 2100 bytes
 * earlier.
 */
#include "model/image_map.h"

#include <gtest/gtest.h>

#include <cstring>

#include "model/radio_file_header.h"
#include "support/radio_fixture.h"

namespace {

class ImageMapTest : public RadioTest {
  protected:
    ImageMapTest() { radio->ResetData(); }
    const std::uint8_t* image() const { return ImageOf(data.RadioBuffer); }
};

TEST_F(ImageMapTest, DefaultImageByteForByte) {
    // Records are 8 bytes each and channel n starts at 8 * n, so channel 159 sits at 1272 and ends
    // at 1280, where the call records begin.
    struct {
        int offset;
        int count;
        std::string bytes;
    } expected[] = {
        {0, 8, "14 60 10 00 06 00 08 40"},
        {8, 8, "44 00 00 00 50 00 08 40"},
        {16, 8, "14 60 10 00 06 00 08 50"},
        {8 * 149, 8, "14 60 10 00 06 00 08 50"},
        {8 * 150, 16, "14 00 00 00 06 00 08 40 45 00 00 00 50 00 08 40"},
        {8 * 159, 8, "14 60 10 00 06 00 08 50"},
        {1280, 16, "14 60 10 00 06 00 08 40 44 00 00 00 50 00 08 40"},
        {1296, 24, Hex(std::array<std::uint8_t, 24>{}.data(), 24)},
        {1320, 8, "12 70 00 00 00 00 08 80"},
        {1328, 8, "14 60 10 00 06 00 08 40"},
        {1336, 8, "36 00 00 00 00 00 08 40"},
        {1344, 8, "44 00 00 00 50 00 08 40"},
        {1352, 8, "90 00 00 00 00 00 08 c0"},
        {1360, 16, "14 60 10 00 06 00 08 50 44 00 00 00 50 00 08 50"},
        {1504, 16, "14 60 10 00 06 00 08 50 44 00 00 00 50 00 08 50"},
        {1856, 16, "03 02 01 00 00 00 00 00 01 00 00 02 00 05 05 02"},
        {1872, 16, "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20"},
        {1952, 8, "14 60 10 00 06 00 08 40"},
        {1960, 16, "c0 00 05 00 00 08 01 00 03 04 0b 0c 80 00 00 00"},
        {1976, 8, "31 38 39 33 30 30 30 31"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(Hex(image() + e.offset, e.count), e.bytes) << "image offset " << e.offset;
    // The tone bytes: one per record, all 8 by default. ASSERT stops at the first wrong byte
    // instead of reporting up to 208 of them.
    for (int i = 1520; i < 1728; ++i) ASSERT_EQ(image()[i], 0x08) << i;
    for (int i = 1728; i < 1856; ++i) ASSERT_EQ(image()[i], 0) << i;
    for (int i = 1888; i < 1952; ++i) ASSERT_EQ(image()[i], 0) << i;
}

TEST_F(ImageMapTest, NewDataSetHasTheFixedHeader) {
    const RadioFileHeader h = ReadHeader(data.RadioBuffer);
    EXPECT_EQ(h.magic, "KV");
    EXPECT_EQ(h.version, 70);
    EXPECT_EQ(h.modelTag, "6400");
    EXPECT_EQ(h.layoutRevision, 1u);
    EXPECT_EQ(h.fileSize, 10344u);
    EXPECT_EQ(h.modelName, "Kavo KV-640");
    EXPECT_EQ(h.channelCount, 160);
    EXPECT_EQ(h.summaryRecordSize, 12);
    EXPECT_EQ(h.nameSize, 7);
    EXPECT_EQ(h.commentSize, 32);
    // The tables adjoin: 180 + 160 * 12 = 2100 is the image, 4104 + 160 * 7 = 5224 the comments,
    // and 5224 + 160 * 32 = 10344 the file size. Changing one size or count moves what follows.
    EXPECT_EQ(h.summaryOffset, 180u);
    EXPECT_EQ(h.nameOffset, 4104u);
    EXPECT_EQ(h.commentOffset, 5224u);
    EXPECT_EQ(h.imageOffset, 2100u);
    for (int i = 80; i < 180; ++i) ASSERT_EQ(data.RadioBuffer[i], 0) << i;
    EXPECT_EQ(radio->ChannelCount(data.RadioBuffer), 160);
}

TEST_F(ImageMapTest, ResetDataGivesAnUntitledCleanSetInBothBuffers) {
    // The fixture has already reset once, so both flags are turned the wrong way first; otherwise
    // the checks would pass without a second reset.
    radio->file.modified = true;
    radio->file.untitled = false;
    radio->ResetData();
    EXPECT_EQ(radio->file.fileTitle, "NONAME.kvf");
    EXPECT_EQ(radio->file.filePath, "NONAME.kvf");  // no data directory configured
    EXPECT_FALSE(radio->file.modified);
    EXPECT_TRUE(radio->file.untitled);
    EXPECT_EQ(std::memcmp(data.RadioBuffer, data.TransferBuffer, sizeof data.RadioBuffer), 0);
    // Names and comments take up the rest of the block and start out empty.
    for (int i = layout::kNameOffset; i < layout::kBlockSize; ++i) ASSERT_EQ(data.RadioBuffer[i], 0);

    // The directory survives the reset and is joined to the default name with a slash.
    radio->file.dataDir = "/home/ham/radio";
    radio->ResetData();
    EXPECT_EQ(radio->file.filePath, "/home/ham/radio/NONAME.kvf");
}

TEST_F(ImageMapTest, SpecialIndexesAddressTheirRecordsAndTones) {
    // Both columns are image offsets and follow one rule, tone = 1520 + record / 8. For Vfo127
    // that is 1520 + 165 = 1685.
    struct {
        int index;
        int record;
        int tone;
    } specials[] = {{Vfo127, 1320, 1685}, {Vfo144, 1328, 1686}, {Vfo360, 1336, 1687},
                    {Vfo440, 1344, 1688}, {Vfo900, 1352, 1689}, {CallVhf, 1280, 1680},
                    {CallUhf, 1288, 1681}};
    for (const auto& s : specials) {
        EXPECT_EQ(radio->SpecialRecord(data.RadioBuffer, s.index), ImageOf(data.RadioBuffer) + s.record);
        // The value differs for each index, so a tone stored in another one's place would show.
        // The setter's effect is looked up in TransferBuffer.
        radio->SetDecodeTone(s.index, 40 + s.index);
        EXPECT_EQ(ImageOf(data.TransferBuffer)[s.tone], 40 + s.index);
        EXPECT_EQ(radio->GetDecodeTone(s.index), 40 + s.index);
    }
    // Ordinary channel numbers such as 0 and 5 are not special either, and yield nullptr like the
    // unassigned negative ones.
    for (int index : {-6, 0, 5, -9}) EXPECT_EQ(radio->SpecialRecord(data.RadioBuffer, index), nullptr);
}

TEST_F(ImageMapTest, IndexMinusSixNamesNothing) {
    std::uint8_t before[layout::kBlockSize];
    std::memcpy(before, data.TransferBuffer, sizeof before);
    // The write must be dropped without changing a single byte of the block; the read then gives
    // 8, the same as the default tone.
    radio->SetDecodeTone(-6, 33);
    EXPECT_EQ(std::memcmp(before, data.TransferBuffer, sizeof before), 0);
    EXPECT_EQ(radio->GetDecodeTone(-6), 8);
}

TEST_F(ImageMapTest, ChannelAccessorsAddressTheirSlots) {
    EXPECT_EQ(radio->ChannelRecord(data.RadioBuffer, 0), data.RadioBuffer + 2100);
    EXPECT_EQ(radio->ChannelRecord(data.RadioBuffer, 159), data.RadioBuffer + 2100 + 8 * 159);
    radio->SetDecodeTone(159, 21);
    // Block offset 2100 + 1520 + 159 = 3779, the tone byte of the last channel.
    EXPECT_EQ(data.TransferBuffer[2100 + 1520 + 159], 21);
    EXPECT_EQ(radio->ChannelComment(data.TransferBuffer, 3), data.TransferBuffer + 5224 + 3 * 32);

    // A slot has 32 bytes and the last is kept for the terminating zero, so 40 characters are cut
    // to 31.
    radio->SetChannelComment(data.TransferBuffer, 3, std::string(40, 'x'));
    const auto* slot = reinterpret_cast<const char*>(radio->ChannelComment(data.TransferBuffer, 3));
    EXPECT_EQ(std::string(slot), std::string(31, 'x'));
    radio->SetChannelComment(data.TransferBuffer, 3, "Club net");
    // slot points into the buffer and so sees the new text. The comparison stops at the first
    // zero, which must now follow the 8 characters although the slot was full before.
    EXPECT_EQ(std::string(slot), "Club net");
    EXPECT_EQ(slot[31], 0);
}

TEST_F(ImageMapTest, ClearEditMarkTouchesOnlyItsByte) {
    std::uint8_t before[layout::kBlockSize];
    // This byte is 0 in a fresh image, so a non-zero value is planted to make the clearing
    // visible.
    ImageOf(data.TransferBuffer)[1961] = 0x5a;
    std::memcpy(before, data.TransferBuffer, sizeof before);
    radio->ClearEditMark(data.TransferBuffer);
    // The snapshot gets the one expected change, at block offset 4061; comparing whole blocks then
    // catches a write anywhere else.
    before[2100 + 1961] = 0;
    EXPECT_EQ(std::memcmp(before, data.TransferBuffer, sizeof before), 0);
}

}  // namespace
