#pragma once
#include <string>

#include "platform/geometry.h"

namespace platform {

// The surface an owner-drawn control is painted on, in the control's own pixels.
// The colours of the desktop's palette a control is drawn in.
enum class SystemColor { Window, WindowText, Highlight, HighlightText };

class Canvas {
  public:
    virtual ~Canvas() = default;
    // The user's colour for a part of a control; a surface without a palette of its own draws
    // in the classic ones: black text on white, highlighted white on blue.
    virtual Color systemColor(SystemColor role) const {
        switch (role) {
            case SystemColor::WindowText:
                return {0, 0, 0};
            case SystemColor::Highlight:
                return {0, 0, 255};
            case SystemColor::Window:
            case SystemColor::HighlightText:
                break;
        }
        return {255, 255, 255};
    }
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
