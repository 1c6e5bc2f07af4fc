#pragma once
// The radio's 50 CTCSS tones, in tenths of a hertz.
#include <array>
#include <string>

inline constexpr int kToneCount = 50;
inline constexpr int kDefaultToneIndex = 8;  // 88.5 Hz

extern const std::array<int, kToneCount> kToneTable;

inline bool IsToneIndex(int index) {
    return index >= 0 && index < kToneCount;
}
// The index of the first entry equal to the tone, or -1.
int ToneIndexOf(int tenths);
// The index of the entry nearest the tone, the lower of two equally near.
int NearestToneIndex(int tenths);
// A tone in tenths of a hertz as the dialogs write it: "88.5", "100.0".
std::string ToneValueText(int tenths);
