#include "transfer/progress_bar.h"

#include <algorithm>
#include <string>

namespace {

struct Bar {
    platform::Dialog* dialog = nullptr;  // nullptr while no bar is bound
    int control = 0;
    std::int32_t maximum = 0;
    std::int32_t position = 0;
    int percent = 0;
};
Bar bar;

}  // namespace

void ProgressInit(platform::Dialog& dialog, int control, std::int32_t maximum) {
    ProgressRelease();
    bar = {&dialog, control, maximum, 0, 0};
    dialog.setMeter(control, 0);
}

// The fill follows from the percentage and the control's width, which only the painting
// knows, so a new percentage is the one change that needs a repaint.
void ProgressSetPosition(std::int32_t position) {
    if (!bar.dialog || bar.maximum <= 0) return;
    bar.position = position;
    const int percent = std::min<std::int32_t>((position * 1000 / bar.maximum + 5) / 10, 100);
    if (percent == bar.percent) return;
    bar.percent = percent;
    bar.dialog->setMeter(bar.control, percent);
    bar.dialog->redraw(bar.control);
}

// Inside the one-pixel outline, the filled part is highlighted (blue) with the percentage in the
// highlighted text colour (white), the rest in the window colour (white) with the percentage in
// the highlight colour: the user's palette, dark or light, stays readable.
void ProgressDraw(platform::Canvas& canvas) {
    using platform::SystemColor;
    const platform::Color highlight = canvas.systemColor(SystemColor::Highlight);
    const platform::Rect client = canvas.bounds();
    canvas.frameRect(client, canvas.systemColor(SystemColor::WindowText));
    if (!bar.dialog) return;
    const platform::Rect inner{client.left + 1, client.top + 1, client.right - 1,
                               client.bottom - 1};
    const int fill = (bar.percent * inner.width() + 50) / 100;
    const platform::Rect filled{inner.left, inner.top, inner.left + fill, inner.bottom};
    const platform::Rect rest{filled.right, inner.top, inner.right, inner.bottom};
    const std::string text = std::to_string(bar.percent) + "%";
    canvas.fillRect(rest, canvas.systemColor(SystemColor::Window));
    canvas.drawClippedCenteredText(inner, text, highlight, rest);
    if (fill == 0) return;
    canvas.fillRect(filled, highlight);
    canvas.drawClippedCenteredText(inner, text, canvas.systemColor(SystemColor::HighlightText),
                                   filled);
}

void ProgressRelease() {
    bar.dialog = nullptr;
}
