#pragma once
// What the editors of channels say about a channel's values: the edit dialog, the memory list and
// the channel grid tell the same things in the same words.
#include <string>

inline constexpr const char* kReceiveRequiredMessage = "A valid receive frequency is required";
inline constexpr const char* kFrequencyMessage = "A valid frequency is required";
inline constexpr const char* kOffsetMessage = "A valid offset frequency is required";
inline constexpr const char* kChannelOneMessage = "Memory channel 1 must always be programmed";
// The question about the last memory channel, with its number: an insertion pushes it out.
std::string LastChannelQuestion(int channelNumber);

// What the radio takes, for a message to say after what was refused: the receive bands, the
// offsets and the tones.
std::string ReceiveBandsText();
std::string OffsetRangeText();
std::string ToneRangeText();
