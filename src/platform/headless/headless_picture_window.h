#pragma once
// A picture window without a screen: it draws its content at a fixed width when asked, and
// passes the user's zooming, panning and double clicks to the program as the real window does.
#include "platform/picture_window.h"

namespace platform {

class HeadlessPictureWindow : public PictureWindow {
  public:
    HeadlessPictureWindow(Window* owner, PictureContent& content, int width = 900);

    // --- the user ---
    void wheel(int steps, int x) { send(ZoomRequested{steps, x}); }
    void pan(double share) { send(PanRequested{share}); }
    void resetView() { send(ViewResetRequested{}); }
    // A double click at a point of the picture: opens the item of the hot spot there.
    void doubleClick(int x, int y);
    // What the window's timer does: draws again when the content says its data changed.
    void followChanges();

    // --- what the window shows ---
    const Picture& picture() const { return picture_; }
    int redraws = 0;

    // PictureWindow
    void redraw() override;

    // Window
    Window* parent() const override { return owner_; }
    void setCaption(const std::string& text) override { caption_ = text; }
    std::string caption() const override { return caption_; }
    Rect frame() const override { return {}; }
    Rect clientArea() const override { return {0, 0, width_, picture_.height}; }
    void move(int, int) override {}
    void bringToFront() override {}
    void setFocus() override {}

  private:
    void send(const PictureEvent& event) { content_.onEvent(*this, event); }

    Window* owner_;
    PictureContent& content_;
    int width_;
    std::string caption_;
    Picture picture_;
};

}  // namespace platform
