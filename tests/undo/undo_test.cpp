/*
 * Drives a headless main window through its menu and dialogs and checks that each change to the
 * radio data can be undone and redone byte for byte. The fixture helpers make one kind of change
 * each, and the tests compare whole copies of RadioBuffer taken between commands, along with the
 * enabled state of the Undo and Redo items and the modified flag. Two further tests go around the
 * dialogs to fill the history past its cap, one on a bare UndoHistory with numbered blocks and one
 * through the menu text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "autodial/auto_dial_dialog.h"
#include "model/image_map.h"
#include "model/undo_history.h"
#include "resources/dialogs.h"
#include "resources/menu.h"
#include "shell/main_window_procedures.h"
#include "shell/menu_commands.h"
#include "support/file_bytes.h"
#include "support/radio_fixture.h"

namespace {

using platform::HeadlessDialog;
using Block = std::vector<std::uint8_t>;

constexpr int kLock = 102;
constexpr int kDimmer = 104;

// The program as a user has it: the main window with its menu and the settings panel.
class UndoTest : public RadioTest {
  protected:
    // The process id in the directory name keeps test processes running at the same time out of
    // each other's files. The window has to exist before the panel is created on it, and
    // ShowDataState comes last so that the menu reflects the data set just reset.
    UndoTest() : dir(std::filesystem::temp_directory_path() / ("kvclone-undo-" + Pid())) {
        std::filesystem::create_directories(dir);
        OpenMainWindow();
        window = ui.mainWindow();
        panel = static_cast<HeadlessDialog*>(ui.createModeless(
            window, DlgMain,
            [this](platform::Dialog& d, const platform::Message& m) {
                return DLGPROCMAIN(*radio, d, m);
            },
            0));
        radio->windows.panel = panel;
        radio->ResetData();
        ShowDataState(*radio, *window);
    }
    ~UndoTest() override { std::filesystem::remove_all(dir); }
    static std::string Pid() { return std::to_string(::getpid()); }

    // Returns a copy, so a snapshot stays as it was while later commands change the buffer. The
    // sizeof gives the full length only as long as RadioBuffer is an array and not a pointer.
    Block Data() const {
        return Block(data.RadioBuffer, data.RadioBuffer + sizeof data.RadioBuffer);
    }
    // Asks the menu item and not the history, so a test also fails when the menu was not refreshed
    // after a change.
    bool CanUndo() const { return window->isItemEnabled(CmdUndo); }
    bool CanRedo() const { return window->isItemEnabled(CmdRedo); }

    void MoveChannelOneDown() {
        // The handler is registered before the command that opens the dialog, because it has to be
        // waiting when the dialog appears. The other dialog helpers keep the same order.
        ui.whenShown("DlgListMemory", [&](HeadlessDialog& d) {
            ui.select(d, IdcChannelList, 0);
            ui.click(d, IdcMoveDown);
            ui.click(d, IdcListOk);
        });
        window->chooseItem(CmdViewMemory);
    }
    void TuneVhfVfo(const char* receive) {
        ui.whenShown("DlgEditMemory", [&](HeadlessDialog& d) {
            ui.type(d, IdcReceive, receive);
            ui.click(d, platform::IDOK);
        });
        window->chooseItem(CmdVfo144);
    }
    void StoreDialNumber(const char* number) {
        ui.whenShown("DlgAutoDial", [&](HeadlessDialog& d) {
            ui.type(d, kFirstNumberField, number);
            ui.click(d, platform::IDOK);
        });
        window->chooseItem(CmdAutoDial);
    }
    void SortByFrequency() {
        ui.whenShown("DlgSortChannels", [&](HeadlessDialog& d) { ui.click(d, platform::IDOK); });
        window->chooseItem(CmdSortChannels);
    }
    // Works on the controls directly, with no menu command, so the two changes are still pending
    // in the panel when this returns. Together they count as one undo step.
    void ChangeSettingsInThePanel() {
        ui.click(*panel, kLock);
        ui.select(*panel, kDimmer, 0);
    }
    void SaveAs(const std::string& name) {
        ui.chooseFileAs(platform::ChosenFile((dir / name).string()));
        window->chooseItem(CmdSaveAs);
    }

    platform::HeadlessMainWindow* window = nullptr;
    HeadlessDialog* panel = nullptr;
    std::filesystem::path dir;
};

TEST_F(UndoTest, EveryKindOfChangeIsUndoneStepByStepAndRedone) {
    EXPECT_FALSE(CanUndo());
    EXPECT_FALSE(CanRedo());
    std::vector<Block> states{Data()};
    MoveChannelOneDown();
    states.push_back(Data());
    ChangeSettingsInThePanel();
    EXPECT_TRUE(CanUndo());
    radio->PanelToBuffer(data.RadioBuffer);  // what the next command does first
    states.push_back(Data());
    TuneVhfVfo("147.000");
    states.push_back(Data());
    StoreDialNumber("5551234");
    states.push_back(Data());
    SortByFrequency();
    states.push_back(Data());
    // Neighbouring snapshots must differ: a command that changed nothing would leave no step, and
    // the loops below would then be off by one.
    for (std::size_t i = 1; i < states.size(); ++i) ASSERT_NE(states[i], states[i - 1]) << i;

    // Six snapshots make five steps. The first pass undoes the sort and expects states[4], the
    // last undoes the channel move and expects states[0].
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        EXPECT_TRUE(CanUndo());
        window->chooseItem(CmdUndo);
        EXPECT_EQ(Data(), states[i - 1]) << i;
        EXPECT_TRUE(CanRedo());
    }
    EXPECT_FALSE(CanUndo());
    EXPECT_FALSE(radio->file.modified);  // back at the new data set
    EXPECT_FALSE(panel->isChecked(kLock));
    // The selection is 3 in a new data set and was changed to 0 above, so this shows that undo
    // also refreshes the panel's controls.
    EXPECT_EQ(panel->selection(kDimmer), 3);

    for (std::size_t i = 1; i < states.size(); ++i) {
        window->chooseItem(CmdRedo);
        EXPECT_EQ(Data(), states[i]) << i;
    }
    EXPECT_FALSE(CanRedo());
    EXPECT_TRUE(radio->file.modified);
    EXPECT_TRUE(panel->isChecked(kLock));
}

TEST_F(UndoTest, ASettingChangedInThePanelIsUndoneAtOnceAndANewChangeDropsTheRedo) {
    const Block fresh = Data();
    ChangeSettingsInThePanel();
    EXPECT_TRUE(CanUndo());
    window->chooseItem(CmdUndo);
    EXPECT_EQ(Data(), fresh);
    EXPECT_FALSE(panel->isChecked(kLock));
    EXPECT_FALSE(radio->file.modified);
    EXPECT_TRUE(CanRedo());

    ui.click(*panel, kLock);
    EXPECT_FALSE(CanRedo());  // the commit before Redo would replace what lies ahead
    MoveChannelOneDown();
    EXPECT_FALSE(CanRedo());
    // Two undos are needed: the pending click on the lock became a step of its own before the
    // channel move was recorded.
    window->chooseItem(CmdUndo);
    window->chooseItem(CmdUndo);
    EXPECT_EQ(Data(), fresh);
}

// The merge writes its channels straight into RadioBuffer, without the working copy: here the
// channels of the data itself, merged into its first empty channels.
TEST_F(UndoTest, WhatACommandWritesStraightIntoTheDataIsAStepToo) {
    const Block fresh = Data();
    const std::string source = WriteFileBytes((dir / "source.kvf").string(), fresh);
    // The last field is the position of the file name within the path; "source.kvf" has 10
    // characters, hence the subtraction.
    ui.chooseFileAs({true, source, "source.kvf", 1, static_cast<int>(source.size() - 10)});
    ui.whenShown("DlgMergeMem", [&](HeadlessDialog& d) { ui.click(d, platform::IDOK); });
    window->chooseItem(CmdMerge);
    ASSERT_NE(Data(), fresh);
    EXPECT_TRUE(CanUndo());
    window->chooseItem(CmdUndo);
    EXPECT_EQ(Data(), fresh);
}

TEST_F(UndoTest, ASaveKeepsTheHistoryAndMarksWhereTheFileStands) {
    MoveChannelOneDown();
    const Block saved = Data();
    SaveAs("a.kvf");
    EXPECT_FALSE(radio->file.modified);
    TuneVhfVfo("147.000");
    window->chooseItem(CmdUndo);
    EXPECT_EQ(Data(), saved);
    EXPECT_FALSE(radio->file.modified);  // what the file holds
    // Goes back past the save, which shows that saving did not clear the earlier step. The data
    // now differs from the file, so it counts as modified until the redo returns to the saved
    // state.
    window->chooseItem(CmdUndo);
    EXPECT_TRUE(radio->file.modified);
    EXPECT_FALSE(CanUndo());
    window->chooseItem(CmdRedo);
    EXPECT_EQ(Data(), saved);
    EXPECT_FALSE(radio->file.modified);
}

TEST_F(UndoTest, NewAndOpenStartAFreshHistory) {
    MoveChannelOneDown();
    SaveAs("a.kvf");
    TuneVhfVfo("147.000");
    // Queued ahead of the Open command, which finds the tuned VFO unsaved. The New command further
    // down needs no answer, since the undo has brought the data back to what was opened.
    ui.answer(platform::Answer::No);  // do not save the tuned VFO
    ui.chooseFileAs(platform::ChosenFile((dir / "a.kvf").string()));
    window->chooseItem(CmdOpen);
    EXPECT_FALSE(CanUndo());
    EXPECT_FALSE(CanRedo());

    TuneVhfVfo("147.000");
    window->chooseItem(CmdUndo);
    EXPECT_TRUE(CanRedo());
    window->chooseItem(CmdNew);
    EXPECT_FALSE(CanUndo());
    EXPECT_FALSE(CanRedo());
    EXPECT_FALSE(data.history.CanUndo());
}

}  // namespace

namespace {

using UndoBlock = UndoHistory::Block;

// Blocks are zero except for the number, so two of them are equal exactly when their numbers are.
UndoBlock Numbered(int n) {
    UndoBlock block{};
    std::memcpy(block.data() + layout::kImageOffset, &n, sizeof n);
    return block;
}

// Past its cap the history keeps the newest steps in order, and says it has dropped some.
TEST(UndoRing, KeepsTheLastStepsInOrderOnceFull) {
    constexpr int kRecorded = static_cast<int>(UndoHistory::kMaxSteps) + 5;
    UndoHistory history;
    history.Reset(Numbered(0).data(), true);
    for (int n = 1; n <= kRecorded; ++n) {
        // Checked before recording n, when n - 1 steps are in. Exactly kMaxSteps steps still fit;
        // the one after that drops the oldest.
        EXPECT_EQ(history.DroppedOldest(), n - 1 > static_cast<int>(UndoHistory::kMaxSteps)) << n;
        history.Record(Numbered(n).data());
    }
    UndoBlock block = Numbered(kRecorded);
    // With five steps too many, states 0 to 4 are gone. The undos run from kRecorded - 1 down to
    // 5, which is exactly kMaxSteps of them.
    for (int n = kRecorded - 1; n >= 5; --n) {
        ASSERT_TRUE(history.Undo(block.data())) << n;
        ASSERT_TRUE(block == Numbered(n)) << n;
    }
    EXPECT_FALSE(history.Undo(block.data()));
    EXPECT_FALSE(history.IsSaved(block.data()));  // the opened state is out of reach
    for (int n = 6; n <= kRecorded; ++n) {
        ASSERT_TRUE(history.Redo(block.data())) << n;
        ASSERT_TRUE(block == Numbered(n)) << n;
    }
    EXPECT_FALSE(history.Redo(block.data()));
    history.Reset(block.data(), true);
    EXPECT_FALSE(history.DroppedOldest());
}

// Undone as far as it goes, the greyed Undo says the rest was not kept.
TEST_F(UndoTest, TheGreyedUndoSaysWhenOlderChangesWereNotKept) {
    EXPECT_EQ(window->itemText(CmdUndo), "&Undo");
    for (int n = 1; n <= static_cast<int>(UndoHistory::kMaxSteps) + 1; ++n) {
        // Copies a single byte of n, the low one on a little-endian machine. It wraps from 255 to
        // 0, but successive values still differ, so each pass records a real change.
        std::memcpy(data.RadioBuffer + layout::kCommentOffset + layout::kCommentSize * 50, &n, 1);
        data.RecordDataChange();
    }
    // The changes above were recorded without a menu command, so the menu has to be brought up to
    // date before Undo can be chosen.
    ShowDataState(*radio, *window);
    for (std::size_t n = 0; n < UndoHistory::kMaxSteps; ++n) window->chooseItem(CmdUndo);
    EXPECT_FALSE(CanUndo());
    EXPECT_EQ(window->itemText(CmdUndo), "&Undo (only the last 1000 changes are kept)");
    window->chooseItem(CmdRedo);
    EXPECT_TRUE(CanUndo());
    EXPECT_EQ(window->itemText(CmdUndo), "&Undo");
    // A new data set has nothing to undo either, but nothing was dropped from its history, so the
    // text stays plain.
    window->chooseItem(CmdNew);
    EXPECT_EQ(window->itemText(CmdUndo), "&Undo");
}

}  // namespace
