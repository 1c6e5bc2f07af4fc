// Reading the radio: the start sequence on OK, then the stream collected as it arrives, checked
// and unpacked once it is complete.
#include "radio/radio.h"
#include "transfer/clone_frames.h"
#include "transfer/transfer_sequences.h"

namespace {

constexpr int kReadPhases = 2;

// Listens again after a question; with offerOk the user starts the read again with OK. False
// when the port could not be armed, which ends the dialog.
bool Rearm(CRadio& radio, CloneSession& session, platform::Dialog& dialog, bool offerOk) {
    if (!radio.ArmTransfer(session, dialog)) {
        EndTransfer(session, dialog, -1);
        return false;
    }
    if (offerOk) {
        dialog.enable(platform::IDOK, true);
        dialog.focusControl(platform::IDOK);
        session.transferStarted = false;
    }
    return true;
}

// Asks the question; Retry listens again (with offerOk as Rearm), Cancel ends the dialog.
void AskAndRearm(CRadio& radio, CloneSession& session, platform::Dialog& dialog,
                 const char* question, bool offerOk) {
    if (radio.DisarmTransfer(session, dialog, question))
        Rearm(radio, session, dialog, offerOk);
    else
        EndTransfer(session, dialog, -1);
}

void CheckCompleteStream(CRadio& radio, CloneSession& session, platform::Dialog& dialog) {
    radio.DisarmTransfer(session, dialog, nullptr);
    if (!frames::HasEndFrame(session.frameStream.data()))
        return AskAndRearm(radio, session, dialog, "Receive Failed", false);
    if (radio.ParseCloneData(session)) return EndTransfer(session, dialog, 0);
    AskAndRearm(radio, session, dialog, "Receive Checksum Failed", true);
}

// Errors at the very start of the stream are line noise before the radio sends; after enough
// of them the user decides.
void TestCommError(CRadio& radio, CloneSession& session, platform::Dialog& dialog) {
    platform::SerialPort* port = TransferPort(session);
    if (!port || !port->takeError() || session.streamPos >= 2) return;
    session.streamPos = 0;
    if (--session.errorRetries > 0) return;
    AskAndRearm(radio, session, dialog, "Bad Receive Data", false);
}

}  // namespace

void CRadio::StartRead(CloneSession& session, platform::Dialog& dialog) {
    StartSequence sequence(session);
    for (int phase = 0; phase < kReadPhases; ++phase) {
        for (int ping = 0; ping < kPings; ++ping) {
            PingRadio(session, dialog);
            if (session.startStopped) return;
            const int first = DiscardWaiting(session);
            if (ping == 0 && first == frames::kPreamble) {
                std::uint8_t more = 0;
                if (platform::SerialPort* port = TransferPort(session)) port->read(&more, 1);
                break;
            }
        }
        if (phase == 0) QueryRadioModel(session, dialog);
        if (session.startStopped) return;
    }
    if (!session.transferStarted) {
        dialog.enable(platform::IDOK, false);
        session.transferStarted = true;
    }
    const auto& request = frames::kReadRequestFrame;
    if (!SendWithEcho(session, request.data(), static_cast<int>(request.size()), false) &&
        !session.startStopped)
        ShowStartMessage(dialog,
                         "E2: Cloning Cable is not connected to the currently selected port");
}

int CRadio::OnReadTimer(CloneSession& session, platform::Dialog& dialog) {
    if (!session.transferStarted) return 1;
    // Before the first byte of the stream there is no time limit.
    if (session.streamPos == 0) return 0;
    if (--session.idleTicks > 0) return 0;
    if (!DisarmTransfer(session, dialog, kReceiveTimeout)) {
        EndTransfer(session, dialog, -1);
        return 1;
    }
    return Rearm(*this, session, dialog, true) ? 0 : 1;
}

void CRadio::OnReadNotify(CloneSession& session, platform::Dialog& dialog, std::uint32_t flags) {
    if (flags & kNotifyReceived) {
        platform::SerialPort* port = TransferPort(session);
        const int left = frames::kStreamSize - session.streamPos;
        const int taken =
            port && left > 0 ? port->read(session.frameStream.data() + session.streamPos, left) : 0;
        if (taken > 0) {
            session.idleTicks = kIdleTicks;
            session.streamPos += taken;
            session.progress.ProgressSetPosition(session.streamPos);
            if (session.streamPos == frames::kStreamSize) {
                CheckCompleteStream(*this, session, dialog);
                return;
            }
        } else {
            TestCommError(*this, session, dialog);
        }
    }
    if (flags & kNotifyEvent) TestCommError(*this, session, dialog);
}
