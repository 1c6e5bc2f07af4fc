/*
 * Checks how channel records are coded and edited in the transfer buffer: the packed decimal
 * frequency and offset, the flag bits of byte 7, and the clear, copy and swap operations. A
 * channel is spread over a record, a seven-byte name, a comment and a decode tone, and the tests
 * pin down which of these an operation touches. Where an index lies outside the table, the whole
 * block is compared with a snapshot, so a stray write inside it would show wherever it landed.
 */
#include "model/channel_record.h"

#include <cstring>

#include "model/image_map.h"
#include "support/radio_fixture.h"

namespace {

class ChannelRecordTest : public RadioTest {
  protected:
    ChannelRecordTest() { radio->ResetData(); }
    std::uint8_t* Record(int index) { return radio->ChannelRecord(data.TransferBuffer, index); }
    // Names lie seven bytes apart with no room for a terminator after a full one; the tests here
    // touch just the first byte.
    std::uint8_t* Name(int index) { return data.TransferBuffer + layout::kNameOffset + 7 * index; }
    std::string Comment(int index) {
        return reinterpret_cast<const char*>(radio->ChannelComment(data.TransferBuffer, index));
    }
};

struct BcdCase {
    Khz value;
    // Rule 0 stores plain decimal digits; rule 1 stores the last digit in half-kilohertz steps
    // where it stands for a multiple of 2.5 kHz.
    int rule;
    const char* bytes;
};

// Under rule 1 the last digits 2, 5 and 7 stand for 2.5, 5 and 7.5 kHz and become 5, 10 and 15
// half-kilohertz steps, so 146017 ends in f. The digits 0 and 3 are stored as they are.
TEST_F(ChannelRecordTest, EncodesAndDecodesSixDigitBcd) {
    const BcdCase cases[] = {
        {146012, 1, "14 60 15"},  // 146.0125 MHz: the 2 stands for 2.5 kHz
        {146015, 1, "14 60 1a"}, {146017, 1, "14 60 1f"}, {146010, 1, "14 60 10"},
        {146013, 1, "14 60 13"}, {851025, 1, "85 10 2a"}, {600, 0, "00 06 00"},
        {5000, 0, "00 50 00"},   {146012, 0, "14 60 12"}, {999999, 0, "99 99 99"},
    };
    for (const auto& c : cases) {
        // Filled with ones so that a nibble the encoder leaves unwritten shows up in the hex text.
        std::uint8_t field[3] = {0xff, 0xff, 0xff};
        radio->EncodeBcd(field, c.value, 6, c.rule);
        EXPECT_EQ(Hex(field, 3), c.bytes) << c.value;
        EXPECT_EQ(radio->DecodeBcd(field, 6, c.rule), c.value) << c.value;
    }
}

TEST_F(ChannelRecordTest, EncodeTakesTheAbsoluteValueAndDropsExtraDigits) {
    std::uint8_t field[3];
    radio->EncodeBcd(field, -600, 6, 0);
    EXPECT_EQ(Hex(field, 3), "00 06 00");
    radio->EncodeBcd(field, 1234567, 6, 0);
    EXPECT_EQ(Hex(field, 3), "23 45 67");
}

TEST_F(ChannelRecordTest, DecodesTheLastNibbleByTheHalfStepRule) {
    // 0, 5, 10, 15 are what the program writes; the others come from records it did not write.
    const int expected[16] = {0, 1, 2, 3, 4, 2, 6, 7, 8, 9, 5, 5, 6, 6, 7, 7};
    // Nibble 5 and the nibbles from 10 up are halved and rounded down: 11 gives 5 and 15 gives 7.
    // The others stand for themselves, so 2 and 5 both read as 2 and the half kilohertz is lost in
    // the result.
    for (int nibble = 0; nibble < 16; ++nibble) {
        const std::uint8_t field[3] = {0x14, 0x60, static_cast<std::uint8_t>(0x10 | nibble)};
        EXPECT_EQ(radio->DecodeBcd(field, 6, 1), 146010 + expected[nibble]) << nibble;
    }
    const std::uint8_t field[3] = {0x14, 0x60, 0x15};
    EXPECT_EQ(radio->DecodeBcd(field, 6, 0), 146015);
}

TEST_F(ChannelRecordTest, OffsetLivesInBytesThreeToFive) {
    std::uint8_t rec[8] = {};
    radio->EncodeOffset(rec, 5000);
    EXPECT_EQ(Hex(rec, 8), "00 00 00 00 50 00 00 00");
    EXPECT_EQ(radio->DecodeOffset(rec), 5000);
}

TEST_F(ChannelRecordTest, FlagsOutsideTheChannelTableReadAsZeroAndAreNotWritten) {
    // The values lie on both sides of the table, including its nearest misses: -1 just before
    // index 0 and 160 just after the last scan edge.
    for (int index : {-1, -7, 160, 1000}) {
        EXPECT_EQ(radio->IsChannelUsed(data.TransferBuffer, index), 0) << index;
        EXPECT_EQ(radio->IsChannelSkipped(data.TransferBuffer, index), 0) << index;
    }
    std::uint8_t before[sizeof data.TransferBuffer];
    std::memcpy(before, data.TransferBuffer, sizeof before);
    radio->SetChannelUsed(data.TransferBuffer, -1, 0);
    radio->SetChannelSkip(data.TransferBuffer, 160, 1);
    EXPECT_EQ(std::memcmp(before, data.TransferBuffer, sizeof before), 0);
}

TEST_F(ChannelRecordTest, UsedAndSkipAreBitsFourAndFiveOfByteSeven) {
    EXPECT_EQ(radio->IsChannelUsed(data.TransferBuffer, 0), 1);
    EXPECT_EQ(radio->IsChannelUsed(data.TransferBuffer, 2), 0);
    radio->SetChannelUsed(data.TransferBuffer, 2, 1);
    radio->SetChannelSkip(data.TransferBuffer, 2, 7);
    // The used flag is stored inverted: a set bit 4 means blank. Marking the channel used leaves
    // 0x40, and any nonzero skip value, here 7, adds just 0x20.
    EXPECT_EQ(Record(2)[7], 0x60);
    EXPECT_EQ(radio->IsChannelSkipped(data.TransferBuffer, 2), 1);
    radio->SetChannelUsed(data.TransferBuffer, 2, 0);
    radio->SetChannelSkip(data.TransferBuffer, 2, 0);
    EXPECT_EQ(Record(2)[7], 0x50);
}

TEST_F(ChannelRecordTest, AHeaderCountBeyondTheTableIsBoundedByIt) {
    // Bytes 56 and 57 hold the channel count. At 0xffff it would admit index 200, so the table
    // size has to limit the index as well.
    data.TransferBuffer[56] = 0xff;
    data.TransferBuffer[57] = 0xff;
    EXPECT_EQ(radio->IsChannelUsed(data.TransferBuffer, 200), 0);
    std::uint8_t before[sizeof data.TransferBuffer];
    std::memcpy(before, data.TransferBuffer, sizeof before);
    radio->ClearChannel(data.TransferBuffer, 5000);  // would land far outside the block
    // One valid index is not enough: channel 2 must stay unchanged when its partner lies outside
    // the table.
    radio->SwapChannels(data.TransferBuffer, 1, 2000);
    radio->CopyChannel(data.TransferBuffer, 1, 2000);
    EXPECT_EQ(std::memcmp(before, data.TransferBuffer, sizeof before), 0);
}

TEST_F(ChannelRecordTest, ClearBlanksAChannelButNeverChannelOne) {
    for (int index : {0, 5}) {
        radio->SetChannelUsed(data.TransferBuffer, index, 1);
        radio->SetChannelSkip(data.TransferBuffer, index, 1);
        radio->SetChannelComment(data.TransferBuffer, index, "Club");
        Name(index)[0] = 'N';
    }
    std::uint8_t first[8];
    std::memcpy(first, Record(0), 8);

    radio->ClearChannel(data.TransferBuffer, 0);
    EXPECT_EQ(Hex(Record(0), 8), Hex(first, 8));
    EXPECT_EQ(Comment(0), "Club");

    radio->ClearChannel(data.TransferBuffer, 5);
    // The flags go from 0x60 to 0x50, so clearing drops the skip bit as it sets the blank bit.
    EXPECT_EQ(Hex(Record(5), 8), "14 60 10 00 06 00 08 50");  // frequency and tone stay
    EXPECT_EQ(Name(5)[0], 0);
    EXPECT_EQ(Comment(5), "");
}

TEST_F(ChannelRecordTest, CopyMovesRecordNameAndCommentButNotTheDecodeTone) {
    radio->SetChannelComment(data.TransferBuffer, 3, "Blank one");
    Name(3)[0] = 'X';
    radio->SetDecodeTone(0, 12);
    radio->SetDecodeTone(3, 20);

    // The destination comes first. Copying a blank channel can blank channel 1, although
    // ClearChannel refuses to.
    radio->CopyChannel(data.TransferBuffer, 0, 3);
    EXPECT_EQ(radio->IsChannelUsed(data.TransferBuffer, 0), 0);
    EXPECT_EQ(Comment(0), "Blank one");
    EXPECT_EQ(Name(0)[0], 'X');
    EXPECT_EQ(radio->GetDecodeTone(0), 12);
}

TEST_F(ChannelRecordTest, SwapExchangesRecordsNamesAndComments) {
    radio->SetChannelComment(data.TransferBuffer, 1, "UHF");
    radio->SetChannelComment(data.TransferBuffer, 4, "Spare");
    radio->SetChannelSkip(data.TransferBuffer, 1, 1);
    Name(1)[0] = 'U';
    radio->SetDecodeTone(1, 30);

    radio->SwapChannels(data.TransferBuffer, 1, 4);
    EXPECT_EQ(Hex(Record(4), 8), "44 00 00 00 50 00 08 60");
    EXPECT_EQ(Hex(Record(1), 8), "14 60 10 00 06 00 08 50");
    EXPECT_EQ(Comment(4), "UHF");
    EXPECT_EQ(Comment(1), "Spare");
    EXPECT_EQ(Name(4)[0], 'U');
    // Decode tones stay with their positions: index 1 keeps 30 and index 4 keeps the 8 it had
    // after the reset.
    EXPECT_EQ(radio->GetDecodeTone(1), 30);
    EXPECT_EQ(radio->GetDecodeTone(4), 8);
}

TEST_F(ChannelRecordTest, DecodesARecordForDisplay) {
    const std::uint8_t minus[8] = {0x14, 0x69, 0x40, 0x00, 0x06, 0x00, 0x0c, 0x4f};
    // The decode tone is not in the eight record bytes; it is looked up by the index passed beside
    // them.
    radio->SetDecodeTone(7, 49);
    const DecodedChannel c = DecodeChannel(*radio, minus, 7);
    EXPECT_EQ(c.receive, 146940);
    EXPECT_EQ(c.offset, 600);
    // Minus subtracts the offset: 146940 - 600 = 146340.
    EXPECT_EQ(c.transmit, 146340);
    EXPECT_EQ(c.duplex, DuplexMinus);
    EXPECT_EQ(c.toneMode, ToneSquelch);
    EXPECT_EQ(c.encodeTone, 1000);
    EXPECT_EQ(c.decodeTone, 2541);

    const std::uint8_t odd[8] = {0x14, 0x69, 0x40, 0x00, 0x06, 0x00, 50, 0x41};  // code 1
    // Tone byte 50 is one past the last table entry, 49, and gives 0. Duplex code 1 is neither
    // plus nor minus, so transmit equals receive.
    const DecodedChannel o = DecodeChannel(*radio, odd, 7);
    EXPECT_EQ(o.transmit, 146940);
    EXPECT_EQ(o.encodeTone, 0);
}

}  // namespace
