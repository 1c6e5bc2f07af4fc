/*
 * Holds the content's latest picture, replaces it when the content reports a change, and turns
 * double clicks into events.
 */
#include "platform/headless/headless_picture_window.h"

namespace platform {

HeadlessPictureWindow::HeadlessPictureWindow(Window* owner, PictureContent& content, int width)
    : owner_(owner), content_(content), width_(width), caption_(content.caption()) {
    redraw();
}

void HeadlessPictureWindow::doubleClick(int x, int y) {
    // Hit testing uses the picture last drawn; a double click beside the hot spots sends nothing.
    if (const HotSpot* spot = picture_.hotSpotAt(x, y)) send(ItemOpened{spot->item});
}

void HeadlessPictureWindow::followChanges() {
    if (content_.changed()) redraw();
}

void HeadlessPictureWindow::redraw() {
    picture_ = content_.picture(width_);
    ++redraws;
}

}  // namespace platform
