#pragma once
#include <string>

#include "platform/geometry.h"

namespace platform {

// What the program may do with any of its windows: the main window and every dialog.
class Window {
  public:
    virtual ~Window() = default;
    virtual Window* parent() const = 0;
    virtual void setCaption(const std::string& text) = 0;
    virtual std::string caption() const = 0;
    virtual Rect frame() const = 0;       // outer rectangle, screen coordinates
    virtual Rect clientArea() const = 0;  // client area, screen coordinates
    virtual void move(int x, int y) = 0;  // top-left corner; screen coordinates for top-level
                                          // windows, parent client coordinates for panels
    virtual void bringToFront() = 0;
    virtual void setFocus() = 0;
};

}  // namespace platform
