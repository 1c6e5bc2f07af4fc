// What the user calls a channel: memory channels by number, the last ten (the scan edges) by
// the names of their pairs.
#include <array>

#include "radio/c640.h"

namespace {
constexpr std::array<const char*, 10> kScanEdgeLabels{"1A", "1B", "2A", "2B", "3A",
                                                      "3B", "4A", "4B", "5A", "5B"};
}

std::string CRadio::ChannelLabel(const std::uint8_t* buffer, int index) {
    const int number = index + 1;
    const int firstEdge = ChannelCount(buffer) - static_cast<int>(kScanEdgeLabels.size()) + 1;
    if (number >= firstEdge && number < firstEdge + static_cast<int>(kScanEdgeLabels.size()))
        return kScanEdgeLabels[number - firstEdge];
    return std::to_string(number);
}
