#pragma once
// Memory > Band Map...: the band map of RadioBuffer in a window of its own, which follows every
// change of the data while it is open.
#include <cstdint>
#include <string>

#include "platform/picture.h"
#include "platform/window.h"
#include "radio/radio.h"

void ShowBandMap(CRadio& radio, platform::Window* owner);
