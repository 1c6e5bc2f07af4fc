/*
 * Moves a dialog so that the middle of its frame meets the middle of the parent's client area;
 * without a parent it stays put.
 */
#include "platform/center_dialog.h"

#include <algorithm>

void CenterDialog(platform::Window& dialog) {
    const platform::Window* parent = dialog.parent();
    if (!parent) return;
    const platform::Rect frame = dialog.frame();
    const platform::Rect client = parent->clientArea();
    const int cx = client.left + client.width() / 2;
    const int cy = client.top + client.height() / 2;
    dialog.move(std::max(0, cx - frame.width() / 2), std::max(0, cy - frame.height() / 2));
}
