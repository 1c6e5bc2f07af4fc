// The band map window and the Check Channels dialog, played on the headless platform as a user
// would: zoom, a double click that edits a channel, a change made elsewhere, the export.
#include "memory/band_map_window.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "bandmap/plan_fixture.h"
#include "exchange/exchange_commands.h"
#include "memory/channel_plan_dialog.h"
#include "model/band_map.h"
#include "model/band_plan.h"
#include "model/image_map.h"
#include "model/undo_history.h"
#include "platform/headless/headless_picture_window.h"
#include "platform/headless/headless_windows.h"
#include "resources/dialogs.h"
#include "resources/dlg_check_channels.h"
#include "resources/menu.h"
#include "shell/menu_commands.h"
#include "support/file_bytes.h"
#include "support/test_folder.h"

namespace {

using platform::HeadlessDialog;
using platform::HeadlessPictureWindow;

class BandMapWindowTest : public PlanTest {
  protected:
    BandMapWindowTest() { SetChosenRegion(*radio, 1); }
    // The hot spot of a channel's mark in what the window shows.
    static const platform::HotSpot* SpotOf(const HeadlessPictureWindow& w, int index) {
        for (const platform::HotSpot& s : w.picture().hotSpots)
            if (s.item == index) return &s;
        return nullptr;
    }
};

TEST_F(BandMapWindowTest, ADoubleClickEditsTheChannelAndTheMapFollowsEveryChange) {
    Program(4, {145500, DuplexSimplex, 0, ToneOff, 8, "S20"});
    ui.whenShown("DlgEditMemory", [&](HeadlessDialog& e) {
        ui.type(e, IdcReceive, "145.55");
        ui.click(e, platform::IDOK);
    });
    bool played = false;
    ui.whenPictureShown([&](HeadlessPictureWindow& w) {
        played = true;
        EXPECT_EQ(w.caption(), "Band Map");
        const platform::HotSpot* spot = SpotOf(w, 4);
        ASSERT_NE(spot, nullptr);
        const int before = spot->rect.left;
        w.doubleClick(spot->rect.left + 1, spot->rect.top + 1);
        ASSERT_NE(SpotOf(w, 4), nullptr);
        EXPECT_GT(SpotOf(w, 4)->rect.left, before);  // moved up the band with the edit

        // A change made in another window shows at the next look; none, no drawing.
        const int redraws = w.redraws;
        w.followChanges();
        EXPECT_EQ(w.redraws, redraws);
        Program(9, {145300});
        w.followChanges();
        EXPECT_EQ(w.redraws, redraws + 1);
        EXPECT_NE(SpotOf(w, 9), nullptr);
        SetChosenRegion(*radio, 2);  // another band plan redraws too
        w.followChanges();
        EXPECT_EQ(w.redraws, redraws + 2);
    });
    ShowBandMap(*radio, nullptr);
    EXPECT_TRUE(played);
    EXPECT_EQ(ui.shownDialogs.back(), "DlgEditMemory");
    EXPECT_EQ(radio->DecodeBcd(ImageOf(data.RadioBuffer) + 8 * 4, 6, 1), 145550);
}

// The map stays open beside the main window, so its edits reach the data outside any menu
// command: Undo is offered for them once the main window is active again.
TEST_F(BandMapWindowTest, AnEditFromTheMapCanBeUndoneFromTheMainWindow) {
    auto* window = static_cast<platform::HeadlessMainWindow*>(OpenMainWindow());
    Program(4, {145500});
    data.history.Reset(data.RadioBuffer, true);
    ShowDataState(*radio, *window);
    ui.whenShown("DlgEditMemory", [&](HeadlessDialog& e) {
        ui.type(e, IdcReceive, "145.55");
        ui.click(e, platform::IDOK);
    });
    ui.whenPictureShown([&](HeadlessPictureWindow& w) {
        const platform::HotSpot* spot = SpotOf(w, 4);
        ASSERT_NE(spot, nullptr);
        w.doubleClick(spot->rect.left + 1, spot->rect.top + 1);
    });
    ShowBandMap(*radio, window);
    EXPECT_FALSE(window->isItemEnabled(CmdUndo));
    window->deliver(platform::WindowSetFocus{});
    EXPECT_TRUE(window->isItemEnabled(CmdUndo));
}

TEST_F(BandMapWindowTest, TheWheelZoomsAndTheViewCanBeReset) {
    Program(0, {144100});
    Program(1, {145900});
    ui.whenPictureShown([&](HeadlessPictureWindow& w) {
        EXPECT_NE(SpotOf(w, 0), nullptr);
        w.wheel(2, w.clientArea().width() - 20);  // towards the top of the band
        EXPECT_EQ(SpotOf(w, 0), nullptr);
        EXPECT_NE(SpotOf(w, 1), nullptr);
        w.pan(-5);  // to the bottom of the band
        EXPECT_NE(SpotOf(w, 0), nullptr);
        w.resetView();
        EXPECT_NE(SpotOf(w, 0), nullptr);
        EXPECT_NE(SpotOf(w, 1), nullptr);
    });
    ShowBandMap(*radio, nullptr);
}

TEST_F(BandMapWindowTest, TheExportWritesThePictureOrSaysWhyNot) {
    const std::filesystem::path dir = NewTestFolder("bandmap");
    Program(0, {145500});
    ASSERT_EQ(ExportBandMap(*radio, (dir / "map.svg").string(), platform::PictureFormat::Svg), 1);
    ASSERT_EQ(ui.encodedPictures.size(), 1u);
    EXPECT_EQ(ui.encodedPictures[0].first.width, kBandMapFileWidth);
    EXPECT_EQ(ui.encodedPictures[0].second, platform::PictureFormat::Svg);
    EXPECT_FALSE(ReadFileBytes(dir / "map.svg").empty());

    EXPECT_EQ(
        ExportBandMap(*radio, (dir / "no" / "map.png").string(), platform::PictureFormat::Png), 0);
    EXPECT_EQ(ui.messages.back().text, "Cannot create file:\n" + (dir / "no" / "map.png").string());
    std::filesystem::remove_all(dir);
}

TEST_F(BandMapWindowTest, CheckChannelsListsTheFindingsAndADoubleClickEditsOne) {
    platform::MainWindow* window = OpenMainWindow();
    radio->RefreshView();
    Program(0, {145500});
    Program(2, {145650, DuplexPlus, 600});  // shift turned round, out of the band
    ui.whenShown("DlgEditMemory", [&](HeadlessDialog& e) {
        ui.click(e, IdcMinus);
        ui.click(e, platform::IDOK);
    });
    ui.whenShown("DlgCheckChannels", [&](HeadlessDialog& d) {
        EXPECT_EQ(d.text(IdcCheckHeading),
                  "2 findings over the band plan of IARU Region 1: 2 problems, 0 notes. "
                  "Double-click a line to edit its channel.");
        ASSERT_EQ(d.itemCount(IdcCheckList), 2);
        EXPECT_EQ(d.itemText(IdcCheckList, 0).substr(0, 20), "Channel 3: problem: ");
        ui.select(d, IdcCheckList, 0);
        EXPECT_EQ(window->caption(), "KV-640 Programmer - NONAME.kvf");
        ui.doubleClick(d, IdcCheckList);
        EXPECT_EQ(window->caption(), "*KV-640 Programmer - NONAME.kvf");  // the edit is stored
        EXPECT_EQ(d.itemCount(IdcCheckList), 0);
        EXPECT_EQ(d.text(IdcCheckHeading), "No findings over the band plan of IARU Region 1.");
        ui.click(d, platform::IDOK);
    });
    ShowChannelCheck(*radio, nullptr);
    EXPECT_EQ(ui.shownDialogs, (std::vector<std::string>{"DlgCheckChannels", "DlgEditMemory"}));
}

}  // namespace
