#pragma once
// A window that shows a picture the program draws for its size, and passes on what the user
// does to it: zooming and panning (the wheel and the keys), a double click on a hot spot. It
// shows each hot spot's tooltip itself, and asks the program now and then whether what it
// shows has changed, so that it follows changes made in other windows.
#include <memory>
#include <string>
#include <variant>

#include "platform/picture.h"
#include "platform/window.h"

namespace platform {

// Zoom in (steps > 0) or out around the point x of the picture.
struct ZoomRequested {
    int steps = 0;
    int x = 0;
};
// Move the view by a share of the picture's width: positive to the right.
struct PanRequested {
    double share = 0;
};
struct ViewResetRequested {};
struct ItemOpened {
    int item = 0;
};
using PictureEvent = std::variant<ZoomRequested, PanRequested, ViewResetRequested, ItemOpened>;

class PictureWindow;

// The program's side of a picture window.
class PictureContent {
  public:
    virtual ~PictureContent() = default;
    virtual std::string caption() const = 0;
    // The picture for a window this wide; the window grows or scrolls to its height.
    virtual Picture picture(int width) = 0;
    // True when the picture would differ from the one last drawn, because its data changed.
    virtual bool changed() = 0;
    virtual void onEvent(PictureWindow& window, const PictureEvent& event) = 0;
};

class PictureWindow : public Window {
  public:
    // Draws the picture again, e.g. after the view changed.
    virtual void redraw() = 0;
};

}  // namespace platform
