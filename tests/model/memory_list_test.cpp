#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "memory_dialogs_fixture.h"
#include "model/image_map.h"
#include "resources/dialogs.h"
#include "resources/help_contexts.h"
#include "support/file_bytes.h"

namespace {

using platform::Answer;

// Records of the new data set.
constexpr const char* kChannel1 = "14 60 10 00 06 00 08 40";  // 146.010
constexpr const char* kChannel2 = "44 00 00 00 50 00 08 40";  // 440.000
// The digits of channel 1 with the blank mark set; a blank record is not all zeros.
constexpr const char* kBlank = "14 60 10 00 06 00 08 50";
constexpr const char* kScanEdge1A = "14 00 00 00 06 00 08 40";  // 140.000
constexpr const char* k146520 = "14 65 20 00 06 00 08 40";

class MemoryListTest : public MemoryDialogTest {
  protected:
    std::string Line(HeadlessDialog& d, int index) { return d.itemText(IdcChannelList, index); }
    void Select(HeadlessDialog& d, int line) { ui.select(d, IdcChannelList, line); }
    // Comments lie in slots of 32 bytes, one for each index, and are read up to the first zero
    // byte.
    std::string Comment(const std::uint8_t* block, int index) {
        return reinterpret_cast<const char*>(block + layout::kCommentOffset + 32 * index);
    }
    // Both blocks get the text, so they stay equal and the comment does not look like a change
    // made in the list.
    void SetComment(int index, const char* text) {
        for (std::uint8_t* block : {data.RadioBuffer, data.TransferBuffer})
            radio->SetChannelComment(block, index, text);
    }
    // Compares the whole blocks, so a stray write outside the records shows up as well.
    bool Unchanged() { return std::memcmp(data.RadioBuffer, data.TransferBuffer, sizeof data.RadioBuffer) == 0; }
};

TEST_F(MemoryListTest, ShowsEveryChannelLineWithNothingSelected) {
    RunList([&](HeadlessDialog& d) {
        EXPECT_EQ(d.itemCount(IdcChannelList), 160);
        EXPECT_EQ(Line(d, 0).substr(0, 11), "1  146.010 ");
        EXPECT_EQ(Line(d, 2), "3");
        EXPECT_EQ(Line(d, 150).substr(0, 11), "1A 140.000 ");
        EXPECT_EQ(Line(d, 159), "5B");
        EXPECT_EQ(d.selection(IdcChannelList), platform::kNoSelection);
        // With redraw left off, the filled list would not be painted.
        EXPECT_TRUE(d.control(IdcChannelList).redraw);
        EXPECT_EQ(d.caption(), "Memory Channels");
    });
}

// Six buttons and the double click give seven beeps, each with a flash of the list. The dialogs
// counted at the end prove that neither Edit nor the double click opened the edit dialog.
TEST_F(MemoryListTest, ChannelButtonsBeepWithoutASelection) {
    RunList([&](HeadlessDialog& d) {
        for (int id : {IdcListEdit, IdcMoveUp, IdcMoveDown, IdcClear, IdcInsertBlank, IdcDelete})
            ui.click(d, id);
        ui.doubleClick(d, IdcChannelList);
        EXPECT_EQ(ui.beeps, 7);
        EXPECT_EQ(d.control(IdcChannelList).flashes, 7);  // seen where the bell is muted
        // Help needs no selection and leaves the list open.
        ui.click(d, platform::IDHELP);
        EXPECT_FALSE(d.ended());
        ui.click(d, IdcListOk);
        EXPECT_EQ(d.result(), 0);
    });
    EXPECT_EQ(ui.shownDialogs, std::vector<std::string>{"DlgListMemory"});
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(ui.helpCalls.size(), 1u);
    EXPECT_EQ(ui.helpCalls[0].file, radio->helpPath);
    EXPECT_EQ(ui.helpCalls[0].request.context, HelpMemoryList);
    EXPECT_FALSE(radio->file.modified);
}

TEST_F(MemoryListTest, MovesSwapNeighboursOverAllLines) {
    struct Case {
        int line;
        int button;
        int beeps;
        int selected;  // and swapped with the line
    };
    // Where a move would run off either end, selected equals line, and the two record checks below
    // then say that the line kept its record.
    const Case cases[] = {
        {0, IdcMoveUp, 1, 0},       {159, IdcMoveDown, 1, 159}, {1, IdcMoveUp, 0, 0},
        {149, IdcMoveDown, 0, 150}, {150, IdcMoveUp, 0, 149},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ui.beeps = 0;
        RunList([&](HeadlessDialog& d) {
            Select(d, c.line);
            ui.click(d, c.button);
            EXPECT_EQ(ui.beeps, c.beeps);
            EXPECT_EQ(d.selection(IdcChannelList), c.selected);
            EXPECT_EQ(Record(data.TransferBuffer, c.line), Record(data.RadioBuffer, c.selected));
            EXPECT_EQ(Record(data.TransferBuffer, c.selected), Record(data.RadioBuffer, c.line));
            EXPECT_TRUE(d.control(IdcChannelList).redraw);
        });
    }
}

// The lines form one row with no border between the last channel and the first scan edge, so the
// two records change places: 146.520 goes to 1A and 140.000 to channel 150.
TEST_F(MemoryListTest, MoveDownOnChannel150ParksItInScanEdge1A) {
    Program(149, k146520);
    RunList([&](HeadlessDialog& d) {
        Select(d, 149);
        ui.click(d, IdcMoveDown);
        EXPECT_EQ(Line(d, 149).substr(0, 12), "150 140.000 ");
        EXPECT_EQ(Line(d, 150).substr(0, 11), "1A 146.520 ");
        EXPECT_EQ(Record(data.TransferBuffer, 150), k146520);
        EXPECT_EQ(Record(data.TransferBuffer, 149), kScanEdge1A);
    });
}

TEST_F(MemoryListTest, ClearBlanksAChannelButNeverChannel1) {
    RunList([&](HeadlessDialog& d) {
        Select(d, 0);
        // On channel 1 the button does nothing at all: no change, no beep, no message.
        ui.click(d, IdcClear);
        EXPECT_TRUE(Unchanged());
        Select(d, 1);
        ui.click(d, IdcClear);
        EXPECT_EQ(Record(data.TransferBuffer, 1), "44 00 00 00 50 00 08 50");
        EXPECT_EQ(Line(d, 1), "2");
    });
    EXPECT_EQ(ui.beeps, 0);
    EXPECT_TRUE(ui.messages.empty());
}

// The blank appears on the line below the selection. It keeps the digits of channel 2, which has
// moved on to channel 3, and is blank by its mark and its empty comment. The shift ends at channel
// 150, so 1A stays where it is.
TEST_F(MemoryListTest, InsertBlankShiftsTheChannelsBelowTheSelection) {
    SetComment(1, "Club");
    RunList([&](HeadlessDialog& d) {
        Select(d, 0);
        // A scroll position far from the selection, to show that refreshing the lines does not
        // scroll the list back to it.
        d.setTopIndex(IdcChannelList, 40);
        ui.click(d, IdcInsertBlank);
        EXPECT_EQ(Record(data.TransferBuffer, 1), "44 00 00 00 50 00 08 50");
        EXPECT_EQ(Record(data.TransferBuffer, 2), kChannel2);
        EXPECT_EQ(Comment(data.TransferBuffer, 1), "");
        EXPECT_EQ(Comment(data.TransferBuffer, 2), "Club");
        EXPECT_EQ(Record(data.TransferBuffer, 150), kScanEdge1A);
        EXPECT_EQ(d.selection(IdcChannelList), 0);
        EXPECT_EQ(d.topIndex(IdcChannelList), 40);
    });
    EXPECT_TRUE(ui.messages.empty());  // channel 150 was blank
}

TEST_F(MemoryListTest, InsertBlankAsksBeforePushingOutAProgrammedChannel150) {
    Program(149, k146520);
    RunList([&](HeadlessDialog& d) {
        Select(d, 148);
        // The answer has to be set before the click, because the question is asked and answered
        // within it.
        ui.answer(Answer::No);
        ui.click(d, IdcInsertBlank);
        EXPECT_TRUE(Unchanged());
        ui.answer(Answer::Yes);
        ui.click(d, IdcInsertBlank);
        EXPECT_EQ(Record(data.TransferBuffer, 149), "14 65 20 00 06 00 08 50");
        EXPECT_EQ(d.selection(IdcChannelList), 148);
        // No channel lies below either line, so there is nothing to shift: a beep, and no third
        // question.
        for (int line : {149, 152}) {
            Select(d, line);
            ui.click(d, IdcInsertBlank);
        }
    });
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "Memory channel 150 is active and will be deleted\nProceed?");
    EXPECT_EQ(ui.messages[0].caption, "KV-640 Programmer");
    EXPECT_EQ(ui.messages[0].icon, platform::Icon::Question);
    EXPECT_EQ(ui.messages[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(ui.beeps, 2);  // on channel 150 and on a scan edge
}

// The line below the selection goes, not the selected one: channel 3 moves up to 2 and channel 150
// to 149, which leaves 150 blank. Unlike a blank pushed in over channel 150, this asks nothing,
// though channel 2 was programmed. The selection is dropped, while the scroll position stays.
TEST_F(MemoryListTest, DeleteRemovesTheChannelBelowTheSelection) {
    Program(2, k146520);
    Program(149, k146520);
    RunList([&](HeadlessDialog& d) {
        Select(d, 0);
        d.setTopIndex(IdcChannelList, 7);
        ui.click(d, IdcDelete);
        EXPECT_EQ(Record(data.TransferBuffer, 0), kChannel1);
        EXPECT_EQ(Record(data.TransferBuffer, 1), k146520);
        EXPECT_EQ(Record(data.TransferBuffer, 148), k146520);
        EXPECT_EQ(Record(data.TransferBuffer, 149), "14 65 20 00 06 00 08 50");
        EXPECT_EQ(Record(data.TransferBuffer, 150), kScanEdge1A);
        EXPECT_EQ(d.selection(IdcChannelList), platform::kNoSelection);
        EXPECT_EQ(d.topIndex(IdcChannelList), 7);
        // Below channel 150 comes a scan edge, which the button does not take, so it beeps.
        Select(d, 149);
        ui.click(d, IdcDelete);
    });
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.beeps, 1);
}

// Clear spares channel 1, so the blank gets there by a detour: channel 2 is cleared, then channel
// 1 is moved down past it.
TEST_F(MemoryListTest, OkRefusesABlankChannel1) {
    RunList([&](HeadlessDialog& d) {
        Select(d, 1);
        ui.click(d, IdcClear);
        Select(d, 0);
        ui.click(d, IdcMoveDown);
        ui.click(d, IdcListOk);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.selection(IdcChannelList), 0);
        EXPECT_EQ(d.focusedControl(), IdcChannelList);
    });
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Memory channel 1 must always be programmed");
    EXPECT_EQ(ui.messages[0].icon, platform::Icon::Stop);
    EXPECT_EQ(Record(data.RadioBuffer, 0), kChannel1);
    EXPECT_FALSE(radio->file.modified);
}

TEST_F(MemoryListTest, OkCommitsTheChangesWithTheEditMarkClearedAndTheSummaryRebuilt) {
    // A value other than 0, so that the check after OK can tell whether the mark was cleared.
    ImageOf(data.RadioBuffer)[layout::kEditMark] = 0x55;
    RunList([&](HeadlessDialog& d) {
        Select(d, 1);
        ui.click(d, IdcMoveDown);
        EXPECT_EQ(Record(data.RadioBuffer, 1), kChannel2);
        ui.click(d, IdcListOk);
        EXPECT_EQ(d.result(), 0);
    });
    EXPECT_EQ(Record(data.RadioBuffer, 1), kBlank);
    EXPECT_EQ(Record(data.RadioBuffer, 2), kChannel2);
    EXPECT_EQ(ImageOf(data.RadioBuffer)[layout::kEditMark], 0);
    // A summary entry takes 12 bytes, and its first byte is 0 for a blank channel and 1 for a
    // programmed one. After the move channel 2 is blank and channel 3 holds 440.000.
    EXPECT_EQ(data.RadioBuffer[layout::kSummaryOffset + 12 * 1], 0);
    EXPECT_EQ(data.RadioBuffer[layout::kSummaryOffset + 12 * 2], 1);
    EXPECT_TRUE(radio->file.modified);
}

// The mark keeps its 0x55, so OK skips the commit, clearing included, when nothing was changed.
TEST_F(MemoryListTest, OkWithoutAChangeLeavesTheDataAlone) {
    ImageOf(data.RadioBuffer)[layout::kEditMark] = 0x55;
    RunList([&](HeadlessDialog& d) { ui.click(d, IdcListOk); });
    EXPECT_EQ(ImageOf(data.RadioBuffer)[layout::kEditMark], 0x55);
    EXPECT_FALSE(radio->file.modified);
}

TEST_F(MemoryListTest, CancelAsksOnlyAfterAChange) {
    RunList([&](HeadlessDialog& d) {
        ui.click(d, platform::IDCANCEL);
        EXPECT_EQ(d.result(), -1);
    });
    EXPECT_TRUE(ui.messages.empty());

    // No keeps both the dialog and the pending change, so the second Cancel has to ask again; Yes
    // then ends with -1.
    RunList([&](HeadlessDialog& d) {
        Select(d, 1);
        ui.click(d, IdcClear);
        ui.answer(Answer::No);
        ui.click(d, platform::IDCANCEL);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(Record(data.TransferBuffer, 1), "44 00 00 00 50 00 08 50");
        ui.answer(Answer::Yes);
        ui.click(d, platform::IDCANCEL);
        EXPECT_EQ(d.result(), -1);
    });
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "Cancel all changes to memory channels?");
    EXPECT_EQ(ui.messages[0].icon, platform::Icon::Question);
    EXPECT_EQ(Record(data.RadioBuffer, 1), kChannel2);
    EXPECT_FALSE(radio->file.modified);
}

// Closing the window skips the question even with a change pending, and gives the same -1 as
// Cancel.
TEST_F(MemoryListTest, ClosingDiscardsWithoutAQuestion) {
    RunList([&](HeadlessDialog& d) {
        Select(d, 1);
        ui.click(d, IdcClear);
        ui.close(d);
        EXPECT_EQ(d.result(), -1);
    });
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Record(data.RadioBuffer, 1), kChannel2);
}

TEST_F(MemoryListTest, AnEditReachesTheLineAtOnceAndRadioBufferOnlyOnOk) {
    // Registered before the list runs, because the edit dialog opens inside the list's own script.
    ui.whenShown("DlgEditMemory", [&](HeadlessDialog& e) {
        ui.type(e, IdcReceive, "146.52");
        ui.click(e, platform::IDOK);
    });
    RunList([&](HeadlessDialog& d) {
        Select(d, 4);
        ui.doubleClick(d, IdcChannelList);
        EXPECT_EQ(Line(d, 4).substr(0, 11), "5  146.520 ");
        EXPECT_EQ(d.selection(IdcChannelList), 4);
        // OK in the edit dialog stores no further than TransferBuffer; the OK of the list is the
        // second gate.
        EXPECT_EQ(Record(data.RadioBuffer, 4), kBlank);
        ui.click(d, IdcListOk);
    });
    EXPECT_EQ(Record(data.RadioBuffer, 4), k146520);
    EXPECT_TRUE(radio->file.modified);
}

// Follows one channel through both dialogs and SaveFileAs, then checks the bytes on disk instead
// of the buffers.
TEST_F(MemoryListTest, ASavedFileHoldsTheEditedChannel) {
    ui.whenShown("DlgEditMemory", [&](HeadlessDialog& e) {
        ui.type(e, IdcReceive, "146.0125");
        ui.click(e, IdcMinus);
        ui.click(e, IdcToneDecode);
        ui.select(e, IdcEncodeTone, 12);  // 100.0 Hz
        ui.select(e, IdcDecodeTone, 20);  // 131.8 Hz
        ui.click(e, IdcSkip);
        ui.type(e, IdcComment, "Club");
        ui.click(e, platform::IDOK);
    });
    RunList([&](HeadlessDialog& d) {
        Select(d, 4);
        ui.click(d, IdcListEdit);  // what Enter does
        ui.click(d, IdcListOk);
    });
    // The process id keeps test runs side by side from writing to the same file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("kvclone-list-save-" + std::to_string(::getpid()) + ".kvf");
    // Answers the file dialog in advance. The last value is the length of the directory part,
    // which is where the file name begins in the path.
    ui.chooseFileAs({true, path.string(), path.filename().string(), 1,
                     static_cast<int>(path.string().size() - path.filename().string().size())});
    ASSERT_EQ(radio->SaveFileAs(), 1);
    const Bytes file = ReadFileBytes(path);
    // Removed before the checks, so that a failing ASSERT leaves no file behind.
    std::filesystem::remove(path);
    // The size comes first because the reads below go by fixed offsets into the file.
    ASSERT_EQ(file.size(), static_cast<std::size_t>(layout::kBlockSize));
    // Minus, tone squelch, skip, FM and the half-kHz flag; the offset of the field.
    EXPECT_EQ(Hex(file.data() + layout::kImageOffset + 8 * 4, 8), "14 60 15 00 06 00 0c ef");
    // The encode tone, 12, sits in the record as 0c; the decode tone has a table of its own with
    // one byte for each channel.
    EXPECT_EQ(file[layout::kImageOffset + layout::kDecodeToneTable + 4], 20);
    // Comment() works here too, since the file has the same layout as a block in memory.
    EXPECT_EQ(Comment(file.data(), 4), "Club");
}

}  // namespace
