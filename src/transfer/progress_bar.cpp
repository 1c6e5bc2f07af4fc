#include "transfer/progress_bar.h"

#include <algorithm>
#include <string>

namespace {

constexpr platform::Color kBlack{0, 0, 0};
constexpr platform::Color kWhite{255, 255, 255};
constexpr platform::Color kBlue{0, 0, 255};

}  // namespace

void ProgressBar::ProgressInit(platform::Dialog& dialog, int control, std::int32_t maximum) {
    dialog_ = &dialog;
    control_ = control;
    maximum_ = maximum;
    percent_ = 0;
}

// The fill follows from the percentage and the control's width, which only the painting
// knows, so a new percentage is the one change that needs a repaint.
void ProgressBar::ProgressSetPosition(std::int32_t position) {
    if (!dialog_ || maximum_ <= 0) return;
    const int percent = std::min<std::int32_t>((position * 1000 / maximum_ + 5) / 10, 100);
    if (percent == percent_) return;
    percent_ = percent;
    dialog_->redraw(control_);
}

// Inside the one-pixel outline, the filled part is blue with the percentage in white, the rest
// white with the percentage in blue.
void ProgressBar::ProgressDraw(platform::Canvas& canvas) const {
    const platform::Rect client = canvas.bounds();
    canvas.frameRect(client, kBlack);
    if (!dialog_) return;
    const platform::Rect inner{client.left + 1, client.top + 1, client.right - 1,
                               client.bottom - 1};
    const int fill = (percent_ * inner.width() + 50) / 100;
    const platform::Rect filled{inner.left, inner.top, inner.left + fill, inner.bottom};
    const platform::Rect rest{filled.right, inner.top, inner.right, inner.bottom};
    const std::string text = std::to_string(percent_) + "%";
    canvas.fillRect(rest, kWhite);
    canvas.drawClippedCenteredText(inner, text, kBlue, rest);
    if (fill == 0) return;
    canvas.fillRect(filled, kBlue);
    canvas.drawClippedCenteredText(inner, text, kWhite, filled);
}

void ProgressBar::ProgressRelease() {
    dialog_ = nullptr;
}
