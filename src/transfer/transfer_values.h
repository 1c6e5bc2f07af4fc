#pragma once
// Where a transfer stands, as values: its direction, how far its frame stream has gone, and how
// it ended. The transfer dialog shows them and the console prints them; neither needs the other
// to know them.
#include <algorithm>
#include <cstdint>
#include <string>

enum class TransferDirection { Read, Write };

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

// How a transfer ended: the image came or went whole, the user cancelled it, or it failed with
// the message the user was told (a question answered with Cancel, a port that was not there).
struct TransferVerdict {
    enum class Outcome { Done, Cancelled, Failed };
    Outcome outcome = Outcome::Done;
    std::string message;  // of a failure

    bool done() const { return outcome == Outcome::Done; }
    bool operator==(const TransferVerdict&) const = default;
};
