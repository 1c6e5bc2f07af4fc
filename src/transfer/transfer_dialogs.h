#pragma once
#include <cstdint>

#include "platform/window.h"
#include "radio/radio.h"

// Clone the radio's image into (or out of) the 1984 bytes at image. True on success.
bool ReadFromRadio(CRadio& radio, platform::Window* owner, std::uint8_t* image);
bool WriteToRadio(CRadio& radio, platform::Window* owner, std::uint8_t* image);
