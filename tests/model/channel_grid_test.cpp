/*
 * Plays a user's work in the channel grid against a headless table and checks what it leaves in
 * the radio's data. Each test programs channels in the fixture's blocks, hands RunGrid a script of
 * edits, key presses and drags, and then compares records, decode tones, names, comments,
 * messages, beeps and repaints. The script runs while the grid is open, so checks inside it see
 * the grid's live state and checks after it see what stayed. Rows count from 0 while messages and
 * the first column count channels from 1, so row 3 is channel 4. The default data has channels 1
 * and 2 programmed and channel 3 blank.
 */
#include "memory/channel_grid.h"

#include <cstring>
#include <vector>

#include "memory_dialogs_fixture.h"
#include "model/image_map.h"
#include "model/undo_history.h"
#include "platform/headless/headless_channel_table.h"
#include "resources/help_contexts.h"

namespace {

using platform::Answer;
using platform::HeadlessChannelTable;
using platform::TableAction;

// A record opens with the receive frequency's digits, 14 60 10 for 146.010, followed by the
// offset, 06 00 for 0.600 and 50 00 for 5.000. The seventh byte is the encode tone's index: 08 is
// 88.5 Hz and 0c is 100.0 Hz.
constexpr const char* kChannel1 = "14 60 10 00 06 00 08 40";  // 146.010
constexpr const char* kChannel2 = "44 00 00 00 50 00 08 40";  // 440.000
// The last byte is a set of flags. Its low two bits are the duplex: 0 simplex, 2 plus, 3 minus. 04
// turns the encode tone on and 0c is tone squelch; 10 marks the channel blank and 20 is skip. So
// 43 here is 40 with minus.
constexpr const char* kMinus146940 = "14 69 40 00 06 00 08 43";

// Decode tones and comments live outside the 8-byte record, in tables of their own, so a test that
// moves or clears channels has to check them separately from Record.
class ChannelGridTest : public MemoryDialogTest {
  protected:
    // The script has to be registered before the grid is shown, because it is played during
    // ShowChannelGrid. It has finished when this returns, so a script may capture the test's
    // locals by reference.
    void RunGrid(const std::function<void(HeadlessChannelTable&)>& play) {
        ui.whenTableShown(play);
        ShowChannelGrid(*radio, nullptr);
    }
    int DecodeTone(int index) {
        return ImageOf(data.RadioBuffer)[layout::kDecodeToneTable + index];
    }
    // Takes the tone's index, not its frequency: 2 is 71.9 Hz, 8 is 88.5 Hz and 12 is 100.0 Hz.
    // Both blocks get the value, so that preparing a test does not itself make them differ.
    void SetDecodeTone(int index, int tone) {
        for (std::uint8_t* block : {data.RadioBuffer, data.TransferBuffer})
            ImageOf(block)[layout::kDecodeToneTable + index] = static_cast<std::uint8_t>(tone);
    }
    // Reads the block directly instead of asking the program for the text. Slots are 32 bytes
    // apart, and the text ends at the first zero byte.
    std::string Comment(int index) {
        return reinterpret_cast<const char*>(data.RadioBuffer + layout::kCommentOffset +
                                             32 * index);
    }
    void SetComment(int index, const char* text) {
        for (std::uint8_t* block : {data.RadioBuffer, data.TransferBuffer})
            radio->SetChannelComment(block, index, text);
    }
    // The list runs on over several RunGrid calls in one test, so a test that loops over cases
    // clears ui.messages between them.
    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const auto& m : ui.messages) texts.push_back(m.text);
        return texts;
    }
    // Takes the channel's row, not its place on the screen: a sorted view does not change which
    // cells come back.
    std::vector<std::string> Row(HeadlessChannelTable& t, int row) {
        std::vector<std::string> cells;
        for (int c = 0; c < kGridColumnCount; ++c) cells.push_back(t.content().cell(row, c));
        return cells;
    }
};

using Cells = std::vector<std::string>;

// The 160 rows are 150 memory channels followed by five pairs of scan edges, 1A at row 150 to 5B
// at row 159.
TEST_F(ChannelGridTest, ShowsEachChannelWithItsExactFrequencies) {
    Program(3, kMinus146940);
    // The digits 14 60 15 alone would read 146.015; the 80 bit in the last byte makes it 146.0125.
    // The transmit cell must keep that half step: 146.0125 - 0.600 = 145.4125.
    Program(4, "14 60 15 00 06 00 08 c3");  // 146.0125 minus 0.600
    SetDecodeTone(3, 12);
    SetComment(3, "Club repeater");
    RunGrid([&](HeadlessChannelTable& t) {
        EXPECT_EQ(t.caption(), "Channel Grid");
        EXPECT_EQ(t.content().rowCount(), 160);
        EXPECT_EQ(Row(t, 0), (Cells{"1", "146.010", "", "0.600", "146.010", "", "88.5", "88.5", "",
                                    "FM", "", ""}));
        EXPECT_EQ(Row(t, 3), (Cells{"4", "146.940", "-", "0.600", "146.340", "", "88.5", "100.0",
                                    "", "FM", "", "Club repeater"}));
        EXPECT_EQ(Row(t, 4)[ColReceive], "146.0125");
        EXPECT_EQ(Row(t, 4)[ColTransmit], "145.4125");
        // A blank channel shows its number and nothing else, although its record still holds an
        // offset and a tone.
        EXPECT_EQ(Row(t, 2), (Cells{"3", "", "", "", "", "", "", "", "", "", "", ""}));
        EXPECT_EQ(Row(t, 150)[ColChannel], "1A");
        EXPECT_EQ(Row(t, 159)[ColChannel], "5B");
    });
}

// Each edit is one cell typed and left, as the edit dialog's rules take it.
struct CellEdit {
    // Counted from 0, so the message for row 0 speaks of channel 1.
    int row;
    int column;
    const char* text;
    const char* record;   // the channel's record afterwards
    const char* message;  // "" for none
};

// A refusal names the channel, the column and the value; then why, and what the radio takes.
const CellEdit kEdits[] = {
    {0, ColReceive, "146.52", "14 65 20 00 06 00 08 40", ""},
    {0, ColReceive, "146.0125", "14 60 15 00 06 00 08 c0", ""},
    {1, ColReceive, "146.52", "14 65 20 00 06 00 08 40", ""},  // the band's standard offset
    {0, ColReceive, "146.011", kChannel1,
     "Channel 1, Receive \"146.011\": A valid frequency is required"},
    {0, ColReceive, "175", kChannel1, "Channel 1, Receive \"175\": A valid frequency is required"},
    {0, ColReceive, "", kChannel1, "Channel 1, Receive: A valid receive frequency is required"},
    {1, ColReceive, "", "44 00 00 00 50 00 08 50", ""},  // blanks the channel
    {2, ColReceive, "146.52", "14 65 20 00 06 00 08 40", ""},
    {0, ColTransmit, "146.610", "14 60 10 00 06 00 08 42", ""},
    {0, ColTransmit, "141.010", "14 60 10 00 50 00 08 43", ""},
    {0, ColTransmit, "146.011", kChannel1,
     "Channel 1, Transmit \"146.011\": A valid offset frequency is required"},
    {0, ColDuplex, "-", "14 60 10 00 06 00 08 43", ""},
    {0, ColDuplex, "plus", "14 60 10 00 06 00 08 42", ""},
    {0, ColDuplex, "up", kChannel1,
     "Channel 1, Duplex \"up\": Duplex is one of: (empty), -, +, simplex, none, minus, plus, s."},
    {0, ColDuplex, "split", kChannel1,
     "Channel 1, Duplex \"split\": A split channel is set by its transmit frequency: type it "
     "into the Transmit cell"},
    {0, ColOffset, "0.600", kChannel1,
     "Channel 1, Offset \"0.600\": A simplex channel keeps its band's standard offset: set the "
     "Duplex cell first"},
    {3, ColOffset, "1.000", "14 69 40 00 10 00 08 43", ""},
    {3, ColOffset, "0.007", kMinus146940,
     "Channel 4, Offset \"0.007\": A valid offset frequency is required"},
    {0, ColToneMode, "TSql", "14 60 10 00 06 00 08 4c", ""},
    {0, ColToneMode, "t", "14 60 10 00 06 00 08 44", ""},
    {0, ColEncodeTone, "100.0", "14 60 10 00 06 00 0c 40", ""},
    {0, ColDecodeTone, "88.50", kChannel1, ""},  // a spreadsheet's way of writing 88.5
    {0, ColEncodeTone, "100.1", kChannel1,
     "Channel 1, Encode Tone: 100.1 Hz is not one of the radio's 50 tones; the nearest is 100.0 "
     "Hz"},
    // Never rounded, inside the tones' range or beyond it.
    {0, ColEncodeTone, "99.9", kChannel1,
     "Channel 1, Encode Tone: 99.9 Hz is not one of the radio's 50 tones; the nearest is 100.0 Hz"},
    {0, ColDecodeTone, "99.95", kChannel1,
     "Channel 1, Decode Tone: 99.95 Hz is not one of the radio's 50 tones; the nearest is 100.0 "
     "Hz"},
    {0, ColEncodeTone, "300", kChannel1,
     "Channel 1, Encode Tone: 300 Hz is not one of the radio's 50 tones; the nearest is 254.1 Hz"},
    {0, ColEncodeTone, "tone", kChannel1,
     "Channel 1, Encode Tone \"tone\": A valid CTCSS tone is required"},
    {0, ColSkip, "S", "14 60 10 00 06 00 08 60", ""},
    {0, ColModulation, "AM", kChannel1,
     "Channel 1, FM/AM \"AM\": This frequency is received in FM only"},
    {2, ColDuplex, "-", "14 60 10 00 06 00 08 50",
     "Channel 3, Duplex \"-\": A valid receive frequency is required"},
};

// The record is compared for refused edits too, where it must come out unchanged. Accepted ones
// may change more than the typed cell: 141.010 typed as the transmit frequency of 146.010 gives
// minus and an offset of 5.000, so 06 00 becomes 50 00 and 40 becomes 43.
TEST_F(ChannelGridTest, CellsAreEditedByTheEditDialogsRules) {
    Program(3, kMinus146940);
    for (const CellEdit& e : kEdits) {
        SCOPED_TRACE(std::string(e.text) + " in column " + std::to_string(e.column));
        // Each case starts again from the default channels, so that no edit builds on the one
        // before. Channel 4 is programmed as a minus channel because the offset cases need a
        // duplex that is not simplex.
        radio->ResetData();
        Program(3, kMinus146940);
        ui.messages.clear();
        RunGrid([&](HeadlessChannelTable& t) { t.edit(e.row, e.column, e.text); });
        EXPECT_EQ(Record(data.RadioBuffer, e.row), e.record);
        // A message names what was wrong on its first line, then what the radio takes.
        std::vector<std::string> firstLines;
        // A message without a line end is kept whole, since find then gives npos and substr runs
        // to the end.
        for (const std::string& m : Messages()) firstLines.push_back(m.substr(0, m.find('\n')));
        // An empty expected message stands for no message at all, not for one with empty text.
        EXPECT_EQ(firstLines,
                  *e.message ? std::vector<std::string>{e.message} : std::vector<std::string>{});
    }
}

// The first checks run while the grid is still open, which shows that an edit does not wait for
// the window to close.
TEST_F(ChannelGridTest, AnEditIsCommittedAtOnceAndRepaintsItsRowOnly) {
    RunGrid([&](HeadlessChannelTable& t) {
        t.edit(1, ColComment, "Net on Tuesdays");
        EXPECT_EQ(Comment(1), "Net on Tuesdays");
        EXPECT_TRUE(radio->file.modified);
        EXPECT_EQ(ImageOf(data.RadioBuffer)[layout::kEditMark], 0);
        t.edit(5, ColName, "W1AWXYZ");  // longer than the slot: told, not cut
        EXPECT_EQ(Messages(),
                  std::vector<std::string>{
                      "Channel 6, Name \"W1AWXYZ\": A name holds at most 6 characters"});
        // Channel 6 is blank and still takes a name, at exactly the limit of six characters.
        t.edit(5, ColName, "W1AWXY");
        // This sets the tone that the new channel 4 picks up two edits later.
        t.edit(0, ColDecodeTone, "71.9");
        t.edit(0, ColComment, "");        // no change: no repaint
        t.edit(3, ColReceive, "146.52");  // a new channel takes the tones stored last
        EXPECT_EQ(t.content().cell(3, ColDecodeTone), "71.9");
        // Six edits give four repaints: the refused name and the unchanged comment are missing
        // from the list.
        EXPECT_EQ(t.repaints, (std::vector<std::pair<int, int>>{{1, 1}, {5, 5}, {0, 0}, {3, 3}}));
        EXPECT_EQ(t.content().cell(5, ColName), "W1AWXY");
    });
    EXPECT_EQ(DecodeTone(0), 2);
    // A committed edit has to reach both blocks, so they are compared over their full size, tones,
    // names and comments included.
    EXPECT_EQ(std::memcmp(data.RadioBuffer, data.TransferBuffer, sizeof data.RadioBuffer), 0);
}

// Dragging rows 1 and 3 to the top turns the order 0, 1, 2, 3 into 1, 3, 0, 2. The selection
// follows the moved channels to rows 0 and 1, and the rows touched are repainted as one range, 0
// to 3.
TEST_F(ChannelGridTest, DraggedChannelsTakeTheirDecodeTonesNamesAndComments) {
    Program(3, kMinus146940);
    SetDecodeTone(1, 5);
    SetDecodeTone(3, 12);
    SetComment(3, "Repeater");
    RunGrid([&](HeadlessChannelTable& t) {
        t.drag({1, 3}, 0);
        EXPECT_EQ(t.selectedRows(), (std::vector<int>{0, 1}));
        EXPECT_EQ(t.repaints, (std::vector<std::pair<int, int>>{{0, 3}}));
    });
    EXPECT_EQ(Record(data.RadioBuffer, 0), kChannel2);
    EXPECT_EQ(Record(data.RadioBuffer, 1), kMinus146940);
    EXPECT_EQ(Record(data.RadioBuffer, 2), kChannel1);
    EXPECT_EQ(DecodeTone(0), 5);
    EXPECT_EQ(DecodeTone(1), 12);
    // 8 is the default index, which came down from row 0 with channel 1.
    EXPECT_EQ(DecodeTone(2), 8);
    EXPECT_EQ(Comment(1), "Repeater");
}

// Two kinds of refusal are told apart. A move that would bring a blank channel into channel 1
// gives a message; one with nowhere to go, up from the first row or down from the last, only
// beeps.
TEST_F(ChannelGridTest, MovesKeepChannelOneProgrammed) {
    RunGrid([&](HeadlessChannelTable& t) {
        t.press(TableAction::Help);
        t.drag({5}, 0);
        t.selectRows({0});
        t.press(TableAction::MoveUp);
        t.selectRows({159});
        t.press(TableAction::MoveDown);
        t.selectRows({0, 1});
        t.press(TableAction::MoveDown);  // blank channel 3 comes up to channel 1
    });
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Memory channel 1 must always be programmed",
                                                    "Memory channel 1 must always be programmed"}));
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_FALSE(radio->file.modified);
    EXPECT_EQ(Record(data.RadioBuffer, 0), kChannel1);
    ASSERT_EQ(ui.helpCalls.size(), 1u);  // the window's Help opens the grid's topic
    EXPECT_EQ(ui.helpCalls[0].request.context, HelpChannelGrid);
}

// Moving down swaps the channel with its neighbour, so channel 2's default tone index 8 comes up
// to row 0 while index 3 goes down.
TEST_F(ChannelGridTest, MoveDownTakesTheDecodeToneAlong) {
    SetDecodeTone(0, 3);
    RunGrid([&](HeadlessChannelTable& t) {
        t.selectRows({0});
        t.press(TableAction::MoveDown);
        EXPECT_EQ(t.selectedRows(), std::vector<int>{1});
    });
    EXPECT_EQ(Record(data.RadioBuffer, 1), kChannel1);
    EXPECT_EQ(DecodeTone(1), 3);
    EXPECT_EQ(DecodeTone(0), 8);
}

// Inserting a blank pushes the memory channels down by one and the last of them drops out, so the
// user is asked first when channel 150 is in use. The scan edges behind it must stay where they
// are.
TEST_F(ChannelGridTest, ClearInsertBlankAndDeleteShiftOnlyMemoryChannels) {
    Program(149, kMinus146940);
    SetDecodeTone(1, 5);
    // This answers the first question only; the second Insert Blank gets Yes.
    ui.answer(Answer::No);
    RunGrid([&](HeadlessChannelTable& t) {
        t.selectRows({1});
        t.press(TableAction::InsertBlank);  // channel 150 would go: asked, and refused
        EXPECT_EQ(Record(data.RadioBuffer, 1), kChannel2);
        t.press(TableAction::InsertBlank);  // answered Yes
        t.selectRows({0, 2});
        t.press(TableAction::Clear);  // channel 1 stays, and the whole change is refused
        EXPECT_TRUE(radio->IsChannelUsed(data.RadioBuffer, 2));
        t.selectRows({2});
        t.press(TableAction::Clear);
        t.selectRows({150});
        t.press(TableAction::Delete);  // scan edges are never deleted
    });
    // The question appears twice, once for each Insert Blank, and the refused Clear gives the
    // third message. Delete on a scan edge gives no message, just the one beep.
    ASSERT_EQ(Messages().size(), 3u);
    EXPECT_EQ(Messages()[0], "Memory channel 150 is active and will be deleted\nProceed?");
    EXPECT_EQ(Messages()[2], "Memory channel 1 must always be programmed");
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(Record(data.RadioBuffer, 0), kChannel1);
    EXPECT_FALSE(radio->IsChannelUsed(data.RadioBuffer, 1));
    EXPECT_FALSE(radio->IsChannelUsed(data.RadioBuffer, 2));
    // Index 5 moved from row 1 to row 2 with its channel, and clearing that channel afterwards
    // left it in the table.
    EXPECT_EQ(DecodeTone(2), 5);
    // The blank channel 149 has moved into this place, and the channel programmed here is gone.
    EXPECT_FALSE(radio->IsChannelUsed(data.RadioBuffer, 149));
    EXPECT_TRUE(radio->IsChannelUsed(data.RadioBuffer, 150));
}

// Delete and Backspace empty the selected cells: an emptied receive frequency blanks its channel,
// other cells go back to a new channel's values; whole rows selected are channels cleared.
TEST_F(ChannelGridTest, DeleteEmptiesTheSelectedCellsOnlyAndWholeRowsClearChannels) {
    Program(3, kMinus146940);
    SetComment(3, "Club");
    Program(4, kMinus146940);
    Program(5, kMinus146940);
    RunGrid([&](HeadlessChannelTable& t) {
        // Neither cell is the receive frequency, so the channel itself stays programmed.
        t.selectCells({{3, ColComment}, {3, ColDuplex}});
        t.press(TableAction::ClearCells);
        t.selectCells({{4, ColReceive}});
        t.press(TableAction::ClearCells);
        t.selectRows({5});
        t.press(TableAction::ClearCells);
        // The same key on channel 1 is refused in two ways: the single cell by the rule for the
        // Receive column, the whole row below by the rule that channel 1 stays programmed. Hence
        // the two different messages.
        t.selectCells({{0, ColReceive}});
        t.press(TableAction::ClearCells);
        t.selectRows({0});
        t.press(TableAction::ClearCells);
    });
    EXPECT_EQ(Record(data.RadioBuffer, 3), "14 69 40 00 06 00 08 40");  // simplex, standard offset
    EXPECT_EQ(Comment(3), "");
    EXPECT_FALSE(radio->IsChannelUsed(data.RadioBuffer, 4));
    EXPECT_FALSE(radio->IsChannelUsed(data.RadioBuffer, 5));
    EXPECT_EQ(Record(data.RadioBuffer, 0), kChannel1);
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"Channel 1, Receive: A valid receive frequency is required",
                                        "Memory channel 1 must always be programmed"}));
}

// An emptied tone never puts another tone on the air: the encode tone turns the tone off, the
// decode tone of a tone-squelch channel leaves encode only; the tone indexes keep their values.
TEST_F(ChannelGridTest, AnEmptiedToneTurnsTheToneOffNeverToAnotherTone) {
    constexpr const char* kEncode100 = "14 60 10 00 06 00 0c 44";
    constexpr const char* kSquelch100 = "14 60 10 00 06 00 0c 4c";
    // The seventh byte stays 0c in every case, so the tone is kept and just the flags change: 44
    // or 4c becomes 40 when the encode tone is emptied, and 4c becomes 44 when the decode tone
    // alone is. With both emptied, off wins over encode only.
    const struct {
        const char* record;
        std::vector<int> columns;
        const char* after;
    } cases[] = {
        {kEncode100, {ColEncodeTone}, "14 60 10 00 06 00 0c 40"},
        {kSquelch100, {ColEncodeTone}, "14 60 10 00 06 00 0c 40"},
        {kSquelch100, {ColDecodeTone}, kEncode100},
        {kSquelch100, {ColEncodeTone, ColDecodeTone}, "14 60 10 00 06 00 0c 40"},
        {kEncode100, {ColDecodeTone}, kEncode100},  // a decode tone it does not use
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.record) + " emptied in " + std::to_string(c.columns.size()));
        // Writing the whole record again undoes the case before, so the data needs no reset here.
        Program(1, c.record);
        SetDecodeTone(1, 5);
        RunGrid([&](HeadlessChannelTable& t) {
            std::vector<platform::TableCell> cells;
            for (int column : c.columns) cells.push_back({1, column});
            t.selectCells(cells);
            t.press(TableAction::ClearCells);
        });
        EXPECT_EQ(Record(data.RadioBuffer, 1), c.after);
        EXPECT_EQ(DecodeTone(1), 5);
    }
    EXPECT_TRUE(ui.messages.empty());
}

// Undo and Redo inside the grid take back one change each, a paste of many cells included.
TEST_F(ChannelGridTest, UndoAndRedoStepOneChangeAtATime) {
    // The history begins at the data as it stands now, which makes this the state the second Undo
    // returns to.
    data.history.Reset(data.RadioBuffer, true);
    RunGrid([&](HeadlessChannelTable& t) {
        t.edit(3, ColReceive, "146.52");
        // Name and Comment are neighbouring columns, so this one line fills two cells. The paste
        // counts as a single change, and the first Undo must empty both while leaving the
        // frequency typed before it.
        t.setClipboardText("W1AW\tClub\n");
        t.selectCells({{3, ColName}});
        t.press(TableAction::Paste);
        t.press(TableAction::Undo);
        EXPECT_EQ(t.content().cell(3, ColName), "");
        EXPECT_EQ(t.content().cell(3, ColComment), "");
        EXPECT_EQ(t.content().cell(3, ColReceive), "146.520");
        t.press(TableAction::Undo);
        EXPECT_EQ(t.content().cell(3, ColReceive), "");
        EXPECT_FALSE(radio->file.modified);  // back at what the file holds
        // Two changes were undone and one is redone, so the frequency returns and the pasted
        // comment stays empty, as the check after the grid confirms.
        t.press(TableAction::Redo);
        EXPECT_EQ(t.content().cell(3, ColReceive), "146.520");
    });
    EXPECT_TRUE(radio->IsChannelUsed(data.RadioBuffer, 3));
    EXPECT_EQ(Comment(3), "");
}

// Insert Blank in front of channel 1 is refused with the reason; while the view shows the rows
// out of the channels' order, Move Up and Move Down do nothing; in channel order again they move.
TEST_F(ChannelGridTest, InsertBlankOnChannelOneIsRefusedAndMovesWaitForTheChannelsOrder) {
    RunGrid([&](HeadlessChannelTable& t) {
        t.selectRows({0});
        t.press(TableAction::InsertBlank);
        // Sorting by frequency takes the view out of channel order. Row 0 stays selected through
        // both heading clicks, which is why the last Move Down still moves channel 1.
        t.clickHeading(ColReceive);
        t.press(TableAction::MoveDown);
        EXPECT_EQ(Record(data.RadioBuffer, 0), kChannel1);
        t.clickHeading(ColChannel);
        t.press(TableAction::MoveDown);
    });
    EXPECT_EQ(Record(data.RadioBuffer, 0), kChannel2);
    EXPECT_EQ(Record(data.RadioBuffer, 1), kChannel1);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Memory channel 1 must always be programmed"});
}

// Removing rows 1 and 2 brings later memory channels up by two: row 3 lands on 1 with its decode
// tone, row 149 lands on 147, and the last two memory channels become blank.
TEST_F(ChannelGridTest, DeleteRemovesTheSelectedChannelsAndClosesTheGap) {
    Program(3, kMinus146940);
    Program(149, kMinus146940);
    SetDecodeTone(3, 12);
    RunGrid([&](HeadlessChannelTable& t) {
        t.selectRows({1, 2});
        t.press(TableAction::Delete);
        EXPECT_EQ(t.selectedRows(), std::vector<int>{1});
    });
    EXPECT_EQ(Record(data.RadioBuffer, 1), kMinus146940);
    EXPECT_EQ(DecodeTone(1), 12);
    EXPECT_EQ(Record(data.RadioBuffer, 147), kMinus146940);
    EXPECT_FALSE(radio->IsChannelUsed(data.RadioBuffer, 148));
    EXPECT_FALSE(radio->IsChannelUsed(data.RadioBuffer, 149));
}

// rowAtPosition and cellAt go by the place on the screen, while Record goes by the channel.
// Comparing the two shows that sorting moves no data.
TEST_F(ChannelGridTest, HeadingsSortTheViewOnlyBlanksLast) {
    Program(3, kMinus146940);
    SetComment(1, "beta");
    SetComment(3, "Alpha");
    RunGrid([&](HeadlessChannelTable& t) {
        t.clickHeading(ColReceive);
        // 140.000 (1A), 146.010, 146.940, 440.000, 450.000 (1B), then the blank channels.
        EXPECT_EQ((std::vector<int>{t.rowAtPosition(0), t.rowAtPosition(1), t.rowAtPosition(2),
                                    t.rowAtPosition(3), t.rowAtPosition(4), t.rowAtPosition(5)}),
                  (std::vector<int>{150, 0, 3, 1, 151, 2}));
        t.clickHeading(ColReceive);
        // Descending, and the blank channels still last, in their own order.
        EXPECT_EQ((std::vector<int>{t.rowAtPosition(0), t.rowAtPosition(4), t.rowAtPosition(5),
                                    t.rowAtPosition(159)}),
                  (std::vector<int>{151, 150, 2, 159}));
        // A different heading starts ascending again. Channels without a comment follow those that
        // have one, in channel order, so channel 1 is third.
        t.clickHeading(ColComment);
        EXPECT_EQ(t.cellAt(0, ColComment), "Alpha");
        EXPECT_EQ(t.cellAt(1, ColComment), "beta");
        EXPECT_EQ(t.rowAtPosition(2), 0);
    });
    EXPECT_FALSE(radio->file.modified);
    EXPECT_EQ(Record(data.RadioBuffer, 0), kChannel1);
}

// Copy takes the selected cells as the grid shows them, tab-separated, a tab or line end in a
// text as a blank: whole rows under the grid's headings, a block (the same columns in every
// selected row, however they were picked) as its values alone. Cells that make no block are
// refused with the reason; nothing selected beeps.
TEST_F(ChannelGridTest, CopiesTheSelectedCellsAsTabSeparatedText) {
    // The last byte adds up as 40 + 20 for skip + 0c for tone squelch + 03 for minus = 6f.
    Program(3, "14 69 40 00 06 00 0c 6f");  // minus, tone squelch, skip
    SetDecodeTone(3, 12);
    SetComment(3, "Tab\there");
    RunGrid([&](HeadlessChannelTable& t) {
        const auto copied = [&](std::vector<platform::TableCell> cells) {
            // A known text is put on the clipboard first, so that a refused copy can be
            // recognised: the text is still there afterwards.
            t.setClipboardText("before");
            t.selectCells(std::move(cells));
            t.press(TableAction::Copy);
            return t.clipboardText();
        };
        // Whole rows bring the heading line with them. The blank channel 3 still gets its full
        // line, its number and eleven tabs, which keeps the columns aligned.
        t.selectRows({0, 2, 3});
        t.press(TableAction::Copy);
        EXPECT_EQ(t.clipboardText(),
                  "Channel\tReceive\tDuplex\tOffset\tTransmit\tTone Mode\tEncode Tone\t"
                  "Decode Tone\tSkip\tFM/AM\tName\tComment\n"
                  "1\t146.010\t\t0.600\t146.010\t\t88.5\t88.5\t\tFM\t\t\n"
                  "3\t\t\t\t\t\t\t\t\t\t\t\n"
                  "4\t146.940\t-\t0.600\t146.340\tTSql\t100.0\t100.0\tS\tFM\t\tTab here\n");
        EXPECT_EQ(copied({{3, ColComment}}), "Tab here\n");
        // The cells are picked out of order, yet come out by row and then by column: channel 1's
        // two empty cells first, then TSql and S of channel 4.
        EXPECT_EQ(copied({{3, ColToneMode}, {0, ColSkip}, {3, ColSkip}, {0, ColToneMode}}),
                  "\t\nTSql\tS\n");
        // Two rows with different columns make no block, so the clipboard keeps its old text.
        EXPECT_EQ(copied({{0, ColReceive}, {3, ColComment}}), "before");
        t.selectRows({});
        t.press(TableAction::Copy);
    });
    EXPECT_EQ(Messages(),
              std::vector<std::string>{
                  "Copy takes a block of cells: the same columns in every selected row"});
    EXPECT_EQ(ui.beeps, 1);
}

}  // namespace
