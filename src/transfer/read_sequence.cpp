// Reading the radio: the start sequence on OK, then the stream collected as it arrives, checked
// and unpacked once it is complete.
#include "radio/radio.h"
#include "transfer/clone_frames.h"
#include "transfer/progress_bar.h"
#include "transfer/transfer_sequences.h"

namespace {

constexpr int kReadPhases = 2;

// Listens again after a question; with offerOk the user starts the read again with OK. False
// when the port could not be armed, which ends the dialog.
bool Rearm(CRadio& radio, platform::Dialog& dialog, bool offerOk) {
    if (!radio.ArmTransfer(dialog)) {
        EndTransfer(dialog, -1);
        return false;
    }
    if (offerOk) {
        dialog.enable(platform::IDOK, true);
        dialog.focusControl(platform::IDOK);
        radio.transferStarted = 0;
    }
    return true;
}

void CheckCompleteStream(CRadio& radio, platform::Dialog& dialog) {
    radio.DisarmTransfer(dialog, nullptr);
    if (!frames::HasEndFrame(radio.frameStream)) {
        if (radio.DisarmTransfer(dialog, "Receive Failed"))
            Rearm(radio, dialog, false);
        else
            EndTransfer(dialog, -1);
        return;
    }
    if (radio.ParseCloneData()) {
        EndTransfer(dialog, 0);
        return;
    }
    if (radio.DisarmTransfer(dialog, "Receive Checksum Failed"))
        Rearm(radio, dialog, true);
    else
        EndTransfer(dialog, -1);
}

// Errors at the very start of the stream are line noise before the radio sends; after enough
// of them the user decides.
void TestCommError(CRadio& radio, platform::Dialog& dialog) {
    platform::SerialPort* port = TransferPort();
    if (!port || !port->takeError() || radio.streamPos >= 2) return;
    radio.streamPos = 0;
    if (--radio.errorRetries > 0) return;
    if (radio.DisarmTransfer(dialog, "Bad Receive Data"))
        Rearm(radio, dialog, false);
    else
        EndTransfer(dialog, -1);
}

}  // namespace

void CRadio::StartRead(platform::Dialog& dialog) {
    StartSequence sequence;
    for (int phase = 0; phase < kReadPhases; ++phase) {
        for (int ping = 0; ping < kPings; ++ping) {
            PingRadio(dialog);
            if (StartSequence::stopped()) return;
            const int first = DiscardWaiting();
            if (ping == 0 && first == frames::kPreamble) {
                std::uint8_t more = 0;
                if (platform::SerialPort* port = TransferPort()) port->read(&more, 1);
                break;
            }
        }
        if (phase == 0) QueryRadioModel(dialog);
        if (StartSequence::stopped()) return;
    }
    if (!transferStarted) {
        dialog.enable(platform::IDOK, false);
        transferStarted = 1;
    }
    const auto& request = frames::kReadRequestFrame;
    if (!SendWithEcho(request.data(), static_cast<int>(request.size()), false) &&
        !StartSequence::stopped())
        ShowStartMessage(dialog,
                         "E2: Cloning Cable is not connected to the currently selected port");
}

int CRadio::OnReadTimer(platform::Dialog& dialog) {
    if (!transferStarted) return 1;
    // Before the first byte of the stream there is no time limit.
    if (streamPos == 0) return 0;
    if (--idleTicks > 0) return 0;
    if (!DisarmTransfer(dialog, "Receive Timeout")) {
        EndTransfer(dialog, -1);
        return 1;
    }
    return Rearm(*this, dialog, true) ? 0 : 1;
}

void CRadio::OnReadNotify(platform::Dialog& dialog, std::uint32_t flags) {
    if (flags & kNotifyReceived) {
        platform::SerialPort* port = TransferPort();
        const int taken = port && streamPos < frames::kStreamSize
                              ? port->read(frameStream + streamPos, frames::kStreamSize - streamPos)
                              : 0;
        if (taken > 0) {
            idleTicks = kIdleTicks;
            streamPos += taken;
            ProgressSetPosition(streamPos);
            if (streamPos == frames::kStreamSize) {
                CheckCompleteStream(*this, dialog);
                return;
            }
        } else {
            TestCommError(*this, dialog);
        }
    }
    if (flags & kNotifyEvent) TestCommError(*this, dialog);
}
