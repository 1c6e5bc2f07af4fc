#pragma once
// A channel summary entry: the model-independent description of a channel that every program of
// the file family writes at the start of a data block, and a merge reads from another's file.
#include <cstdint>

#include "model/radio_file_header.h"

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
inline constexpr int kSummaryReceiveAt = 2;
inline constexpr int kSummaryTransmitAt = 6;
inline constexpr int kSummaryToneAt = 10;
inline std::uint32_t SummaryReceive(const std::uint8_t* s) {
    return ReadLong(s + kSummaryReceiveAt);
}
inline std::uint32_t SummaryTransmit(const std::uint8_t* s) {
    return ReadLong(s + kSummaryTransmitAt);
}
inline int SummaryTone(const std::uint8_t* s) {
    return ReadWord(s + kSummaryToneAt);
}
inline int SummaryDuplex(const std::uint8_t* s) {
    return s[0] >> kSummaryDuplexShift & kSummaryDuplexMask;
}
