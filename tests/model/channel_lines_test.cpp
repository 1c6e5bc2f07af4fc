/*
 * Checks the text built from channel records: the list box line, the wider print line and the
 * channel label. The tests write raw eight-byte records and comments into the transfer buffer,
 * have one channel formatted, and compare the result character for character, so spacing counts as
 * much as content. The fixture first resets the data and fills a headless list dialog, because
 * showing a line replaces an item that is already there.
 */
#include <cstring>

#include "model/image_map.h"
#include "support/radio_fixture.h"

namespace {

class ChannelLinesTest : public RadioTest {
  protected:
    // Declared ahead of the dialog because members are initialised in declaration order and the
    // dialog is built from this template.
    const platform::DialogTemplate listTemplate{
        "MemoryList", "", 0, 0, false, {{100, platform::ControlKind::ListBox}}};
    platform::HeadlessDialog list{nullptr, listTemplate,
                                  [](platform::Dialog&, const platform::Message&) { return 0; }};

    ChannelLinesTest() {
        radio->ResetData();
        radio->FillChannelList(list, 0);
    }

    // Copies eight bytes whatever the size of the list, so callers must pass a full record. The
    // comment is written as well, so the default empties one left by an earlier Put.
    void Put(int index, std::initializer_list<std::uint8_t> bytes, const char* comment = "") {
        std::memcpy(radio->ChannelRecord(data.TransferBuffer, index), bytes.begin(), 8);
        radio->SetChannelComment(data.TransferBuffer, index, comment);
    }

    std::string ListLine(int index) {
        radio->ShowChannelLine(list, 100, data.TransferBuffer, index);
        return list.itemText(100, index);
    }

    std::string PrintLine(int index, int expectedResult) {
        // The old text shows that the line is assigned and not appended, also for a blank channel,
        // where the result is 0 instead of 1.
        std::string text = "old";
        EXPECT_EQ(radio->FormatChannelLine(data.TransferBuffer, index, text), expectedResult) << index;
        return text;
    }
};

TEST_F(ChannelLinesTest, LabelsMemoryChannelsByNumberAndScanEdgesByName) {
    // From index 150 on, two indexes share one scan pair. Index 154 is 4 past 150, so 4 / 2 + 1
    // gives pair 3, and the even distance gives A.
    const struct {
        int index;
        const char* label;
    } cases[] = {{0, "1"},    {99, "100"}, {149, "150"}, {150, "1A"},
                 {151, "1B"}, {154, "3A"}, {158, "5A"},  {159, "5B"}};
    for (const auto& c : cases) EXPECT_EQ(radio->ChannelLabel(data.TransferBuffer, c.index), c.label);
}

// Channel 1 on 146.010 MHz, minus, 88.5 Hz encode tone, comment "Club".
constexpr std::initializer_list<std::uint8_t> kClub{0x14, 0x60, 0x10, 0x00, 0x06, 0x00, 0x08, 0x47};

TEST_F(ChannelLinesTest, ListLineColumns) {
    Put(0, kClub, "Club");
    const std::string line = ListLine(0);
    EXPECT_EQ(line, "1  146.010-  88.5T      Club");
    // Columns from 1: label 1-2, frequency 4-10, duplex 11, tone 13-17, mode 18-21, skip 23.
    EXPECT_EQ(line.substr(0, 2), "1 ");
    EXPECT_EQ(line.substr(3, 7), "146.010");
    EXPECT_EQ(line[10], '-');
    EXPECT_EQ(line.substr(12, 5), " 88.5");
    EXPECT_EQ(line.substr(17, 4), "T   ");
    EXPECT_EQ(line.substr(24), "Club");
    // Tone squelch, plus, skipped, a tone of five characters.
    Put(1, {0x44, 0x52, 0x50, 0x00, 0x50, 0x00, 0x0c, 0x6e}, "Rpt");
    // Flags 0x6e are 0x40 for FM, 0x20 for skip, 0x0c for tone squelch and 0x02 for plus.
    EXPECT_EQ(ListLine(1), "2  445.250+ 100.0TSql S Rpt");
    // Tone mode off still shows the tone; a tone byte outside the table shows none.
    Put(2, {0x14, 0x60, 0x15, 0x00, 0x06, 0x00, 0x08, 0x40});
    // The last nibble of 14 60 15 is a 5, which decodes to 2 kHz, hence 146.012.
    EXPECT_EQ(ListLine(2), "3  146.012   88.5       ");
    Put(3, {0x14, 0x60, 0x15, 0x00, 0x06, 0x00, 50, 0x44});
    // A missing tone takes no width in this line, so the T moves from column 18 to column 13.
    EXPECT_EQ(ListLine(3), "4  146.012  T      ");
}

TEST_F(ChannelLinesTest, ThreeCharacterLabelsShiftTheLineOneColumn) {
    Put(99, kClub, "Club");
    Put(9, kClub, "Club");
    EXPECT_EQ(ListLine(9), "10 146.010-  88.5T      Club");
    EXPECT_EQ(ListLine(99), "100 146.010-  88.5T      Club");
    Put(150, kClub);
    EXPECT_EQ(ListLine(150), "1A 146.010-  88.5T      ");
}

TEST_F(ChannelLinesTest, BlankChannelsShowTheirLabelAlone) {
    EXPECT_EQ(ListLine(2), "3");
    EXPECT_EQ(ListLine(154), "3A");
    EXPECT_EQ(PrintLine(154, 0), " 3A");
    EXPECT_EQ(PrintLine(2, 0), "  3");
}

TEST_F(ChannelLinesTest, ShowChannelLineReplacesItsOwnLine) {
    Put(4, kClub, "Club");
    radio->ShowChannelLine(list, 100, data.TransferBuffer, 4);
    EXPECT_EQ(list.itemCount(100), 160);
    EXPECT_EQ(list.itemText(100, 3), "4");
    EXPECT_EQ(list.itemText(100, 4), "5  146.010-  88.5T      Club");
    EXPECT_EQ(list.itemText(100, 5), "6");
}

TEST_F(ChannelLinesTest, PrintLineColumns) {
    Put(0, kClub, "Club");
    const std::string line = PrintLine(0, 1);
    EXPECT_EQ(line, "  1 146.010-  0.600  T     88.5     Club");
    // substr throws when its start lies beyond the end, so the length is settled before the
    // columns are cut out.
    ASSERT_EQ(line.size(), 40u);
    // Columns from 1: label 1-3, frequency 5-11, duplex 12, offset 14-19, mode 22-25,
    // tone 27-31, skip 34, comment from 37.
    EXPECT_EQ(line.substr(4, 7), "146.010");
    EXPECT_EQ(line[11], '-');
    EXPECT_EQ(line.substr(13, 6), " 0.600");
    EXPECT_EQ(line.substr(21, 4), "T   ");
    EXPECT_EQ(line.substr(26, 5), " 88.5");
    EXPECT_EQ(line[33], ' ');
    EXPECT_EQ(line.substr(36), "Club");
    // Simplex still prints its offset; tone mode off leaves the tone column blank.
    Put(1, {0x44, 0x52, 0x50, 0x00, 0x50, 0x00, 0x0c, 0x60});
    EXPECT_EQ(PrintLine(1, 1), "  2 445.250   5.000              S  ");
    Put(99, {0x44, 0x52, 0x50, 0x00, 0x50, 0x00, 0x0c, 0x6e}, "Rpt");
    EXPECT_EQ(PrintLine(99, 1), "100 445.250+  5.000  TSql 100.0  S  Rpt");
    Put(151, {0x44, 0x52, 0x50, 0x00, 0x50, 0x00, 50, 0x44});
    // Here a missing tone keeps its width: with an empty comment the line is still 36 characters
    // long.
    EXPECT_EQ(PrintLine(151, 1), " 1B 445.250   5.000  T              ");
}

TEST_F(ChannelLinesTest, CommentWithoutItsTerminatorIsReadToThirtyOneCharacters) {
    Put(0, kClub);
    std::memset(radio->ChannelComment(data.TransferBuffer, 0), 'x', 32);
    // The neighbouring comment is filled with another letter, so reading past the first one would
    // show.
    std::memset(radio->ChannelComment(data.TransferBuffer, 1), 'y', 32);
    EXPECT_EQ(ListLine(0), "1  146.010-  88.5T      " + std::string(31, 'x'));
}

TEST_F(ChannelLinesTest, FillChannelListShowsEveryChannelOfTheWorkingCopy) {
    Put(5, kClub, "Club");
    list.control(100).items = {"stale"};
    radio->FillChannelList(list, 0);
    ASSERT_EQ(list.itemCount(100), 160);
    EXPECT_EQ(list.itemText(100, 0), "1  146.010   88.5       ");
    EXPECT_EQ(list.itemText(100, 5), "6  146.010-  88.5T      Club");
    EXPECT_EQ(list.itemText(100, 159), "5B");
    EXPECT_EQ(list.selection(100), platform::kNoSelection);
    EXPECT_TRUE(list.control(100).redraw);

    // The second argument counts from 1, and 0 selects nothing; 6 therefore selects item 5.
    radio->FillChannelList(list, 6);
    EXPECT_EQ(list.selection(100), 5);
}

}  // namespace
