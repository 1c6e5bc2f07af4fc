// Writing the radio: the start sequence on OK, then one frame per timer tick with the cable's
// echo drained, and the radio's verdict scanned for after the end frame.
#include <algorithm>
#include <array>

#include "radio/c640.h"
#include "transfer/clone_frames.h"
#include "transfer/transfer_sequences.h"

namespace {

// False when the transfer ended meanwhile.
bool PingRepeatedly(CRadio& radio, CloneSession& session) {
    for (int i = 0; i < kPings && !session.ended(); ++i) radio.PingRadio(session);
    return !session.ended();
}

// The next frame from offset on: up to and including its terminator, at most a data frame.
int FrameLengthAt(const std::uint8_t* stream, int offset) {
    const std::uint8_t* from = stream + offset;
    const std::uint8_t* limit =
        from + std::min(frames::kDataFrameSize, frames::kStreamSize - offset);
    const std::uint8_t* end = std::find(from, limit, frames::kTerminator);
    return static_cast<int>(end == limit ? limit - from : end + 1 - from);
}

// The echo before the result holds no 0xE6, so the scan can run over it. After a failure the
// next OK sends the whole stream again, from the first frame.
void ScanForResult(CloneSession& session, platform::SerialPort& port) {
    std::uint8_t byte = 0;
    while (port.read(&byte, 1) == 1) {
        session.resultCurrent = byte;
        if (session.resultPrevious == frames::CmdResult) {
            session.seen.answer = true;
            if (session.resultCurrent == frames::kResultSuccess)
                return EndTransfer(session, {TransferVerdict::Outcome::Done});
            session.seen.refused = session.resultCurrent == frames::kResultFailure;
            if (session.seen.refused) return AskAndRearm(session, "Data Download Failed", true);
        }
        session.resultPrevious = session.resultCurrent;
    }
}

// The echo of the frames is dropped unread. The radio says nothing while it takes the data
// frames (no byte of it is looked for here); its verdict comes after the end frame and is
// read by the result scan.
void DrainEcho(CloneSession& session, platform::SerialPort& port) {
    session.echoBusy = true;
    const int limit = session.lastWriteCount ? session.lastWriteCount : frames::kDataFrameSize;
    std::array<std::uint8_t, frames::kDataFrameSize> scratch;
    for (int total = 0; total < limit;) {
        const int n = port.read(scratch.data(), std::min<int>(limit - total, scratch.size()));
        if (n <= 0) break;
        total += n;
    }
    session.echoBusy = false;
}

// The progress, and the most of the stream that has gone.
void NoteSent(CloneSession& session) {
    session.progress.ProgressSetPosition(session.streamPos);
    session.seen.streamBytes = std::max(session.seen.streamBytes, session.streamPos);
}

}  // namespace

void CRadio::StartWrite(CloneSession& session) {
    StartSequence sequence(session);
    session.echoBusy = false;
    session.endFrameSent = false;
    if (!PingRepeatedly(*this, session)) return;
    if (QueryRadioModel(session) == 1) return;
    if (!PingRepeatedly(*this, session)) return;
    BuildCloneFrames(session);
    const auto& request = frames::kWriteRequestFrame;
    if (!SendWithEcho(session, request.data(), static_cast<int>(request.size()), false)) {
        if (!session.ended())
            ShowStartMessage(session,
                             "E3: Cloning Cable is not connected to the currently selected port");
        return;
    }
    if (!session.transferStarted) {
        session.startOffered = false;
        session.transferStarted = true;
    }
}

// The stream position counts what the port has taken. A frame it takes only in part keeps the
// rest, which goes out on the next tick before the frame after it, so the radio always gets
// the whole stream.
void CRadio::SendNextFrame(CloneSession& session) {
    platform::SerialPort* port = TransferPort(session);
    if (!session.transferStarted || !port) return;
    const std::uint8_t* stream = session.frameStream.data();
    int& pos = session.streamPos;
    if (pos < frames::kEndFrameOffset) {
        session.lastWriteCount = port->write(stream + pos, FrameLengthAt(stream, pos));
        pos += session.lastWriteCount;
        NoteSent(session);
        return;
    }
    pos += port->write(stream + pos, frames::kStreamSize - pos);
    NoteSent(session);
    if (pos < frames::kStreamSize) return;
    session.endFrameSent = true;
    session.transferStarted = false;
}

void CRadio::OnWriteNotify(CloneSession& session, std::uint32_t flags) {
    platform::SerialPort* port = TransferPort(session);
    if (!port) return;
    if ((flags & kNotifyReceived) && session.endFrameSent)
        ScanForResult(session, *port);
    else if (flags != 0)
        DrainEcho(session, *port);
}
