// Writing the radio: the start sequence on OK, then one frame per timer tick with the cable's
// echo drained, and the radio's verdict scanned for after the end frame.
#include <algorithm>
#include <array>

#include "platform/host.h"
#include "radio/c640.h"
#include "transfer/clone_frames.h"
#include "transfer/progress_bar.h"
#include "transfer/transfer_sequences.h"

namespace {

// The last two bytes of the result scan. They survive between notifications, so a result
// whose two bytes arrive apart is still recognised; the echo before it holds no 0xE6.
std::uint8_t resultCurrent = 0;
std::uint8_t resultPrevious = 0;

// False when the dialog ended meanwhile.
bool PingRepeatedly(CRadio& radio, platform::Dialog& dialog) {
    for (int i = 0; i < kPings && !StartSequence::stopped(); ++i) radio.PingRadio(dialog);
    return !StartSequence::stopped();
}

// The next frame from offset on: up to and including its terminator, at most a data frame.
int FrameLengthAt(const std::uint8_t* stream, int offset) {
    const std::uint8_t* from = stream + offset;
    const std::uint8_t* limit =
        from + std::min(frames::kDataFrameSize, frames::kStreamSize - offset);
    const std::uint8_t* end = std::find(from, limit, frames::kTerminator);
    return static_cast<int>(end == limit ? limit - from : end + 1 - from);
}

void DownloadFailed(CRadio& radio, platform::Dialog& dialog) {
    const auto answer =
        platform::host().messageBox(&dialog, "Data Download Failed", kQuestionCaption,
                                    platform::Icon::None, platform::Buttons::RetryCancel);
    if (answer != platform::Answer::Retry || !radio.ArmTransfer(dialog)) {
        EndTransfer(dialog, -1);
        return;
    }
    // The next OK sends the whole stream again, from the first frame.
    dialog.enable(platform::IDOK, true);
    dialog.focusControl(platform::IDOK);
}

void ScanForResult(CRadio& radio, platform::Dialog& dialog, platform::SerialPort& port) {
    std::uint8_t byte = 0;
    while (port.read(&byte, 1) == 1) {
        resultCurrent = byte;
        if (resultPrevious == frames::CmdResult && resultCurrent == frames::kResultSuccess) {
            radio.DisarmTransfer(dialog, nullptr);
            EndTransfer(dialog, 0);
            return;
        }
        if (resultPrevious == frames::CmdResult && resultCurrent == frames::kResultFailure) {
            DownloadFailed(radio, dialog);
            return;
        }
        resultPrevious = resultCurrent;
    }
}

// The echo of the frames is dropped unread. The radio says nothing while it takes the data
// frames (no byte of it is looked for here); its verdict comes after the end frame and is
// read by the result scan.
void DrainEcho(CRadio& radio, platform::SerialPort& port) {
    radio.echoBusy = 1;
    const int limit = radio.lastWriteCount ? radio.lastWriteCount : frames::kDataFrameSize;
    std::array<std::uint8_t, frames::kDataFrameSize> scratch;
    for (int total = 0; total < limit;) {
        const int n = port.read(scratch.data(), std::min<int>(limit - total, scratch.size()));
        if (n <= 0) break;
        total += n;
    }
    radio.echoBusy = 0;
}

}  // namespace

void C640::StartWrite(platform::Dialog& dialog) {
    StartSequence sequence;
    echoBusy = 0;
    endFrameSent = 0;
    if (!PingRepeatedly(*this, dialog)) return;
    if (QueryRadioModel(dialog) == 1) return;
    if (!PingRepeatedly(*this, dialog)) return;
    BuildCloneFrames();
    const auto& request = frames::kWriteRequestFrame;
    if (!SendWithEcho(request.data(), static_cast<int>(request.size()), false)) {
        if (!StartSequence::stopped())
            ShowStartMessage(dialog,
                             "E3: Cloning Cable is not connected to the currently selected port");
        return;
    }
    if (!transferStarted) {
        dialog.enable(platform::IDOK, false);
        transferStarted = 1;
    }
}

// The stream position counts what the port has taken. A frame it takes only in part keeps the
// rest, which goes out on the next tick before the frame after it, so the radio always gets
// the whole stream.
void C640::SendNextFrame() {
    platform::SerialPort* port = TransferPort();
    if (!transferStarted || !port) return;
    if (streamPos < frames::kEndFrameOffset) {
        lastWriteCount =
            port->write(frameStream + streamPos, FrameLengthAt(frameStream, streamPos));
        streamPos += lastWriteCount;
        ProgressSetPosition(streamPos);
        return;
    }
    streamPos += port->write(frameStream + streamPos, frames::kStreamSize - streamPos);
    ProgressSetPosition(streamPos);
    if (streamPos < frames::kStreamSize) return;
    endFrameSent = 1;
    transferStarted = 0;
}

void C640::OnWriteNotify(platform::Dialog& dialog, std::uint32_t flags) {
    platform::SerialPort* port = TransferPort();
    if (!port) return;
    if ((flags & kNotifyReceived) && endFrameSent)
        ScanForResult(*this, dialog, *port);
    else if (flags != 0)
        DrainEcho(*this, *port);
}
