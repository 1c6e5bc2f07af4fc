#pragma once
// How much room a control needs under the current style and font to show its whole text.
#include <QSize>
#include <QWidget>

namespace platform::qt {

// The least width and height at which nothing of the control's text is cut; 0 where the
// control has no such need (a list, which scrolls, or a control without text).
QSize RoomForText(QWidget& control);

}  // namespace platform::qt
