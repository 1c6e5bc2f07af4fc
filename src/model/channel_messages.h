#pragma once
// What the editors of channels say about a channel's values: the edit dialog, the memory list and
// the channel grid tell the same things in the same words.
#include <string>

inline constexpr const char* kReceiveRequiredMessage = "A valid receive frequency is required";
inline constexpr const char* kFrequencyMessage = "A valid frequency is required";
inline constexpr const char* kOffsetMessage = "A valid offset frequency is required";
inline constexpr const char* kChannelOneMessage = "Memory channel 1 must always be programmed";
// With the number of the last memory channel, which an insertion pushes out.
inline constexpr const char* kLastChannelQuestion =
    "Memory channel %d is active and will be deleted\nProceed?";

// The question about the last memory channel, with its number.
std::string LastChannelQuestion(int channelNumber);

// What the radio takes, for a message to say after what was refused: the receive bands, the
// offsets and the tones.
std::string ReceiveBandsText();
std::string OffsetRangeText();
std::string ToneRangeText();
