#pragma once
#include <string>

#include "radio/radio.h"

// A typed frequency taken apart as every reader of frequencies takes it: upper-cased and cut to
// its first maxLength characters; a "K" marks kHz and ends the number, an "M" ends it; the digits
// before and after the point. What the parts are worth is each reader's own rule.
struct FrequencyTextParts {
    std::string whole;
    std::string fraction;
    bool hasFraction = false;
    bool inKhz = false;
};
FrequencyTextParts SplitFrequencyText(const std::string& text, std::size_t maxLength);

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
