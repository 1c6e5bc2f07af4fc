/*
 * Checks how menu commands are dispatched: which numbers are handled, how often the settings panel
 * is committed on the way, and what the help, exit and close paths do. The fixture puts a counting
 * wrapper in front of the real panel operations, so commits are counted while their effect stays
 * the same. The expected count for a command is the sum of the dispatcher's own commit and those
 * its action makes, taken from two tables. Closing is only posted, so tests of it must run the
 * message loop before they look at the window.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/headless/headless_windows.h"
#include "resources/menu.h"
#include "shell/main_window_procedures.h"
#include "shell/menu_commands.h"
#include "support/radio_fixture.h"

namespace {

// Counts the panel commits that the dispatcher makes before an action.
class CountingPanel : public PanelOperations {
  public:
    explicit CountingPanel(PanelOperations& panel) : panel_(panel) {}
    void PanelToBuffer(std::uint8_t* buffer) override {
        ++commits;
        panel_.PanelToBuffer(buffer);
    }
    void BufferToPanel(const std::uint8_t* buffer) override { panel_.BufferToPanel(buffer); }
    int commits = 0;

  private:
    // Not owned; the wrapped object has to outlive this one.
    PanelOperations& panel_;
};

class DispatcherTest : public RadioTest {
  protected:
    DispatcherTest() {
        window = OpenMainWindow();
        // From here on commits made through the radio pass the counter, which forwards them to
        // settingsPanel.
        radio->windows.panelOperations = &counting;
    }
    CountingPanel counting{settingsPanel};
    platform::MainWindow* window = nullptr;
};

const std::set<int> kCommandsThatCommitThePanel{101, 103, 104, 107, 108, 109, 110, 111, 112, 113,
                                                114, 128, 129, 150, 151, 152, 153, 154, 155};
const int kAllCommands[] = {
    100,   101,   102, 103, 104, 107,   108,   109,   110,   111,   112,   113,   114,   128,
    129,   150,   151, 152, 153, 24331, 24332, 24333, 24334, 24335, 24336, 24338, 24341, 24342,
    24343, 24346, 140, 141, 142, 143,   144,   154,   155,   156,   161,   162,   163};

// The receive, New, Open, Save and Save As commit the panel themselves, through the save
// question or the save; Save of untitled data commits again in the Save As it runs.
const std::map<int, int> kCommitsOfTheActionItself{{100, 1},   {24331, 1}, {24332, 1}, {24333, 2},
                                                   {24334, 1}, {140, 1},   {144, 1}};

// Commands not in the table make no commit of their own and count as 0.
int ActionCommits(int id) {
    const auto it = kCommitsOfTheActionItself.find(id);
    return it == kCommitsOfTheActionItself.end() ? 0 : it->second;
}

// Two examples: 101 is in the dispatcher's table only and expects 1 + 0 commits, while 24333 is in
// the action table only and expects 0 + 2.
TEST_F(DispatcherTest, HandlesExactlyItsCommands) {
    for (int id : kAllCommands) {
        // The counter runs on across commands, so it starts again for each id.
        counting.commits = 0;
        EXPECT_EQ(DispatchCommand(*radio, program, *window, id), 1) << id;
        const int dispatcherCommits = kCommandsThatCommitThePanel.contains(id) ? 1 : 0;
        EXPECT_EQ(counting.commits, dispatcherCommits + ActionCommits(id)) << id;
    }
    // Numbers beside and between the commands; 0 is the answer for a command that was not handled.
    for (int id :
         {0, 1, 2, 99, 105, 106, 115, 127, 130, 24330, 24337, 24339, 24344, 24345, 24347}) {
        EXPECT_EQ(DispatchCommand(*radio, program, *window, id), 0) << id;
    }
}

TEST_F(DispatcherTest, EveryMenuItemIsACommand) {
    std::set<int> menuIds;
    // A lambda cannot name itself, so it is passed in as self; the written return type is needed
    // for the recursive call to compile. Items with id 0 are not collected, but their sub-items
    // are still visited.
    auto collect = [&](const auto& self, const std::vector<platform::MenuItem>& items) -> void {
        for (const auto& item : items) {
            if (item.id) menuIds.insert(item.id);
            self(self, item.items);
        }
    };
    collect(collect, MenuMM.popups);
    std::set<int> all(std::begin(kAllCommands), std::end(kAllCommands));
    for (int id : menuIds) EXPECT_TRUE(all.contains(id)) << id;
    // Also covers the other direction: a command without a menu item fails here. The loop before
    // it names a stray menu id.
    EXPECT_EQ(menuIds, all);
}

TEST_F(DispatcherTest, HelpCommands) {
    DispatchCommand(*radio, program, *window, CmdHelpContents);
    DispatchCommand(*radio, program, *window, CmdHelpSearch);
    DispatchCommand(*radio, program, *window, CmdHelpHowTo);
    // Stops the test on a wrong count, because the checks below index the list.
    ASSERT_EQ(ui.helpCalls.size(), 3u);
    EXPECT_EQ(ui.helpCalls[0].file, radio->helpPath);
    EXPECT_EQ(ui.helpCalls[0].request.kind, platform::HelpRequest::Contents);
    EXPECT_EQ(ui.helpCalls[1].file, radio->helpPath);
    EXPECT_EQ(ui.helpCalls[1].request.kind, platform::HelpRequest::PartialKey);
    EXPECT_EQ(ui.helpCalls[1].request.key, "");
    EXPECT_EQ(ui.helpCalls[2].file, "WINHELP.HLP");
    EXPECT_EQ(ui.helpCalls[2].request.kind, platform::HelpRequest::Contents);
}

TEST_F(DispatcherTest, ExitTakesTheClosePath) {
    DispatchCommand(*radio, program, *window, CmdExit);
    auto* main = ui.mainWindow();
    EXPECT_FALSE(main->destroyed());  // closing waits for the message loop
    ui.runMessageLoop();
    EXPECT_TRUE(main->destroyed());
    ASSERT_FALSE(ui.helpCalls.empty());
    EXPECT_EQ(ui.helpCalls.back().request.kind, platform::HelpRequest::Quit);
}

TEST_F(DispatcherTest, CloseStaysWhenTheSaveQuestionIsCancelled) {
    radio->file.modified = true;
    // The reply is queued before the close is handled, since the question comes up inside the
    // message loop.
    ui.answer(platform::Answer::Cancel);
    window->postClose();
    ui.runMessageLoop();
    EXPECT_FALSE(ui.mainWindow()->destroyed());
    // Quit is sent to the help only when the window really closes, so a cancelled close must leave
    // no call.
    EXPECT_TRUE(ui.helpCalls.empty());
}

}  // namespace
