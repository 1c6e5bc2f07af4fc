#pragma once
#include <array>

#include "radio/radio.h"

struct KhzRange {
    Khz low;
    Khz high;  // included
    int value;
};

inline constexpr Khz kMaxOffset = 60000;  // 60 MHz

// The ranges the radio receives on.
const std::array<KhzRange, 5>& ReceiveBands();

// The 12.5 kHz raster points carried as whole kHz: x12.5, x37.5, x62.5, x87.5 end in 2 or 7,
// and the value's last digit stands for half a kHz more.
bool IsHalfKhzPoint(Khz value);

struct KhzSpan {
    Khz low = 0;
    Khz high = 0;  // included
};
// The receive range of the radio that holds a frequency; an empty span when none does.
KhzSpan ReceiveRangeOf(Khz frequency);
