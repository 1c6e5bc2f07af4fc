#include "transfer/progress_bar.h"

#include <string>

#include "transfer/transfer_values.h"

void ProgressBar::ProgressInit(platform::Dialog& dialog, int control, std::int32_t maximum) {
    dialog_ = &dialog;
    control_ = control;
    maximum_ = maximum;
    percent_ = 0;
    dialog.setMeter(control, 0);
}

// The fill follows from the percentage and the control's width, which only the painting
// knows, so a new percentage is the one change that needs a repaint.
void ProgressBar::ProgressSetPosition(std::int32_t position) {
    if (!dialog_ || maximum_ <= 0) return;
    const int percent = ProgressAt(position, maximum_).percent;
    if (percent == percent_) return;
    percent_ = percent;
    dialog_->setMeter(control_, percent);
    dialog_->redraw(control_);
}

// Inside the one-pixel outline, the filled part is highlighted (blue) with the percentage in the
// highlighted text colour (white), the rest in the window colour (white) with the percentage in
// the highlight colour: the user's palette, dark or light, stays readable.
void ProgressBar::ProgressDraw(platform::Canvas& canvas) const {
    using platform::SystemColor;
    const platform::Color highlight = canvas.systemColor(SystemColor::Highlight);
    const platform::Rect client = canvas.bounds();
    canvas.frameRect(client, canvas.systemColor(SystemColor::WindowText));
    if (!dialog_) return;
    const platform::Rect inner{client.left + 1, client.top + 1, client.right - 1,
                               client.bottom - 1};
    const int fill = (percent_ * inner.width() + 50) / 100;
    const platform::Rect filled{inner.left, inner.top, inner.left + fill, inner.bottom};
    const platform::Rect rest{filled.right, inner.top, inner.right, inner.bottom};
    const std::string text = TransferProgress{percent_}.text();
    canvas.fillRect(rest, canvas.systemColor(SystemColor::Window));
    canvas.drawClippedCenteredText(inner, text, highlight, rest);
    if (fill == 0) return;
    canvas.fillRect(filled, highlight);
    canvas.drawClippedCenteredText(inner, text, canvas.systemColor(SystemColor::HighlightText),
                                   filled);
}

void ProgressBar::ProgressRelease() {
    dialog_ = nullptr;
}
