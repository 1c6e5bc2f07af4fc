/*
 * Binds a progress bar to a control of a headless dialog and checks its percentage, its repaint
 * requests and its pixels. Setting a position only asks the control to redraw; the picture appears
 * when Draw has the bar paint onto a fresh grey canvas.
 */
#include "transfer/progress_bar.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_host.h"
#include "platform/headless/headless_windows.h"
#include "resources/dialogs.h"
#include "transfer/pixel_canvas.h"

namespace {

constexpr platform::Color kBlack{0, 0, 0};
constexpr platform::Color kWhite{255, 255, 255};
constexpr platform::Color kBlue{0, 0, 255};

class ProgressBarTest : public ::testing::Test {
  protected:
    ProgressBarTest() : dialog(nullptr, DlgWrite, [](auto&, auto&) { return 0; }) {
        bar.ProgressInit(dialog, IdcProgressBar, 4852);
    }
    PixelCanvas Draw(int width = 102, int height = 20) {
        PixelCanvas canvas(width, height);
        bar.ProgressDraw(canvas);
        return canvas;
    }
    // Declared first, so the host exists before the dialog is built and is destroyed after it.
    platform::HeadlessHost ui;
    platform::HeadlessDialog dialog;
    ProgressBar bar;
};

// The percentage is rounded, not cut off: 78 of 4852 is 1.6 and shows 2, and 4836 is 99.7 and
// shows 100. Positions past the total stay at 100.
TEST_F(ProgressBarTest, PercentOfTheStreamAsShown) {
    const struct {
        int position;
        const char* text;
    } cases[] = {{0, "0%"},      {78, "2%"},     {2426, "50%"},
                 {4836, "100%"}, {4851, "100%"}, {9999, "100%"}};
    for (const auto& c : cases) {
        bar.ProgressSetPosition(c.position);
        EXPECT_EQ(Draw().text, c.text) << c.position;
    }
}

TEST_F(ProgressBarTest, RepaintsOnlyWhenThePercentChanges) {
    bar.ProgressSetPosition(10);  // still 0 %
    EXPECT_EQ(dialog.control(IdcProgressBar).redraws, 0);
    bar.ProgressSetPosition(78);
    // 80 is still 2 % after rounding, so no second redraw is due.
    bar.ProgressSetPosition(80);
    EXPECT_EQ(dialog.control(IdcProgressBar).redraws, 1);
}

TEST_F(ProgressBarTest, BlueFillWithThePercentInvertedOverIt) {
    bar.ProgressSetPosition(2426);
    const PixelCanvas c = Draw();
    EXPECT_TRUE(c.at(0, 0) == kBlack);
    EXPECT_TRUE(c.at(101, 19) == kBlack);
    // A bar 102 pixels wide fills 50 of its 100 inner pixels at 50 %.
    EXPECT_TRUE(c.at(1, 1) == kBlue);
    // x = 50 is the last filled column, since the fill starts at 1, inside the outline.
    EXPECT_TRUE(c.at(50, 1) == kBlue);
    EXPECT_TRUE(c.at(51, 1) == kWhite);
    EXPECT_TRUE(c.at(100, 18) == kWhite);
    // "50%" spans the middle: white over the fill, blue beyond it.
    EXPECT_TRUE(c.at(45, 10) == kWhite);
    // The text box covers x 42 to 59, so 45 lies over the fill and 55 beyond it.
    EXPECT_TRUE(c.at(55, 10) == kBlue);
}

TEST_F(ProgressBarTest, OnlyTheOutlineOnceReleased) {
    bar.ProgressSetPosition(2426);
    bar.ProgressRelease();
    const PixelCanvas c = Draw();
    EXPECT_TRUE(c.at(0, 0) == kBlack);
    EXPECT_TRUE(c.at(10, 10) == PixelCanvas::kGrey);
    bar.ProgressSetPosition(4851);  // nothing bound: nothing to repaint
    // The one redraw comes from the first position, before the release.
    EXPECT_EQ(dialog.control(IdcProgressBar).redraws, 1);
}

}  // namespace
