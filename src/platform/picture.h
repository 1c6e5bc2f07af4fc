#pragma once
// A picture described as shapes in pixels, for a window to paint or a file to hold (SVG, PNG):
// filled and framed rectangles, lines, texts in one fixed-pitch font, and hot spots that carry a
// tooltip and the item a double click opens.
#include <string>
#include <variant>
#include <vector>

#include "platform/geometry.h"

namespace platform {

// The advance and height of a character of the picture's font, which every painter uses.
inline constexpr int kPictureCharWidth = 7;
inline constexpr int kPictureTextHeight = 12;

struct FilledRect {
    Rect rect;
    Color fill;
};
struct FramedRect {
    Rect rect;
    Color line;
};
struct Line {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Color color;
    int width = 1;
};
// Text whose character cell starts at (x, top).
struct Text {
    int x = 0;
    int top = 0;
    std::string text;
    Color color;
};
using Shape = std::variant<FilledRect, FramedRect, Line, Text>;

struct HotSpot {
    Rect rect;
    std::string tooltip;
    int item = 0;
};

struct Picture {
    int width = 0;
    int height = 0;
    Color background{255, 255, 255};
    std::vector<Shape> shapes;  // painted in order
    std::vector<HotSpot> hotSpots;

    // The hot spot on top at a point, the last one given; nullptr when none.
    const HotSpot* hotSpotAt(int x, int y) const;
};

inline int TextWidth(const std::string& text) {
    return static_cast<int>(text.size()) * kPictureCharWidth;
}

enum class PictureFormat { Svg, Png };

}  // namespace platform
