/*
 * Turns a channel list and a region plan into the geometry of a band map: strips with marks,
 * segments and ticks, placed by receive frequency. LayoutBandMap chooses the strips, deals the
 * channels out to them, sorts the strips by frequency and stacks them downwards. LayoutStrip then
 * derives a Scale from the view and places everything in one strip with it. One view applies to
 * all strips, because its centre and zoom are shares of a strip's span rather than frequencies.
 * Nothing is kept between calls.
 */
#include "model/band_map.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/channel_record.h"
#include "model/frequency_rules.h"
#include "model/frequency_text.h"

namespace {

using platform::Rect;

constexpr int kTitleHeight = 20;
constexpr int kLevelHeight = 15;  // a label and the gap above it
constexpr int kTickHeight = 16;
constexpr int kStripGap = 16;
constexpr int kMinLabelGap = 4;
constexpr int kMinTickSpacing = 90;  // pixels between tick labels

struct StripSpec {
    std::string name;
    Khz low;
    Khz high;
};

// Both ends count as inside, so a frequency on an edge shared by two strips fits both, and the
// strip that comes first in StripsFor's order gets the channel.
bool Holds(const StripSpec& s, Khz f) {
    return s.low <= f && f <= s.high;
}

// The plan's first two bands get a strip even when empty, later ones only for a channel that no
// earlier strip holds. Channels still left over get a strip for their whole receive range. The
// lambda looks at the growing strip list, so a second channel in the same range adds no second
// strip.
std::vector<StripSpec> StripsFor(const std::vector<PlanChannel>& channels, const RegionPlan& plan) {
    std::vector<StripSpec> strips;
    auto anyIn = [&](Khz low, Khz high) {
        return std::ranges::any_of(channels, [&](const PlanChannel& c) {
            const bool shown = std::ranges::any_of(
                strips, [&](const StripSpec& s) { return Holds(s, c.receive); });
            return !shown && low <= c.receive && c.receive <= high;
        });
    };
    for (std::size_t b = 0; b < plan.bands.size(); ++b) {
        const AmateurBand& band = plan.bands[b];
        if (b < 2 || anyIn(band.low, band.high)) strips.push_back({band.name, band.low, band.high});
    }
    for (const PlanChannel& c : channels) {
        const KhzSpan range = ReceiveRangeOf(c.receive);
        if (range.high > range.low && anyIn(range.low, range.high))
            strips.push_back({"Receive", range.low, range.high});
    }
    return strips;
}

// Maps frequencies of the part of a strip seen onto its pixels.
struct Scale {
    Khz low;
    Khz high;
    int left;
    int right;
    // Frequencies outside low to high give pixels beyond left and right; clamped() pins those to
    // the edge.
    int x(Khz f) const {
        const double share = double(f - low) / double(high - low);
        return left + static_cast<int>(std::lround(share * (right - left)));
    }
    int clamped(Khz f) const { return std::clamp(x(f), left, right); }
};

// The view selects a window of the strip: on 144000 to 146000 with centre 0.5 and zoom 2, half is
// 0.25 and the window runs from 144500 to 145500.
Scale ScaleOf(const StripSpec& spec, MapView view, int width) {
    const double span = spec.high - spec.low;
    const double half = 0.5 / view.zoom;
    const Khz low = spec.low + static_cast<Khz>(std::lround((view.centre - half) * span));
    const Khz high = spec.low + static_cast<Khz>(std::lround((view.centre + half) * span));
    // At least one unit of span is kept, since Scale::x divides by it.
    return {low, std::max(high, low + 1), kMapMargin, width - kMapMargin};
}

// Takes the smallest step that keeps labels far enough apart: for a span of 2000 on 600 pixels,
// 250 gives 75 pixels and fails, 500 gives 150 and is used.
Khz TickStep(Khz span, int pixels) {
    constexpr std::array<Khz, 14> kSteps{5,    10,   25,   50,    100,   250,   500,
                                         1000, 2500, 5000, 10000, 25000, 50000, 100000};
    for (Khz step : kSteps)
        if (pixels * double(step) / span >= kMinTickSpacing) return step;
    return kSteps.back();
}

std::vector<MapTick> TicksOf(const Scale& scale) {
    std::vector<MapTick> ticks;
    // The first tick is the low end rounded up to a multiple of the step, so 144100 with step 500
    // starts at 144500.
    const Khz step = TickStep(scale.high - scale.low, scale.right - scale.left);
    // A label that would run off the strip's right edge is left out.
    for (Khz f = (scale.low + step - 1) / step * step; f <= scale.high; f += step)
        if (scale.x(f) + platform::TextWidth(FrequencyText(f, false)) <= scale.right + kMapMargin)
            ticks.push_back({scale.x(f), FrequencyText(f, false)});
    return ticks;
}

// Marks sorted along the axis, each on the lowest level where its label clears the label
// before it, so that channels on one frequency stand one above the other.
std::vector<MapMark> MarksOf(const std::vector<PlanChannel>& channels, const Scale& scale) {
    std::vector<const PlanChannel*> shown;
    for (const PlanChannel& c : channels)
        if (scale.low <= c.receive && c.receive <= scale.high) shown.push_back(&c);
    // The level search below needs ascending positions, as it remembers only the last label end
    // per level. Stability keeps channels on one frequency in list order, the first lowest.
    std::ranges::stable_sort(shown, {}, &PlanChannel::receive);
    std::vector<MapMark> marks;
    std::vector<int> levelEnds;  // right edge of the last label on each level
    for (const PlanChannel* c : shown) {
        MapMark m;
        m.index = c->index;
        m.x = scale.x(c->receive);
        m.text = c->label + (c->name.empty() ? "" : " " + c->name);
        const int width = platform::TextWidth(m.text) + 4;
        // With a label at 100 ending at 144, a mark at 120 goes to level 1, and one at 150 returns
        // to level 0. When no level is free, the index equals the level count, which is the level
        // added next.
        const auto free = std::ranges::find_if(levelEnds, [&](int end) { return end < m.x; });
        m.level = static_cast<int>(free - levelEnds.begin());
        if (free == levelEnds.end())
            levelEnds.push_back(m.x + width + kMinLabelGap);
        else
            *free = m.x + width + kMinLabelGap;
        m.label = {m.x, 0, m.x + width, 0};  // rows are placed with the strip
        // The search covers all channels of the strip, so a duplicate outside the visible window
        // still counts.
        m.duplicate = std::ranges::any_of(channels, [&](const PlanChannel& o) {
            return o.index != c->index && SameChannel(o, *c);
        });
        m.joined = c->duplex != DuplexSimplex;
        // A transmit frequency outside the window is drawn at the nearer edge.
        m.transmitX = scale.clamped(c->transmit);
        m.tooltip = ChannelInWords(*c);
        marks.push_back(std::move(m));
    }
    return marks;
}

std::vector<MapSegment> SegmentsOf(const RegionPlan& plan, const Scale& scale, int top) {
    std::vector<MapSegment> segments;
    for (const BandSegment& s : plan.segments) {
        if (s.high < scale.low || s.low > scale.high) continue;
        const int left = scale.clamped(s.low);
        // A segment narrower than a pixel at this zoom still gets one pixel.
        const int right = std::max(scale.clamped(s.high), left + 1);
        segments.push_back({{left, top, right, top + kMapSegmentHeight}, s});
    }
    return segments;
}

MapStrip LayoutStrip(const std::vector<PlanChannel>& channels, const RegionPlan& plan,
                     const StripSpec& spec, MapView view, int width, int top) {
    const Scale scale = ScaleOf(spec, view, width);
    MapStrip strip;
    strip.title = spec.name + "  " + FrequencyText(spec.low, false) + " - " + FrequencyText(spec.high, false) + " MHz";
    strip.low = scale.low;
    strip.high = scale.high;
    // Marks come first, because the number of label levels decides how far down the axis lies, and
    // segments and joins hang from the axis.
    strip.marks = MarksOf(channels, scale);
    int levels = 1;
    for (const MapMark& m : strip.marks) levels = std::max(levels, m.level + 1);
    // With top 100 and two levels the axis is at 150, and labels on level 1 end at 133.
    strip.axisY = top + kTitleHeight + levels * kLevelHeight;
    for (MapMark& m : strip.marks) {
        m.label.bottom = strip.axisY - m.level * kLevelHeight - 2;
        m.label.top = m.label.bottom - platform::kPictureTextHeight;
    }
    strip.segments = SegmentsOf(plan, scale, strip.axisY);
    strip.ticks = TicksOf(scale);
    strip.joinTop = strip.axisY + kMapSegmentHeight + kTickHeight;
    strip.area = {0, top, width, strip.joinTop + levels * kMapLaneHeight};
    return strip;
}

}  // namespace

// Each step doubles or halves the zoom. From zoom 1 and centre 0.5, one step at 0.75 gives centre
// 0.625, which shows 0.375 to 0.875 and leaves 0.75 in place. The final pan by 0 only pulls the
// window back inside the strip.
MapView ZoomedView(MapView view, int steps, double at) {
    const double zoom = std::clamp(view.zoom * std::pow(2.0, steps), 1.0, kMaxMapZoom);
    // The share of the band under the point stays under it.
    const double under = view.centre + (at - 0.5) / view.zoom;
    return PannedView({zoom, under - (at - 0.5) / zoom}, 0);
}

// The share is measured in visible widths, so at zoom 4 a share of 1 moves a quarter of the strip.
// Zoom must be at least 1, or the clamp limits would cross; at exactly 1 the centre stays 0.5.
MapView PannedView(MapView view, double share) {
    const double half = 0.5 / view.zoom;
    return {view.zoom, std::clamp(view.centre + share / view.zoom, half, 1 - half)};
}

BandMapLayout LayoutBandMap(const std::vector<PlanChannel>& channels, const RegionPlan& plan,
                            MapView view, int width) {
    BandMapLayout layout;
    layout.width = width;
    // The amateur bands take their channels first; the strips are drawn by frequency.
    struct Placed {
        StripSpec spec;
        std::vector<PlanChannel> channels;
    };
    std::vector<Placed> placed;
    std::vector<PlanChannel> unshown = channels;
    for (const StripSpec& spec : StripsFor(channels, plan)) {
        Placed& p = placed.emplace_back(Placed{spec, {}});
        // Taking each channel out of the list puts it in one strip at most. This must happen
        // before the sort, while the strips are still in StripsFor's order.
        std::erase_if(unshown, [&](const PlanChannel& c) {
            if (!Holds(spec, c.receive)) return false;
            p.channels.push_back(c);
            return true;
        });
    }
    std::ranges::sort(placed, {}, [](const Placed& p) { return p.spec.low; });
    int top = kMapMargin;
    for (const Placed& p : placed) {
        layout.strips.push_back(LayoutStrip(p.channels, plan, p.spec, view, width, top));
        top = layout.strips.back().area.bottom + kStripGap;
    }
    // The height includes the gap below the last strip.
    layout.height = top;
    return layout;
}
