#pragma once
// Everything a clone changes while it runs: the image and the frame stream, the counters and
// flags of the read and write sequences, the start sequence's own state and the progress bar.
// The transfer entry operations make one for each transfer dialog and hand it to the dialog's
// procedure, so nothing of one transfer is left for the next.
#include <array>
#include <cstdint>

#include "radio/radio.h"
#include "transfer/clone_frames.h"
#include "transfer/clone_port.h"
#include "transfer/progress_bar.h"

struct CloneSession {
    CloneSession(CRadio& radio, ClonePort& clonePort, std::uint8_t* image)
        : radio(radio), port(clonePort), transferImage(image) {}
    CloneSession(const CloneSession&) = delete;
    CloneSession& operator=(const CloneSession&) = delete;

    CRadio& radio;                // the radio whose data is read or written
    ClonePort& port;              // the program's, open for the transfer
    std::uint8_t* transferImage;  // the 1984 bytes read into or written from
    std::array<std::uint8_t, frames::kStreamSize> frameStream{};
    int idleTicks = 0;     // ticks without data left before the receive timeout
    int errorRetries = 0;  // comm errors at the very start of the stream left
    int streamPos = 0;     // bytes of the stream received, or taken by the port
    bool transferStarted = false;
    bool echoBusy = false;   // the echo drain of a write is running
    int lastWriteCount = 0;  // bytes the port took of the last data frame; 0 stands for 78
    bool endFrameSent = false;
    // The last two bytes of a write's result scan: a result whose two bytes arrive apart is
    // still recognised.
    std::uint8_t resultCurrent = 0;
    std::uint8_t resultPrevious = 0;
    // The start sequence that OK runs (StartSequence in transfer_sequences.h).
    bool startRunning = false;
    bool startStopped = false;  // the dialog has ended: the sequence stops at its next wait
    bool cableMissingShown = false;
    bool waitingForByte = false;
    ProgressBar progress;
};
