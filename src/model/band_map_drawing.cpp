// The band map as shapes: the strips' titles, the plan's segments under the axis, the ticks,
// each channel's stem and label, and the joins of repeater channels to their transmit
// frequencies below.
#include <array>
#include <string>

#include "model/band_map.h"
#include "model/image_compare.h"

namespace {

using platform::Color;
using platform::Rect;

constexpr Color kInk{0, 0, 0};
constexpr Color kGrey{110, 110, 110};
constexpr Color kMarkColor{20, 60, 160};
constexpr Color kDuplicateColor{200, 30, 30};
constexpr Color kJoinColor{0, 130, 70};
// The layout's own height leaves no room for the legend. DrawBandMap adds these pixels to the
// picture, and DrawLegend starts at layout.height, so both must use the same figure.
constexpr int kLegendHeight = 22;
constexpr int kNoItem = -1;  // a hot spot that only explains

struct SegmentStyle {
    SegmentKind kind;
    Color fill;
};
// One row for each SegmentKind, in the order the legend shows them. A kind without a row would be
// filled with kGrey by FillOf and be absent from the legend.
constexpr std::array<SegmentStyle, 6> kSegmentStyles{{
    {SegmentKind::RepeaterOutput, {255, 200, 120}},
    {SegmentKind::RepeaterInput, {255, 235, 180}},
    {SegmentKind::Simplex, {190, 225, 255}},
    {SegmentKind::Satellite, {220, 190, 255}},
    {SegmentKind::Beacon, {200, 240, 190}},
    {SegmentKind::Digital, {215, 215, 215}},
}};

Color FillOf(SegmentKind kind) {
    for (const SegmentStyle& s : kSegmentStyles)
        if (s.kind == kind) return s.fill;
    return kGrey;
}

// "repeater output 145.600 MHz - 145.7875 MHz, inputs -0.600 MHz"
std::string SegmentInWords(const BandSegment& s) {
    std::string text =
        std::string(SegmentKindText(s.kind)) + " " + MhzText(s.low) + " - " + MhzText(s.high);
    if (s.kind != SegmentKind::RepeaterOutput) return text;
    // The sign is written here and MhzText gets the magnitude: a shift of -600 gives "-" and 600,
    // one of 5000 gives "+" and 5000.
    return text + ", inputs " + (s.usualShift < 0 ? "-" : "+") +
           MhzText(s.usualShift < 0 ? -s.usualShift : s.usualShift);
}

void DrawSegments(platform::Picture& p, const MapStrip& strip) {
    for (const MapSegment& s : strip.segments) {
        p.shapes.push_back(platform::FilledRect{s.rect, FillOf(s.segment.kind)});
        const std::string name = SegmentKindText(s.segment.kind);
        // The 4 is the inset of 2 pixels on both sides, so a segment 40 pixels wide takes a name
        // of up to 36. A narrower one goes unnamed, but its hot spot still tells what it is.
        if (platform::TextWidth(name) + 4 <= s.rect.width())
            p.shapes.push_back(platform::Text{s.rect.left + 2, s.rect.top + 1, name, kGrey});
        p.hotSpots.push_back({s.rect, SegmentInWords(s.segment), kNoItem});
    }
}

void DrawAxis(platform::Picture& p, const MapStrip& strip) {
    const int left = strip.area.left + kMapMargin;
    const int right = strip.area.right - kMapMargin;
    p.shapes.push_back(platform::Text{left, strip.area.top, strip.title, kInk});
    p.shapes.push_back(platform::Line{left, strip.axisY, right, strip.axisY, kInk, 1});
    // Tick labels start at the lower edge of the plan's bar. With the axis at 100 that is 114, and
    // the tick line crosses the bar to 116.
    const int tickTop = strip.axisY + kMapSegmentHeight;
    for (const MapTick& t : strip.ticks) {
        p.shapes.push_back(platform::Line{t.x, strip.axisY, t.x, tickTop + 2, kGrey, 1});
        p.shapes.push_back(platform::Text{t.x + 2, tickTop, t.text, kGrey});
    }
}

void DrawMark(platform::Picture& p, const MapStrip& strip, const MapMark& m) {
    const Color color = m.duplicate ? kDuplicateColor : kMarkColor;
    p.shapes.push_back(platform::Line{m.x, m.label.bottom, m.x, strip.axisY, color, 1});
    p.shapes.push_back(platform::Text{m.label.left + 2, m.label.top, m.text, color});
    if (m.duplicate) p.shapes.push_back(platform::FramedRect{m.label, kDuplicateColor});
    if (m.joined) {
        // The join runs in the middle of the lane that has the label's level, so joins of
        // different levels stay apart. Level 2 gives joinTop + 12 + 3.
        const int lane = strip.joinTop + m.level * kMapLaneHeight + kMapLaneHeight / 2;
        p.shapes.push_back(platform::Line{m.x, strip.axisY, m.x, lane, kJoinColor, 1});
        p.shapes.push_back(platform::Line{m.x, lane, m.transmitX, lane, kJoinColor, 1});
        p.shapes.push_back(platform::FilledRect{
            {m.transmitX - 2, lane - 2, m.transmitX + 3, lane + 3}, kJoinColor});
    }
    // The hot spot is as wide as the label and reaches down to the axis, so the thin stem can be
    // hit too. It carries the channel's index; the join below the axis lies outside it.
    p.hotSpots.push_back(
        {{m.label.left, m.label.top, m.label.right, strip.axisY}, m.tooltip, m.index});
}

void DrawLegend(platform::Picture& p, int top, int region) {
    int x = kMapMargin;
    const std::string title = "Band plan: IARU Region " + std::to_string(region);
    p.shapes.push_back(platform::Text{x, top + 4, title, kInk});
    x += platform::TextWidth(title) + 16;
    for (const SegmentStyle& s : kSegmentStyles) {
        p.shapes.push_back(platform::FilledRect{{x, top + 4, x + 14, top + 16}, s.fill});
        const std::string name = SegmentKindText(s.kind);
        p.shapes.push_back(platform::Text{x + 18, top + 4, name, kGrey});
        // Moves past the swatch and its gap (18), the name and a space of 12: a name 50 pixels
        // wide puts the next swatch 80 further right.
        x += 18 + platform::TextWidth(name) + 12;
    }
}

}  // namespace

platform::Picture DrawBandMap(const BandMapLayout& layout, int region) {
    platform::Picture p;
    p.width = layout.width;
    p.height = layout.height + kLegendHeight;
    for (const MapStrip& strip : layout.strips) {
        // The bar goes into the list before the axis, as the tick lines cross it.
        DrawSegments(p, strip);
        DrawAxis(p, strip);
        for (const MapMark& m : strip.marks) DrawMark(p, strip, m);
    }
    DrawLegend(p, layout.height, region);
    return p;
}

platform::Picture BandMapPicture(CRadio& radio, const std::uint8_t* block, int region, int width) {
    // The empty braces are the default MapView: zoom 1 around 0.5, the whole of each band.
    const BandMapLayout layout =
        LayoutBandMap(ProgrammedChannels(radio, block), PlanOfRegion(region), {}, width);
    // The number comes from the plan, not the argument. For region 7 PlanOfRegion falls back to
    // region 1's plan, and the legend then says Region 1 as well.
    return DrawBandMap(layout, PlanOfRegion(region).region);
}
