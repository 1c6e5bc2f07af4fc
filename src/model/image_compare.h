#pragma once
// Every difference between two data sets, in plain words: channels by their labels, settings by
// the panel's labels and entry texts, auto-dial memories by number, and the areas the program
// does not interpret as byte ranges. One engine for the comparison window, kvclone-cli diff and
// the read-back after a write. The file header and the channel summary (derived data) are not
// compared.
#include <cstdint>
#include <string>
#include <vector>

#include "model/image_map.h"
#include "radio/radio.h"

struct ImageDifference {
    std::string where;     // "Channel 12", "Scan edge 1A", "VHF Call Channel", "Dimmer", ...
    std::string what;      // "receive 146.520 MHz -> 146.540 MHz"
    bool channel = false;  // a memory channel, scan edge, VFO or call channel
};

// What differs from block a to block b (two blocks of the radio data layout), in image order.
std::vector<ImageDifference> CompareBlocks(CRadio& radio, const std::uint8_t* a,
                                           const std::uint8_t* b);

// The records outside the channel table, in the order they are listed.
inline constexpr int kSpecialIndexes[] = {CallVhf, CallUhf, Vfo127, Vfo144, Vfo360, Vfo440, Vfo900};

// "Channel 12: receive 146.520 MHz -> 146.540 MHz"
std::string DifferenceLine(const ImageDifference& difference);

// The distinct places of the channel differences, in order ("Channel 3, Scan edge 1A").
std::string DifferingChannels(const std::vector<ImageDifference>& differences);

// What the comparison and the checks before a write call a channel: "Channel 12", "Scan edge
// 1A", or for a special index "144 VFO", "VHF Call Channel".
std::string ChannelPlace(CRadio& radio, const std::uint8_t* block, int index);
// A frequency or offset with its half kHz: "146.0125 MHz".
std::string MhzText(Khz khz);
