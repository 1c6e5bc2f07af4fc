#pragma once
// Memory > Band Map...: the band map of RadioBuffer in a window of its own, which follows every
// change of the data while it is open; and the whole map as a picture.
#include <cstdint>
#include <string>

#include "platform/picture.h"
#include "platform/window.h"
#include "radio/radio.h"

// The width a map is drawn at for a file.
inline constexpr int kBandMapFileWidth = 1200;

// The whole map of a block over the plan of a region, at a width.
platform::Picture BandMapPicture(CRadio& radio, const std::uint8_t* block, int region, int width);

void ShowBandMap(CRadio& radio, platform::Window* owner);
