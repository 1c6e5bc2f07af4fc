#pragma once
// Where a transfer stands, as values: how far its frame stream has gone. The transfer dialog
// shows it and the console prints it; neither needs the other to know it.
#include <algorithm>
#include <cstdint>
#include <string>

// How far the frame stream has gone, in whole percent, as the bar shows it.
struct TransferProgress {
    int percent = 0;

    std::string text() const { return std::to_string(percent) + "%"; }
    bool operator==(const TransferProgress&) const = default;
};

// The progress at a position of the stream, of which maximum stands for 100 %.
inline TransferProgress ProgressAt(std::int32_t position, std::int32_t maximum) {
    return {std::min<std::int32_t>((position * 1000 / maximum + 5) / 10, 100)};
}
