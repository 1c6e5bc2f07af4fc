// The comparison of two data sets, field by field, as the user reads it.
#include "model/image_compare.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "model/image_map.h"
#include "support/radio_fixture.h"

namespace {

// Compares two whole blocks that begin as copies of the same new data set. A test changes bytes in
// b, and lines() runs the comparison and turns each difference into the text the user reads. The
// expected lists are complete and ordered, so a missing line, an extra one or a changed order
// fails. Radio fields are addressed from the start of the image, which imageB() finds inside the
// block, while names and comments are addressed from the start of the block itself.
class CompareTest : public RadioTest {
  protected:
    CompareTest() : a(layout::kBlockSize), b(layout::kBlockSize) {
        radio->ResetData();
        std::memcpy(a.data(), data.RadioBuffer, layout::kBlockSize);
        b = a;
    }
    std::uint8_t* imageB() { return b.data() + layout::kImageOffset; }
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const auto& d : CompareBlocks(*radio, a.data(), b.data()))
            out.push_back(DifferenceLine(d));
        return out;
    }
    std::vector<std::uint8_t> a, b;
};

TEST_F(CompareTest, EqualDataSetsHaveNoDifferences) {
    EXPECT_TRUE(lines().empty());
}

// Channel 1 of the new data set: 146.010 MHz simplex, offset 0.600, tone 88.5, FM, programmed.
TEST_F(CompareTest, EveryFieldIsNamedInPlainWords) {
    // Each case changes the new data set through either pointer; both point into b, so a change
    // made through one is seen by the same comparison. In channel 1's record, byte 2 going to 0x15
    // turns 146.010 into 146.0125, and the transmit line follows because a simplex channel sends
    // where it receives.
    const struct {
        const char* name;
        std::function<void(std::uint8_t* image, std::uint8_t* block)> change;
        // A change may bring a derived line with it. Minus duplex also moves transmit to 146.010 -
        // 0.600 = 145.410, but a new offset on a simplex channel leaves transmit alone and gives
        // one line. In the last case 21 bytes from 1500 reach byte 1520, channel 1's decode tone:
        // 0xee is reported there as index 238, and the 20 bytes before it as a run.
        std::vector<std::string> expected;
    } cases[] = {
        {"receive",
         [](std::uint8_t* im, std::uint8_t*) { im[2] = 0x15; },
         {"Channel 1: receive 146.010 MHz -> 146.0125 MHz",
          "Channel 1: transmit 146.010 MHz -> 146.0125 MHz"}},
        {"duplex",
         [](std::uint8_t* im, std::uint8_t*) { im[7] |= 0x03; },
         {"Channel 1: duplex simplex -> minus", "Channel 1: transmit 146.010 MHz -> 145.410 MHz"}},
        {"offset",
         [](std::uint8_t* im, std::uint8_t*) { im[4] = 0x05; },
         {"Channel 1: offset 0.600 MHz -> 0.500 MHz"}},
        {"tone mode",
         [](std::uint8_t* im, std::uint8_t*) { im[7] |= 0x0c; },
         {"Channel 1: tone mode off -> TSql"}},
        {"encode tone",
         [](std::uint8_t* im, std::uint8_t*) { im[6] = 60; },
         {"Channel 1: encode tone 88.5 Hz -> index 60 (outside the tone table)"}},
        {"decode tone",
         [](std::uint8_t* im, std::uint8_t*) { im[1520] = 12; },
         {"Channel 1: decode tone 88.5 Hz -> 100.0 Hz"}},
        {"skip",
         [](std::uint8_t* im, std::uint8_t*) { im[7] |= 0x20; },
         {"Channel 1: skip no -> yes"}},
        {"modulation",
         [](std::uint8_t* im, std::uint8_t*) { im[7] &= ~0x40; },
         {"Channel 1: modulation FM -> AM"}},
        {"programmed",
         [](std::uint8_t* im, std::uint8_t*) { im[8 + 7] |= 0x10; },
         {"Channel 2: programmed yes (receive 440.000 MHz, duplex simplex, offset 5.000 MHz, "
          "transmit 440.000 MHz, tone mode off, encode tone 88.5 Hz, decode tone 88.5 Hz, "
          "skip no, modulation FM, name (none), comment (none)) -> no"}},
        {"scan edge comment and name",
         [](std::uint8_t*, std::uint8_t* bl) {
             // Comments take 32 bytes each and names 7, indexed from zero. Index 150 is scan edge
             // 1A, so 159 is 5B. The name is expected first although the comment is written first.
             std::strcpy(reinterpret_cast<char*>(bl) + 5224 + 32 * 159, "Top");
             // The seven letters fill the slot, so the closing zero of strcpy falls on 4104 + 7 *
             // 160 = 5224, the first byte of channel 1's comment, which is empty here.
             std::strcpy(reinterpret_cast<char*>(bl) + 4104 + 7 * 159, "TOPEDGE");
         },
         {"Scan edge 5B: name (none) -> \"TOPEDGE\"", "Scan edge 5B: comment (none) -> \"Top\""}},
        {"call channel",
         [](std::uint8_t* im, std::uint8_t*) { im[1288 + 6] = 12; },
         {"UHF Call Channel: encode tone 88.5 Hz -> 100.0 Hz"}},
        {"VFO decode tone",
         [](std::uint8_t* im, std::uint8_t*) { im[1689] = 0; },
         {"900 VFO: decode tone 88.5 Hz -> 67.0 Hz"}},
        {"check box",
         [](std::uint8_t* im, std::uint8_t*) { im[1861] |= 0x01; },
         {"Beep Tone: on -> off"}},
        {"list entry",
         [](std::uint8_t* im, std::uint8_t*) { im[1856] = 0; },
         {"Dimmer: 4 (bright) -> 1 (dark)"}},
        {"list value without entry",
         [](std::uint8_t* im, std::uint8_t*) { im[1969] = 9; },
         {"F2 Key: V/MHz -> (value 9)"}},
        {"radio group",
         [](std::uint8_t* im, std::uint8_t*) { im[1967] |= 0x40; },
         {"Transmit Power: High -> Low"}},
        {"settings comment",
         [](std::uint8_t* im, std::uint8_t*) { std::memcpy(im + 1872, "Field Day", 9); },
         {"Comment: (none) -> \"Field Day\""}},
        {"auto dial",
         [](std::uint8_t* im, std::uint8_t*) {
             // Dial memories are 8 bytes apart, two digits to a byte with the high half first. The
             // bytes 55 51 23 40 with a count of 7 read 5551234; the last half byte lies past the
             // count.
             im[1728 + 8 * 2] = 0x55;
             im[1728 + 8 * 2 + 1] = 0x51;
             im[1728 + 8 * 2 + 2] = 0x23;
             im[1728 + 8 * 2 + 3] = 0x40;
             im[1840 + 2] = 7;
             // The selection counts from one, unlike the index 2 used above for the same memory,
             // and none is shown when nothing is selected.
             im[1854] = 3;
         },
         {"Auto dial 3: number (empty) -> 555-1234", "Auto dial: selected memory none -> 3"}},
        {"bits of a shared byte that the panel does not show",
         [](std::uint8_t* im, std::uint8_t*) { im[1861] |= 0x04; },
         {"Image byte 1861 (set-mode settings): 00 -> 04"}},
        {"model identification",
         [](std::uint8_t* im, std::uint8_t*) { im[1983] = '2'; },
         {"Image byte 1983 (model identification): 31 -> 32"}},
        {"long run of unused bytes, split where the area ends",
         [](std::uint8_t* im, std::uint8_t*) { std::memset(im + 1500, 0xee, 21); },
         {"Channel 1: decode tone 88.5 Hz -> index 238 (outside the tone table)",
          "Image bytes 1500-1519 (unused records): 20 bytes differ"}},
    };
    for (const auto& c : cases) {
        // Undoes the case before, since otherwise its differences would turn up in every later
        // list.
        b = a;
        c.change(imageB(), b.data());
        EXPECT_EQ(lines(), c.expected) << c.name;
    }
}

// What a blank record still holds means nothing to the radio: only its name and comment count.
TEST_F(CompareTest, ABlankChannelsLeftoverBytesAreNoDifference) {
    std::uint8_t* rec = imageB() + 8 * 9;  // channel 10, blank in both
    rec[0] = 0x44;
    // Index 60 is outside the tone table and would be reported on a programmed channel, as the
    // table of cases above shows; here it must stay silent.
    imageB()[1520 + 9] = 60;
    std::strcpy(reinterpret_cast<char*>(b.data()) + 5224 + 32 * 9, "old");
    EXPECT_EQ(lines(), (std::vector<std::string>{"Channel 10: comment (none) -> \"old\""}));
}

// Channel 10 programmed on one side from the bytes the blank side kept: every field is told.
TEST_F(CompareTest, AChannelProgrammedOnOneSideListsItsFields) {
    std::uint8_t* rec = imageB() + 8 * 9;
    // Frequencies are stored as decimal digits, two to a byte: 14 69 40 is 146.940 and 00 06 00 is
    // 0.600. 0x0c is tone index 12, 100.0 Hz. In 0x4f, 0x40 is FM, 0x0c TSql and 0x03 minus; 0x10,
    // which marks a blank channel, is clear.
    const std::uint8_t fields[] = {0x14, 0x69, 0x40, 0x00, 0x06, 0x00, 0x0c, 0x4f};
    std::memcpy(rec, fields, 8);
    imageB()[1520 + 9] = 12;
    std::strcpy(reinterpret_cast<char*>(b.data()) + 4104 + 7 * 9, "RPT");
    const std::string programmed =
        "yes (receive 146.940 MHz, duplex minus, offset 0.600 MHz, transmit 146.340 MHz, tone "
        "mode TSql, encode tone 100.0 Hz, decode tone 100.0 Hz, skip no, modulation FM, name "
        "\"RPT\", comment (none))";
    EXPECT_EQ(lines(), std::vector<std::string>{"Channel 10: programmed no -> " + programmed});
    // With the sides exchanged the same fields are listed before the arrow, so the details always
    // belong to the programmed side.
    std::swap(a, b);
    EXPECT_EQ(lines(), std::vector<std::string>{"Channel 10: programmed " + programmed + " -> no"});
}

TEST_F(CompareTest, TheDifferingChannelsAreNamedOnceEach) {
    // Duplex, transmit and skip all differ on this channel, yet its name may appear once only.
    imageB()[7] |= 0x23;     // channel 1: minus and skip
    imageB()[1280 + 6] = 0;  // VHF call channel tone
    imageB()[1856] = 1;      // a setting: not a channel
    const auto differences = CompareBlocks(*radio, a.data(), b.data());
    EXPECT_EQ(DifferingChannels(differences), "Channel 1, VHF Call Channel");
}

}  // namespace
