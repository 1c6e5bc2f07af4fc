#pragma once
#include <string>

#include "platform/geometry.h"

namespace platform {

// The surface an owner-drawn control is painted on, in the control's own pixels.
class Canvas {
  public:
    virtual ~Canvas() = default;
    virtual Rect bounds() const = 0;
    virtual void fillRect(const Rect& r, Color c) = 0;
    virtual void frameRect(const Rect& r, Color c) = 0;
    virtual void drawCenteredText(const Rect& r, const std::string& text, Color c) = 0;
    // As drawCenteredText, but only the part of the text that falls inside clip shows.
    virtual void drawClippedCenteredText(const Rect& r, const std::string& text, Color c,
                                         const Rect& clip) = 0;
    virtual void invertRect(const Rect& r) = 0;
};

}  // namespace platform
