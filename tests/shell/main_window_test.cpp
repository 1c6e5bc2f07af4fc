/*
 * Runs the whole program through RunProgram on a headless host and checks its start, caption,
 * second copy, failures and end; the menu mnemonics and CenterDialog are tested directly. What a
 * running program shows is examined in ui.whileRunning, a callback that runs while RunProgram has
 * not yet returned and that ends the run by closing a window. Replies, failure flags and the state
 * of a running copy are set before RunProgram is called. Its result and the recorded messages are
 * checked afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "model/image_map.h"
#include "model/settings_fields.h"
#include "platform/center_dialog.h"
#include "platform/headless/headless_windows.h"
#include "platform/stand_ins/scripted_host.h"
#include "resources/dialogs.h"
#include "resources/menu.h"
#include "shell/main_window_procedures.h"
#include "shell/program.h"
#include "support/radio_fixture.h"

namespace {

using platform::Rect;

class ProgramTest : public RadioTest {};

TEST_F(ProgramTest, StartsWithANewUntitledDataSet) {
    std::string caption;
    // The caption is copied out here because it is checked after the run; the windows are looked
    // at while they are open.
    ui.whileRunning = [&] {
        auto* window = ui.mainWindow();
        caption = window->caption();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->className(), "KV640MainWin");
        EXPECT_EQ(window->menu().name, "MM");
        const platform::HeadlessDialog* shown = ui.openModeless("DlgMain");
        ASSERT_NE(shown, nullptr);
        // The client area is the panel less its own thin border.
        const Rect panel = shown->frame();
        // With the panel at -1, -1 and the client area two smaller each way, one pixel of border
        // falls outside on every side: a panel 300 wide spans -1 to 299 over a client area of 0 to
        // 298.
        EXPECT_EQ(window->clientArea().width(), panel.width() - 2);
        EXPECT_EQ(window->clientArea().height(), panel.height() - 2);
        EXPECT_EQ(panel.left, -1);
        EXPECT_EQ(panel.top, -1);
        window->postClose();
    };
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(caption, "KV-640 Programmer - NONAME.kvf");
    EXPECT_TRUE(ui.mainWindow()->destroyed());
    EXPECT_TRUE(ui.messages.empty());  // no port configured: no message about it
}

// A change not saved, in the panel or the data, shows as a leading "*" in the caption; undone
// back to what the file holds, the mark goes.
TEST_F(ProgramTest, TheCaptionMarksChangesNotSaved) {
    std::vector<std::string> captions;
    ui.whileRunning = [&] {
        auto* window = ui.mainWindow();
        auto* panel = ui.openModeless("DlgMain");
        // A click in the panel alone, with no command after it, must already bring the mark.
        ui.click(*panel, PanelCheckBoxes().front().id);
        captions.push_back(window->caption());
        window->chooseItem(CmdUndo);
        captions.push_back(window->caption());
        window->postClose();
    };
    ui.answer(platform::Answer::No);  // nothing to save at the end, should it ask
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(captions, (std::vector<std::string>{"*KV-640 Programmer - NONAME.kvf",
                                                  "KV-640 Programmer - NONAME.kvf"}));
}

// Every menu gives each of its items a mnemonic of its own.
TEST(Menu, EachMenuHasUniqueMnemonics) {
    // A std::function, so that the lambda can call itself by name for the sub-menus.
    std::function<void(const std::string&, const std::vector<platform::MenuItem>&)> check =
        [&](const std::string& menu, const std::vector<platform::MenuItem>& items) {
            // Made anew for each menu, so the same letter may be used again in another menu or a
            // sub-menu.
            std::set<char> seen;
            for (const platform::MenuItem& item : items) {
                if (item.text.empty()) continue;
                const auto mark = item.text.find('&');
                ASSERT_NE(mark, std::string::npos) << menu << ": " << item.text;
                // The character after the & is the mnemonic; lower case makes "&S" and "&s" count
                // as the same key.
                const char key = static_cast<char>(std::tolower(item.text[mark + 1]));
                EXPECT_TRUE(seen.insert(key).second) << menu << ": " << item.text;
                if (!item.items.empty()) check(item.text, item.items);
            }
        };
    check("MM", MenuMM.popups);
}

// Bringing the running copy forward is what was asked for: a success.
TEST_F(ProgramTest, SecondCopyStopsWithoutAWindowAndSucceeds) {
    ui.runningCopy = platform::RunningCopy::Raised;
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(ui.mainWindow(), nullptr);
    EXPECT_TRUE(ui.shownDialogs.empty());
}

// The running copy is handed the file by its full path, wherever this copy was started.
TEST_F(ProgramTest, SecondCopyGivenAFileHandsItsFullPathToTheRunningCopy) {
    ui.runningCopy = platform::RunningCopy::OpeningFile;
    EXPECT_EQ(RunProgram("mine.kvf"), 0);
    EXPECT_EQ(ui.fileHandedOver, (std::filesystem::current_path() / "mine.kvf").string());
    EXPECT_EQ(ui.mainWindow(), nullptr);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ProgramTest, SecondCopySaysSoWhenTheRunningCopyCannotTakeTheFile) {
    ui.runningCopy = platform::RunningCopy::FileRefused;
    // Unlike the two cases above, the request was not met, so the result is -1 and the user is
    // told. The path is already a full one and appears unchanged in the message.
    EXPECT_EQ(RunProgram("/data/mine.kvf"), -1);
    EXPECT_EQ(ui.mainWindow(), nullptr);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "/data/mine.kvf was not opened: the KV-640 Programmer is already running and "
              "cannot take a file now.\nOpen the file there with File > Open once it is free.");
    EXPECT_EQ(ui.messages[0].caption, "KV-640 Programmer");
}

TEST_F(ProgramTest, StopsWithAMessageWhenAWindowCannotBeMade) {
    struct {
        // A pointer to member, so each row names the one failure flag that the loop sets.
        bool platform::ScriptedHost::*failure;
        const char* text;
    } cases[] = {
        {&platform::ScriptedHost::failRegisterClass, "Cannot register window class"},
        {&platform::ScriptedHost::failCreateWindow, "Cannot create window"},
        {&platform::ScriptedHost::failCreateDialog, "Cannot create dialog"},
    };
    for (const auto& c : cases) {
        // A new host for each row, so neither the flag nor the message of one failure is carried
        // into the next.
        platform::ScriptedHost host;
        platform::setHost(&host);
        host.*c.failure = true;
        EXPECT_EQ(RunProgram(), -1) << c.text;
        ASSERT_EQ(host.messages.size(), 1u) << c.text;
        EXPECT_EQ(host.messages[0].text, c.text);
        EXPECT_EQ(host.messages[0].caption, "Error");
        EXPECT_EQ(host.messages[0].owner, nullptr);
        // host ends with this pass of the loop, so the fixture's ui is put back before the pointer
        // to it would dangle.
        platform::setHost(&ui);
    }
}

TEST_F(ProgramTest, ClosingThePanelClosesTheProgram) {
    ui.whileRunning = [&] {
        platform::HeadlessDialog* panel = ui.openModeless("DlgMain");
        ASSERT_NE(panel, nullptr);
        // No close is posted to the main window: closing the panel has to be enough to end the
        // run.
        ui.close(*panel);
        EXPECT_EQ(ui.openModeless("DlgMain"), nullptr);
    };
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(ui.mainWindow()->destroyed());
}

TEST_F(ProgramTest, OpensTheFileNamedAtStart) {
    // A radio file of another name, made by saving a fresh data set.
    const auto path = std::filesystem::temp_directory_path() / "kvclone-program-start.kvf";
    radio->ResetData();
    // A mark that tells this file's data from a new data set; the same byte is looked for after
    // the run.
    data.RadioBuffer[layout::kCommentOffset] = 'R';
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the program opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.RadioBuffer), layout::kBlockSize);
    std::string caption;
    ui.whileRunning = [&] {
        caption = ui.mainWindow()->caption();
        ui.mainWindow()->postClose();
    };
    EXPECT_EQ(RunProgram(path.string()), 0);
    std::filesystem::remove(path);
    EXPECT_EQ(caption, "KV-640 Programmer - kvclone-program-start.kvf");
    EXPECT_EQ(data.RadioBuffer[layout::kCommentOffset], 'R');
    EXPECT_TRUE(ui.messages.empty());
}

// A dialog of a given size over a parent whose client area is given.
class FakeWindow : public platform::Window {
  public:
    FakeWindow(Rect frame, Rect client, Window* parent = nullptr)
        : frame_(frame), client_(client), parent_(parent) {}
    Window* parent() const override { return parent_; }
    void setCaption(const std::string&) override {}
    std::string caption() const override { return ""; }
    Rect frame() const override { return frame_; }
    Rect clientArea() const override { return client_; }
    // Rect holds edges, not a size, so right and bottom are worked out again from the old width
    // and height, which are read before frame_ is replaced.
    void move(int x, int y) override { frame_ = {x, y, x + frame_.width(), y + frame_.height()}; }
    void bringToFront() override {}
    void setFocus() override {}

  private:
    Rect frame_;
    Rect client_;
    // Not owned; null for a window without a parent.
    Window* parent_;
};

// The first row has a client area of 400 by 300 and a dialog of 200 by 100: x = 100 + (400 - 200)
// / 2 = 200 and y = 150 + (300 - 100) / 2 = 250. In the last row x would be 10 + (100 - 300) / 2 =
// -90 and becomes 0, while y = 500 + (100 - 50) / 2 = 525 stays.
TEST(CenterDialog, CentresOverTheParentClientAreaClampedToTheScreenOrigin) {
    struct {
        Rect parentClient;
        int width;
        int height;
        int x;
        int y;
    } cases[] = {
        {{100, 150, 500, 450}, 200, 100, 200, 250},  // centred
        {{100, 150, 501, 451}, 201, 101, 200, 250},  // halves truncate
        {{0, 0, 100, 80}, 300, 200, 0, 0},           // would start above and left of the screen
        {{10, 500, 110, 600}, 300, 50, 0, 525},      // clamped across only
    };
    for (const auto& c : cases) {
        FakeWindow parent(c.parentClient, c.parentClient);
        // Starts at 700, 700, which no row expects, so a dialog that was not moved fails.
        FakeWindow dialog({700, 700, 700 + c.width, 700 + c.height}, {}, &parent);
        CenterDialog(dialog);
        EXPECT_EQ(dialog.frame().left, c.x);
        EXPECT_EQ(dialog.frame().top, c.y);
        EXPECT_EQ(dialog.frame().width(), c.width);
    }
}

}  // namespace
