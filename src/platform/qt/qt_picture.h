#pragma once
// Pictures painted with QPainter: on a widget, into an SVG file (QSvgGenerator) or a PNG image.
#include <cstdint>
#include <vector>

#include "platform/picture.h"

class QPainter;

namespace platform::qt {

void PaintPicture(QPainter& painter, const Picture& picture);

// The picture as the bytes of an SVG or PNG file; empty when it cannot be made. Where no
// application runs, one on the offscreen platform is made for the fonts, as the console needs.
std::vector<std::uint8_t> EncodePicture(const Picture& picture, PictureFormat format);

}  // namespace platform::qt
