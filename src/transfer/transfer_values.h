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

// What a transfer heard of the line, from which its failure is told apart.
struct LineSeen {
    bool echo = false;       // the cable gave back a byte the program sent
    bool answer = false;     // the radio sent something of its own
    int streamBytes = 0;     // the most of the frame stream that came or went
    int streamSize = 0;      // the whole stream
    bool corrupted = false;  // a stream came damaged
    bool refused = false;    // the radio answered a write as failed
    bool cableGone = false;  // the device went away
};

// The one line that says why a transfer with these sightings failed: "Diagnosis: ...".
std::string Diagnose(const LineSeen& seen);

// How a transfer ended: the image came or went whole, the user cancelled it, or it failed with
// the message the user was told (a question answered with Cancel, a port that was not there).
// One that did not end done carries what the line showed of why.
struct TransferVerdict {
    enum class Outcome { Done, Cancelled, Failed };
    Outcome outcome = Outcome::Done;
    std::string message;    // of a failure
    std::string diagnosis;  // of an end that is not done: Diagnose of what the session saw

    bool done() const { return outcome == Outcome::Done; }
    bool operator==(const TransferVerdict&) const = default;
};
