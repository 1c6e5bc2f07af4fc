#pragma once
// The band map: the programmed channels along each band the radio covers, over the band plan
// of the user's region. Everything drawn is worked out here, in pixels, for a width and a view:
// where each band strip lies, where each channel's mark stands and at which height its label
// is stacked, where its transmit frequency is joined to it, and where the plan's segments lie.
#include <string>
#include <vector>

#include "model/band_plan.h"
#include "model/plan_channels.h"
#include "platform/picture.h"

// What part of every band is seen: zoom 1 the whole band, 2 half of it around the centre...
struct MapView {
    double zoom = 1;
    double centre = 0.5;  // share of each band's span in the middle of the view
};

inline constexpr double kMaxMapZoom = 256;

// Pixels of the layout that its drawing shares.
inline constexpr int kMapMargin = 12;         // left and right of every axis
inline constexpr int kMapSegmentHeight = 14;  // the plan's bar under the axis
inline constexpr int kMapLaneHeight = 6;      // one join lane below the axis for each level

// The view zoomed by steps (each doubles or halves it) with the point at share `at` of the
// width kept in place; kept inside the bands.
MapView ZoomedView(MapView view, int steps, double at);
// The view moved by a share of what is seen.
MapView PannedView(MapView view, double share);

struct MapMark {
    int index = 0;  // the channel's index
    int x = 0;      // the receive frequency on the axis
    int level = 0;  // 0 nearest the axis
    platform::Rect label;
    std::string text;  // "12 RPT1"
    bool duplicate = false;
    bool joined = false;  // a repeater channel: its transmit frequency is joined to it
    int transmitX = 0;    // where the join ends, kept to the strip
    std::string tooltip;
};

struct MapSegment {
    platform::Rect rect;
    BandSegment segment;
};

struct MapTick {
    int x = 0;
    std::string text;  // "145.500"
};

struct MapStrip {
    std::string title;  // "2 m  144.000 - 146.000 MHz"
    Khz low = 0;        // the part seen, bounds included
    Khz high = 0;
    platform::Rect area;
    int axisY = 0;
    int joinTop = 0;  // the joins run below the axis from here, one lane for each level
    std::vector<MapSegment> segments;
    std::vector<MapTick> ticks;
    std::vector<MapMark> marks;
};

struct BandMapLayout {
    int width = 0;
    int height = 0;
    std::vector<MapStrip> strips;
};

// The strips: 2 m and 70 cm always, each other band of the plan and each other receive range
// only when a channel receives in it, drawn in the order of their frequencies. A channel is shown
// once: on its amateur band's strip, or else on its receive range's.
BandMapLayout LayoutBandMap(const std::vector<PlanChannel>& channels, const RegionPlan& plan,
                            MapView view, int width);

// The layout as shapes, with a hot spot on each mark that opens its channel.
platform::Picture DrawBandMap(const BandMapLayout& layout, int region);

// The width a map is drawn at for a file.
inline constexpr int kBandMapFileWidth = 1200;

// The whole map of a block over the plan of a region, at a width.
platform::Picture BandMapPicture(CRadio& radio, const std::uint8_t* block, int region, int width);
