#pragma once
#include <string>

#include "radio/radio.h"

// A frequency or offset in kHz as MHz with three decimals, and the "5" of a half kHz:
// " 0.600", "146.0125".
std::string FrequencyText(Khz value, bool halfStep);
// How a frequency or offset is written into a dialog field, as ShowFrequency's mode.
enum ShowFrequencyMode : int {
    ShowAsFrequency = 0,  // the receive and transmit fields: their own half-kHz flags
    ShowAsOffset = 1,     // the offset field: the offset's half-kHz flag
};

// The fields whose half-kHz flags ShowFrequency knows.
inline constexpr int kReceiveFrequencyField = 100;
inline constexpr int kTransmitFrequencyField = 101;
