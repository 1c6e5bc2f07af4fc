// The band map's layout: which strips, where marks stand and how they stack, where the plan's
// segments lie, and what zooming and panning show.
#include "model/band_map.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "bandmap/plan_fixture.h"
#include "model/image_map.h"

namespace {

// The pixel positions expected below are worked out for this width: 876 pixels of axis, which is
// 438 to the MHz on the 2 m strip of region 1. Another width needs new numbers.
constexpr int kWidth = 900;  // the axis runs from 12 to 888

class BandMapTest : public PlanTest {
  protected:
    // Reads the channels from RadioBuffer at each call, so a layout taken before a Program call
    // does not show that channel.
    BandMapLayout Layout(int region = 1, MapView view = {}) {
        return LayoutBandMap(ProgrammedChannels(*radio, data.RadioBuffer), PlanOfRegion(region), view,
                             kWidth);
    }
    // Looks a mark up by its channel index, which counts from zero, and not by its place in the
    // strip. The reference points into the strip, so the strip has to outlive it.
    static const MapMark& MarkOf(const MapStrip& strip, int index) {
        const auto it = std::ranges::find(strip.marks, index, &MapMark::index);
        EXPECT_NE(it, strip.marks.end()) << index;
        return *it;
    }
    static std::vector<std::string> Titles(const BandMapLayout& layout) {
        std::vector<std::string> titles;
        for (const MapStrip& s : layout.strips) titles.push_back(s.title);
        return titles;
    }
};

TEST_F(BandMapTest, TwoMetresAndSeventyCentimetresAlwaysOtherRangesOnlyWithAChannel) {
    EXPECT_EQ(Titles(Layout()), (std::vector<std::string>{"2 m  144.000 - 146.000 MHz",
                                                          "70 cm  430.000 - 440.000 MHz"}));
    // 162.550 MHz lies in no band of the plan, so it brings in the receive strip, and 915 MHz
    // brings in the 33 cm strip. Region 2 also widens the 2 m strip to 148 MHz and the 70 cm strip
    // to 420 - 450 MHz.
    Program(0, {162550, DuplexSimplex, 0, ToneOff, 8, "WX"});  // weather, in receive range 1
    Program(1, {915000});                                      // 33 cm, region 2 only
    EXPECT_EQ(
        Titles(Layout(2)),
        (std::vector<std::string>{"Receive  118.000 - 174.000 MHz", "2 m  144.000 - 148.000 MHz",
                                  "70 cm  420.000 - 450.000 MHz", "33 cm  902.000 - 928.000 MHz"}));
    // Each channel is shown once: a 2 m channel on the 2 m strip, not on its receive range's.
    Program(2, {145000});
    // 145 MHz also lies within 118 - 174 MHz, so strip 0 would hold two marks if channels were
    // sorted in by range alone.
    const BandMapLayout layout = Layout(2);
    ASSERT_EQ(layout.strips[0].marks.size(), 1u);
    EXPECT_EQ(MarkOf(layout.strips[0], 0).text, "1 WX");
    ASSERT_EQ(layout.strips[1].marks.size(), 1u);
    EXPECT_EQ(layout.strips[1].marks[0].index, 2);
}

TEST_F(BandMapTest, AMarkStandsAtItsFrequencyAndARepeaterIsJoinedToItsInput) {
    Program(0, {144000});
    Program(1, {145000});
    Program(2, {145600, DuplexMinus, 600, ToneOff, 8, "RPT"});
    Program(3, {146000});
    // Copied out of the layout, which is a temporary and is gone after this line.
    const MapStrip strip = Layout().strips[0];
    EXPECT_EQ(MarkOf(strip, 0).x, 12);
    EXPECT_EQ(MarkOf(strip, 1).x, 450);
    EXPECT_EQ(MarkOf(strip, 3).x, 888);
    const MapMark& repeater = MarkOf(strip, 2);
    EXPECT_EQ(repeater.x, 713);  // 12 + 876 * 1.6 / 2
    EXPECT_TRUE(repeater.joined);
    // It transmits 600 kHz below 145.600, at 145.000 MHz, and so at the same x as channel index 1.
    EXPECT_EQ(repeater.transmitX, 450);
    EXPECT_FALSE(MarkOf(strip, 1).joined);
    EXPECT_EQ(repeater.tooltip,
              "Channel 3 RPT: receive 145.600 MHz, transmit 145.000 MHz (shift -0.600 MHz), no "
              "tone");
}

// At 438 pixels to the MHz, 145.500 stands at 669 and 145.512 at 674, too close for two labels
// side by side. Each channel takes the lowest level where its label is free, so the first four
// stack up to level 3, while 144.100 at 56 has level 0 to itself. A duplicate must match in tone
// as well, which leaves index 2 out.
TEST_F(BandMapTest, ChannelsThatShareAFrequencyStandOneAboveTheOtherAndDuplicatesAreMarked) {
    Program(0, {145500});
    Program(1, {145500});                                    // the same channel again
    Program(2, {145500, DuplexSimplex, 0, ToneEncode, 12});  // same frequency, with a tone
    Program(3, {145512});  // close by: its label would overlap the first
    Program(4, {144100});  // far away: room on the lowest level
    const MapStrip strip = Layout().strips[0];
    EXPECT_EQ(MarkOf(strip, 0).level, 0);
    EXPECT_EQ(MarkOf(strip, 1).level, 1);
    EXPECT_EQ(MarkOf(strip, 2).level, 2);
    EXPECT_EQ(MarkOf(strip, 3).level, 3);
    EXPECT_EQ(MarkOf(strip, 4).level, 0);
    EXPECT_TRUE(MarkOf(strip, 0).duplicate);
    EXPECT_TRUE(MarkOf(strip, 1).duplicate);
    EXPECT_FALSE(MarkOf(strip, 2).duplicate);
    // Higher levels stand higher, and no two labels overlap.
    EXPECT_LT(MarkOf(strip, 1).label.bottom, MarkOf(strip, 0).label.top + 1);
    // y grows downwards, so a smaller bottom means that the label stands above the axis.
    EXPECT_LT(MarkOf(strip, 0).label.bottom, strip.axisY);
}

TEST_F(BandMapTest, TheSegmentsOfTheRegionLieUnderTheAxis) {
    const MapStrip strip = Layout().strips[0];
    const auto output = std::ranges::find(strip.segments, SegmentKind::RepeaterOutput,
                                          [](const MapSegment& s) { return s.segment.kind; });
    // Stops the test when the segment is missing, because the lines below read through the
    // iterator.
    ASSERT_NE(output, strip.segments.end());
    EXPECT_EQ(output->rect.left, 713);   // 145.600
    EXPECT_EQ(output->rect.right, 795);  // 145.7875, carried as 145.787
    EXPECT_EQ(output->rect.top, strip.axisY);
    const MapStrip seventy = Layout().strips[1];
    const auto satellite = std::ranges::find(seventy.segments, SegmentKind::Satellite,
                                             [](const MapSegment& s) { return s.segment.kind; });
    ASSERT_NE(satellite, seventy.segments.end());
    EXPECT_EQ(satellite->rect.left, 450);  // 435.000 of 430-440
    // 12 + 876 * 0.8 rounds to 713, so the segment ends at 438.000 MHz.
    EXPECT_EQ(satellite->rect.right, 713);
}

TEST_F(BandMapTest, ZoomKeepsThePointUnderTheMouseAndPanStaysInsideTheBand) {
    // One step doubles the zoom, and the view then covers half the band. The point at 0.75 has to
    // stay three quarters across the view, so the left edge goes to 0.75 - 0.75 * 0.5 = 0.375 and
    // the centre to 0.625.
    const MapView zoomed = ZoomedView({}, 1, 0.75);
    EXPECT_DOUBLE_EQ(zoomed.zoom, 2);
    EXPECT_DOUBLE_EQ(zoomed.centre, 0.625);
    EXPECT_DOUBLE_EQ(ZoomedView(zoomed, -1, 0.75).centre, 0.5);
    EXPECT_DOUBLE_EQ(ZoomedView({}, -3, 0.1).zoom, 1);     // never less than the whole band
    // At zoom 2 the view reaches 0.25 to either side, so its centre is held between 0.25 and 0.75
    // however far the pan goes.
    EXPECT_DOUBLE_EQ(PannedView(zoomed, 5).centre, 0.75);  // the right edge at the band's end
    EXPECT_DOUBLE_EQ(PannedView(zoomed, -5).centre, 0.25);

    Program(0, {144200});
    Program(1, {145600});
    // A quarter of the 2 MHz band is 0.5 MHz, centred at 145.5 MHz. The channel at 144.200 falls
    // outside and gets no mark.
    const MapStrip strip = Layout(1, {4, 0.75}).strips[0];  // 145.250 - 145.750 MHz
    EXPECT_EQ(strip.low, 145250);
    EXPECT_EQ(strip.high, 145750);
    ASSERT_EQ(strip.marks.size(), 1u);
    EXPECT_EQ(strip.marks[0].x, 625);  // 12 + 876 * 0.35 / 0.5
}

TEST_F(BandMapTest, TheDrawingCarriesAHotSpotForEachMarkThatOpensItsChannel) {
    Program(7, {145500, DuplexSimplex, 0, ToneOff, 8, "CALL"});
    const BandMapLayout layout = Layout();
    const platform::Picture picture = DrawBandMap(layout, 1);
    EXPECT_EQ(picture.width, kWidth);
    EXPECT_GT(picture.height, layout.height);  // the legend below the strips
    const MapMark& mark = layout.strips[0].marks[0];
    // A point two pixels below the top of the label, to show that the label itself can be clicked
    // and not only the place on the axis.
    const platform::HotSpot* spot = picture.hotSpotAt(mark.x, mark.label.top + 2);
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->item, 7);
    EXPECT_EQ(spot->tooltip, mark.tooltip);
    // 750 lies between 713 and 795, the edges of the repeater output segment, and two pixels below
    // the axis is inside its rectangle.
    const platform::HotSpot* output = picture.hotSpotAt(750, layout.strips[0].axisY + 2);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->item, -1);  // a double click there opens nothing
    EXPECT_EQ(output->tooltip, "repeater output 145.600 MHz - 145.7875 MHz, inputs -0.600 MHz");
    // A shape can be of several kinds; get_if gives null for those that are not text, and they are
    // passed over. The label counts channels from one, so index 7 reads 8.
    const bool labelled = std::ranges::any_of(picture.shapes, [](const platform::Shape& s) {
        const auto* text = std::get_if<platform::Text>(&s);
        return text && text->text == "8 CALL";
    });
    EXPECT_TRUE(labelled);
}

}  // namespace
