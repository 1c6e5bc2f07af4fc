#pragma once
// The progress bar of the transfer dialog: an owner-drawn control showing how much of the frame
// stream has gone, as a blue fill with the percentage over it.
#include <cstdint>

#include "platform/canvas.h"
#include "platform/dialog.h"

class ProgressBar {
  public:
    // Binds the bar to a control of the dialog; maximum stands for 100 %.
    void ProgressInit(platform::Dialog& dialog, int control, std::int32_t maximum);
    // Repaints the control when the shown percentage changes.
    void ProgressSetPosition(std::int32_t position);
    // Paints the bar on the control's canvas (on DrawItem).
    void ProgressDraw(platform::Canvas& canvas) const;
    // Unbinds the bar; a control drawn afterwards shows its outline only.
    void ProgressRelease();

  private:
    platform::Dialog* dialog_ = nullptr;  // nullptr while no bar is bound
    int control_ = 0;
    std::int32_t maximum_ = 0;
    int percent_ = 0;
};
