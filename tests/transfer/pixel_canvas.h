/*
 * Keeps the picture as one array of colours, row after row, so that a test can ask for single
 * pixels once a control has painted. Fills, frames and text boxes pass through paint, which does
 * the clipping, while inversion changes the stored pixels directly. Right and bottom edges are
 * exclusive throughout.
 */
#pragma once
// A canvas of pixels, to look at what a control has painted. Text is drawn as a solid box of
// 6 by 8 pixels a character.
#include <string>
#include <vector>

#include "platform/canvas.h"

class PixelCanvas : public platform::Canvas {
  public:
    PixelCanvas(int width, int height)
        : width_(width), height_(height), pixels_(width * height, kGrey) {}

    // The point must lie within bounds(). On a canvas 102 wide, (101, 19) is index 19 * 102 + 101
    // = 2039.
    platform::Color at(int x, int y) const { return pixels_[y * width_ + x]; }
    std::string text;  // the last text drawn

    platform::Rect bounds() const override { return {0, 0, width_, height_}; }
    void fillRect(const platform::Rect& r, platform::Color c) override { paint(r, r, c); }
    void frameRect(const platform::Rect& r, platform::Color c) override {
        paint({r.left, r.top, r.right, r.top + 1}, r, c);
        paint({r.left, r.bottom - 1, r.right, r.bottom}, r, c);
        paint({r.left, r.top, r.left + 1, r.bottom}, r, c);
        paint({r.right - 1, r.top, r.right, r.bottom}, r, c);
    }
    void drawCenteredText(const platform::Rect& r, const std::string& t,
                          platform::Color c) override {
        drawClippedCenteredText(r, t, c, r);
    }
    void drawClippedCenteredText(const platform::Rect& r, const std::string& t, platform::Color c,
                                 const platform::Rect& clip) override {
        // Kept whole, even when the clip hides part or all of the box.
        text = t;
        // "50%" centred in 102 by 20 is 18 wide and starts at (42, 6), so it covers x 42 to 59 and
        // y 6 to 13.
        const int w = 6 * static_cast<int>(t.size());
        const int left = r.left + (r.width() - w) / 2;
        const int top = r.top + (r.height() - 8) / 2;
        paint({left, top, left + w, top + 8}, clip, c);
    }
    void invertRect(const platform::Rect& r) override {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                auto& p = pixels_[y * width_ + x];
                p = {static_cast<unsigned char>(255 - p.red),
                     static_cast<unsigned char>(255 - p.green),
                     static_cast<unsigned char>(255 - p.blue)};
            }
    }

    static constexpr platform::Color kGrey{128, 128, 128};

  private:
    // Paints the overlap of r, clip and the canvas; when they do not overlap the loops do not run.
    void paint(const platform::Rect& r, const platform::Rect& clip, platform::Color c) {
        for (int y = std::max({r.top, clip.top, 0}); y < std::min({r.bottom, clip.bottom, height_});
             ++y)
            for (int x = std::max({r.left, clip.left, 0});
                 x < std::min({r.right, clip.right, width_}); ++x)
                pixels_[y * width_ + x] = c;
    }
    int width_;
    int height_;
    std::vector<platform::Color> pixels_;
};

inline bool operator==(platform::Color a, platform::Color b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}
