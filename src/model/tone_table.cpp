/*
 * Looks tones up by value in a rising table of tenths of a hertz, either exactly or by least
 * distance, and writes them as text.
 */
#include "model/tone_table.h"

#include <algorithm>
#include <cstdlib>

const std::array<int, kToneCount> kToneTable{
    670,  693,  719,  744,  770,  797,  825,  854,  885,  915,  948,  974,  1000,
    1035, 1072, 1109, 1148, 1188, 1230, 1273, 1318, 1365, 1413, 1462, 1514, 1567,
    1598, 1622, 1655, 1679, 1713, 1738, 1773, 1799, 1835, 1862, 1899, 1928, 1966,
    1995, 2035, 2065, 2107, 2181, 2257, 2291, 2336, 2418, 2503, 2541,
};

// The table rises, so a tone is looked up by halves.
int ToneIndexOf(int tenths) {
    // The search stops at the first entry not below the tone: 886 lands on 915, which differs, so
    // the result is -1.
    const auto at = std::ranges::lower_bound(kToneTable, tenths);
    return at != kToneTable.end() && *at == tenths ? static_cast<int>(at - kToneTable.begin()) : -1;
}

int NearestToneIndex(int tenths) {
    const auto distance = [tenths](int tone) { return std::abs(tone - tenths); };
    // The first of equal minima wins: 706 is 13 from both 693 and 719, and gives index 1.
    return static_cast<int>(std::ranges::min_element(kToneTable, {}, distance) -
                            kToneTable.begin());
}

std::string ToneValueText(int tenths) {
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}
