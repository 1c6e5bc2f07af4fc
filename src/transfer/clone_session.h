#pragma once
// Everything a clone changes while it runs: the image and the frame stream, the counters and
// flags of the read and write sequences, the start sequence's own state, where the transfer
// stands for its user (OK offered, the verdict) and the progress bar. Whoever runs a transfer,
// the transfer dialog or the console's driver, makes one for it, so nothing of one transfer is
// left for the next.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/window.h"
#include "radio/radio.h"
#include "transfer/clone_frames.h"
#include "transfer/clone_port.h"
#include "transfer/progress_bar.h"
#include "transfer/transfer_values.h"

struct CloneSession {
    CloneSession(CRadio& radio, ClonePort& clonePort, std::uint8_t* image)
        : radio(radio), port(clonePort), transferImage(image) {
        seen.streamSize = frames::kStreamSize;
    }
    CloneSession(const CloneSession&) = delete;
    CloneSession& operator=(const CloneSession&) = delete;

    bool ended() const { return verdict.has_value(); }

    CRadio& radio;                // the radio whose data is read or written
    ClonePort& port;              // the program's, open for the transfer
    std::uint8_t* transferImage;  // the 1984 bytes read into or written from
    // Who runs the transfer: the window its messages belong to (none on the console), and what
    // the port's arrival call does while the transfer listens.
    platform::Window* owner = nullptr;
    std::function<void()> onArrival;
    std::array<std::uint8_t, frames::kStreamSize> frameStream{};
    int idleTicks = 0;         // ticks without data left before the receive timeout
    int errorRetries = 0;      // comm errors at the very start of the stream left
    int streamPos = 0;         // bytes of the stream received, or taken by the port
    bool listening = false;    // armed: the timer's ticks count and the port calls onArrival
    bool startOffered = true;  // OK starts the transfer: at first, and again after some failures
    bool transferStarted = false;
    bool echoBusy = false;   // the echo drain of a write is running
    int lastWriteCount = 0;  // bytes the port took of the last data frame; 0 stands for 78
    bool endFrameSent = false;
    // The last two bytes of a write's result scan: a result whose two bytes arrive apart is
    // still recognised.
    std::uint8_t resultCurrent = 0;
    std::uint8_t resultPrevious = 0;
    // The start sequence that OK runs (StartSequence in transfer_sequences.h); it stops at its
    // next wait once the transfer has ended.
    bool startRunning = false;
    bool cableMissingShown = false;
    // A cable that gives nothing back at all ends the start sequence this long after it began.
    std::int64_t cableCheckMs = 10000;
    std::int64_t startBeganMs = 0;
    // Every wait on the line gives up at this time of the clock, in ms; 0 for none.
    std::int64_t waitsEndMs = 0;
    bool echoSinceStart = false;
    bool waitingForByte = false;
    LineSeen seen;                           // what the line showed, for the diagnosis of a failure
    std::optional<TransferVerdict> verdict;  // once the transfer has ended; the first end decides
    ProgressBar progress;                    // the transfer dialog's, bound while it shows one
};
