#pragma once
// The program's colours on Qt's, for the windows and for the pictures alike.
#include <QColor>

#include "platform/geometry.h"

namespace platform::qt {

inline QColor ToQColor(Color c) {
    return {c.red, c.green, c.blue};
}

}  // namespace platform::qt
