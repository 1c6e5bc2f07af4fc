// Reading the radio: the start sequence on OK, then the stream collected as it arrives, checked
// and unpacked once it is complete.
#include <algorithm>

#include "radio/radio.h"
#include "transfer/clone_frames.h"
#include "transfer/transfer_sequences.h"

namespace {

constexpr int kReadPhases = 2;

void CheckCompleteStream(CRadio& radio, CloneSession& session) {
    // Assigned on both outcomes, so a mark left by noise at the start is cleared when the end
    // frame is in place.
    session.seen.corrupted = !frames::HasEndFrame(session.frameStream.data());
    if (session.seen.corrupted) return AskAndRearm(session, "Receive Failed", false);
    if (radio.ParseCloneData(session))
        return EndTransfer(session, {TransferVerdict::Outcome::Done});
    session.seen.corrupted = true;
    AskAndRearm(session, "Receive Checksum Failed", true);
}

// Errors at the very start of the stream are line noise before the radio sends; after enough
// of them the user decides.
void TestCommError(CloneSession& session) {
    platform::SerialPort* port = TransferPort(session);
    if (!port || !port->takeError() || session.streamPos >= 2) return;
    // A single byte received so far is dropped, and collecting starts again at the front of
    // frameStream.
    session.streamPos = 0;
    if (--session.errorRetries > 0) return;
    session.seen.corrupted = true;
    AskAndRearm(session, "Bad Receive Data", false);
}

}  // namespace

void CRadio::StartRead(CloneSession& session) {
    StartSequence sequence(session);
    // Both phases ping the radio, but only the first is followed by the model query. The transfer
    // can end during these calls, hence the repeated checks of ended().
    for (int phase = 0; phase < kReadPhases; ++phase) {
        for (int ping = 0; ping < kPings; ++ping) {
            PingRadio(session);
            if (session.ended()) return;
            const int first = DiscardWaiting(session);
            // When the first ping of a phase yields 0xFE, one further byte is read and dropped,
            // and the other pings of that phase are skipped.
            if (ping == 0 && first == frames::kPreamble) {
                std::uint8_t more = 0;
                if (platform::SerialPort* port = TransferPort(session)) port->read(&more, 1);
                break;
            }
        }
        if (phase == 0) QueryRadioModel(session);
        if (session.ended()) return;
    }
    // Set before the read request is sent, because OnReadTimer returns 1 as long as
    // transferStarted is false.
    if (!session.transferStarted) {
        session.startOffered = false;
        session.transferStarted = true;
    }
    const auto& request = frames::kReadRequestFrame;
    if (!SendWithEcho(session, request.data(), static_cast<int>(request.size()), false) &&
        !session.ended())
        ShowStartMessage(session,
                         "E2: Cloning Cable is not connected to the currently selected port");
}

int CRadio::OnReadTimer(CloneSession& session) {
    if (!session.transferStarted) return 1;
    // Before the first byte of the stream there is no time limit.
    if (session.streamPos == 0) return 0;
    // OnReadNotify refills idleTicks whenever bytes arrive, so this counts silent ticks in a row:
    // with 1 left, this tick reaches 0 and reports the timeout.
    if (--session.idleTicks > 0) return 0;
    AskAndRearm(session, kReceiveTimeout, true);
    return session.ended() ? 1 : 0;
}

void CRadio::OnReadNotify(CloneSession& session, std::uint32_t flags) {
    if (flags & kNotifyReceived) {
        platform::SerialPort* port = TransferPort(session);
        // The room left in frameStream bounds the read: at position 4800 at most 51 bytes are
        // taken, and a full stream takes none.
        const int left = frames::kStreamSize - session.streamPos;
        const int taken =
            port && left > 0 ? port->read(session.frameStream.data() + session.streamPos, left) : 0;
        if (taken > 0) {
            session.idleTicks = kIdleTicks;
            session.streamPos += taken;
            session.seen.answer = true;
            // TestCommError can set streamPos back to 0, so the maximum keeps the furthest point
            // reached.
            session.seen.streamBytes = std::max(session.seen.streamBytes, session.streamPos);
            session.progress.ProgressSetPosition(session.streamPos);
            // Returning after the check keeps an event flag in the same call from reaching
            // TestCommError once the stream has been judged.
            if (session.streamPos == frames::kStreamSize) {
                CheckCompleteStream(*this, session);
                return;
            }
        } else {
            TestCommError(session);
        }
    }
    if (flags & kNotifyEvent) TestCommError(session);
}
