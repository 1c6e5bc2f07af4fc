#pragma once
// A channel summary entry of a merge source, as the merge reads it: the model-independent
// description that every program of the file family writes for each channel.
#include <cstdint>

#include "files/radio_file_header.h"

inline constexpr int kSummaryEntrySize = 12;  // the bytes read of each entry

// Byte 0.
inline constexpr std::uint8_t kSummaryProgrammed = 0x01;
inline constexpr std::uint8_t kSummaryToneEncode = 0x02;
inline constexpr std::uint8_t kSummaryToneDecode = 0x04;
inline constexpr std::uint8_t kSummarySkip = 0x08;
inline constexpr int kSummaryDuplexShift = 4;
inline constexpr int kSummaryDuplexMask = 0x03;
inline constexpr int kSummaryMinus = 1;
inline constexpr int kSummaryPlus = 2;

// Frequencies in units of 10 Hz, the tone in tenths of a hertz.
inline std::uint32_t SummaryReceive(const std::uint8_t* s) {
    return ReadLong(s + 2);
}
inline std::uint32_t SummaryTransmit(const std::uint8_t* s) {
    return ReadLong(s + 6);
}
inline int SummaryTone(const std::uint8_t* s) {
    return ReadWord(s + 10);
}
inline int SummaryDuplex(const std::uint8_t* s) {
    return s[0] >> kSummaryDuplexShift & kSummaryDuplexMask;
}
