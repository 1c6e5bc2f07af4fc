/*
 * Resolves a special channel index to its image offsets and dialog title by scanning one constant
 * table.
 */
#include "model/image_map.h"

#include <array>

namespace {

constexpr std::array<SpecialChannel, 7> kSpecialChannels{{
    {Vfo127, 1320, 1685, "Edit 127 VFO"},
    {Vfo144, 1328, 1686, "Edit 144 VFO"},
    {Vfo360, 1336, 1687, "Edit 360 VFO"},
    {Vfo440, 1344, 1688, "Edit 440 VFO"},
    {Vfo900, 1352, 1689, "Edit 900 VFO"},
    {CallVhf, 1280, 1680, "Edit VHF Call Channel"},
    {CallUhf, 1288, 1681, "Edit UHF Call Channel"},
}};

}  // namespace

// The result points into the static table, so callers may keep it but must not free it.
const SpecialChannel* FindSpecialChannel(int index) {
    for (const auto& s : kSpecialChannels)
        if (s.index == index) return &s;
    return nullptr;
}
