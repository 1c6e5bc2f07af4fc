/*
 * Plays the radio's half of the clone protocol on the bytes the PC sends. receive puts out the
 * echo first, then gathers bytes in frame_, over several calls if need be, until a terminator
 * hands the frame to frameDone. While a write is running, data and end frames collect in written_;
 * other frames go to command, which answers the model query, sends the image or starts a write.
 * The end frame makes finishWrite check the whole collected stream and replace image_ only when it
 * holds. The faults bend single steps along this path.
 */
#include "sim/radio_side.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sim {

namespace {

// The radio answers with the address bytes the other way round.
constexpr std::uint8_t kRadioAddress[] = {0xEF, 0xEE};
// Longer than any frame of the protocol: a frame this long is garbage and is dropped.
constexpr std::size_t kLongestFrame = 128;
// What the radio tells about itself in its reply to the model query.
constexpr const char* kModelReplyText = "Kavo KV-640";
constexpr std::uint8_t kNoise[] = {0x00, 0x55, 0xFF};
constexpr std::uint8_t kBadEndCommand = 0xE1;

// The five bytes that open an answer; the caller appends the data, if there is any, and the
// terminator.
std::vector<std::uint8_t> RadioFrame(std::uint8_t command) {
    return {frames::kPreamble, frames::kPreamble, kRadioAddress[0], kRadioAddress[1], command};
}

// Gives -1 for empty text, for a negative number and for trailing characters as in "12x", so a
// caller needs only the test for below zero.
int Number(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return (text.empty() || *end || value < 0) ? -1 : static_cast<int>(value);
}

}  // namespace

// Faults add up over several calls, and a text that is turned down leaves them as they were.
// "stop-after=100" sets stopAfter to 100, while "stop-after" alone and "no-echo=1" both return
// false: a flag takes no value and a number needs one.
bool AddFault(const std::string& text, Faults& faults) {
    const auto eq = text.find('=');
    const std::string name = text.substr(0, eq);
    const int n = eq == std::string::npos ? -1 : Number(text.substr(eq + 1));
    // Each row sets either flag or number and leaves the other null; the loop below tells the two
    // kinds apart by that.
    const struct {
        const char* name;
        bool Faults::*flag;
        int Faults::*number;
    } table[] = {
        {"no-echo", &Faults::noEcho, nullptr},
        {"no-reply", &Faults::noReply, nullptr},
        {"radio-off", &Faults::radioOff, nullptr},
        {"bad-end", &Faults::badEnd, nullptr},
        {"reject", &Faults::reject, nullptr},
        {"split-result", &Faults::splitResult, nullptr},
        {"noise", &Faults::noise, nullptr},
        {"stop-after", nullptr, &Faults::stopAfter},
        {"corrupt", nullptr, &Faults::corrupt},
        {"change-stored", nullptr, &Faults::changeStored},
    };
    for (const auto& f : table) {
        if (name != f.name) continue;
        if (f.flag) {
            if (eq != std::string::npos) return false;
            faults.*f.flag = true;
        } else {
            if (n < 0) return false;
            faults.*f.number = n;
        }
        return true;
    }
    return false;
}

// Copies the image, which must have at least kImageSize bytes, so the caller's buffer is not
// needed afterwards.
RadioSide::RadioSide(const std::uint8_t* image, Faults faults) : faults_(faults) {
    std::copy_n(image, frames::kImageSize, image_.begin());
}

void RadioSide::note(const std::string& text) const {
    if (log) log(text);
}

std::vector<Piece> RadioSide::receive(const std::uint8_t* bytes, int count) {
    std::vector<Piece> out;
    // Without an echo the bytes do not reach the radio either: no frame is parsed and no write
    // starts.
    if (faults_.noEcho || count <= 0) return out;
    out.push_back({std::vector<std::uint8_t>(bytes, bytes + count), 0, true});
    if (faults_.radioOff) return out;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t b = bytes[i];
        if (frame_.empty() && b != frames::kPreamble) continue;  // between frames: noise
        frame_.push_back(b);
        if (b == frames::kTerminator) {
            frameDone(out);
            frame_.clear();
        } else if (frame_.size() > kLongestFrame) {
            // Reached at 129 bytes without a terminator. The rest of the garbage is then skipped
            // up to the next preamble byte.
            note("dropped a garbled frame");
            frame_.clear();
        }
    }
    return out;
}

// Leaves frame_ alone, because frameDone calls this for a frame that command has yet to read.
void RadioSide::silence() {
    if (!writing_) return;
    note("write abandoned after " + std::to_string(written_.size()) + " bytes");
    writing_ = false;
    written_.clear();
}

void RadioSide::frameDone(std::vector<Piece>& out) {
    // Six bytes are the least that hold a command: two preambles, two address bytes, the command
    // and the terminator. A shorter frame counts as command 0.
    const std::uint8_t cmd = frame_.size() >= 6 ? frame_[4] : 0;
    if (writing_ && (cmd == frames::CmdData || cmd == frames::CmdEnd)) {
        written_.insert(written_.end(), frame_.begin(), frame_.end());
        if (cmd == frames::CmdEnd) finishWrite(out);
        return;
    }
    // During a write, a frame other than data or end gives the write up, even a ping or one too
    // short to hold a command.
    if (writing_) silence();  // the PC has started over
    command(out);
}

void RadioSide::command(std::vector<Piece>& out) {
    const std::uint8_t cmd = frame_.size() >= 6 ? frame_[4] : 0;
    if (cmd == frames::CmdPing) return;  // a ping gets no answer
    // Ten bytes exactly: five up to the command, the model code from index 5, and the terminator
    // at index 9.
    const bool forThisModel =
        frame_.size() == 10 &&
        std::equal(frames::kModelCode.begin(), frames::kModelCode.end(), frame_.begin() + 5);
    if (!forThisModel) {
        note("ignored a frame that is not for this model");
        return;
    }
    switch (cmd) {
        case frames::CmdModelQuery: {
            // Only this query is silenced; a read or write request is still answered.
            if (faults_.noReply) return note("model query: no reply (fault)");
            auto reply = RadioFrame(frames::CmdModelQuery);
            reply.insert(reply.end(), frames::kModelCode.begin(), frames::kModelCode.end());
            std::string text = kModelReplyText;
            // Pads or cuts the text so that the reply comes to 50 bytes: the model code and the
            // text share the 44 between the five opening bytes and the terminator.
            text.resize(kModelReplySize - reply.size() - 1, ' ');
            reply.insert(reply.end(), text.begin(), text.end());
            reply.push_back(frames::kTerminator);
            out.push_back({reply});
            return note("model query: answered");
        }
        case frames::CmdReadRequest: {
            // The noise is a piece of its own, so the stream is still the last piece when its
            // bytes are counted for the log.
            if (faults_.noise) out.push_back({{std::begin(kNoise), std::end(kNoise)}});
            out.push_back({readStream()});
            ++readsServed;
            return note("read request: sending " + std::to_string(out.back().bytes.size()) +
                        " bytes");
        }
        case frames::CmdWriteRequest:
            writing_ = true;
            written_.clear();
            return note("write request: receiving");
        default:
            note("ignored an unknown command");
    }
}

std::vector<std::uint8_t> RadioSide::readStream() const {
    std::vector<std::uint8_t> stream(frames::kStreamSize);
    frames::BuildStream(image_.data(), stream.data());
    // Flipping the lowest bit turns a '0' into a '1', for example. An offset outside the stream
    // damages nothing.
    if (faults_.corrupt >= 0 && faults_.corrupt < frames::kStreamSize) stream[faults_.corrupt] ^= 1;
    if (faults_.badEnd) stream[frames::kEndFrameOffset + 4] = kBadEndCommand;
    // The cut comes last because the changes above index into the full-length stream. A value of 0
    // leaves it empty.
    if (faults_.stopAfter >= 0 && faults_.stopAfter < frames::kStreamSize)
        stream.resize(faults_.stopAfter);
    return stream;
}

bool RadioSide::writtenStreamIsSound(std::uint8_t* image) const {
    // The size comes first: the loop and the parsing below index the stream as if it were
    // complete.
    if (written_.size() != frames::kStreamSize) return false;
    for (int k = 0; k < frames::kDataFrames; ++k) {
        const std::uint8_t* f = written_.data() + k * frames::kDataFrameSize;
        char address[5];
        // Frame k must carry the image offset of its first data byte as four uppercase hex digits,
        // "0000" for frame 0, so frames missing, repeated or out of order are refused.
        std::snprintf(address, sizeof address, "%04X", k * frames::kFrameDataBytes);
        if (f[4] != frames::CmdData || std::memcmp(f + 5, address, 4) != 0) return false;
    }
    return frames::HasEndFrame(written_.data()) && frames::ParseStream(written_.data(), image);
}

void RadioSide::finishWrite(std::vector<Piece>& out) {
    writing_ = false;
    // Parsing goes into a copy, so a stream that fails half way cannot leave image_ partly
    // overwritten.
    std::array<std::uint8_t, frames::kImageSize> taken = image_;
    const bool sound = writtenStreamIsSound(taken.data());
    const bool success = sound && !faults_.reject;
    if (success) {
        // A memory cell that does not keep what it was given: only a read shows it.
        if (faults_.changeStored >= 0 && faults_.changeStored < frames::kImageSize)
            taken[faults_.changeStored] ^= 0xff;
        image_ = taken;
        ++writesTaken;
        note("write: image taken");
        if (onImageTaken) onImageTaken();
    } else {
        ++writesRefused;
        note(sound ? "write: refused (fault)"
                   : "write: bad stream of " + std::to_string(written_.size()) + " bytes");
    }
    // Cleared only after the log line above has counted the bytes.
    written_.clear();
    auto result = RadioFrame(frames::CmdResult);
    const std::vector<std::uint8_t> tail{success ? frames::kResultSuccess : frames::kResultFailure,
                                         frames::kTerminator};
    // Split, the five opening bytes go out first and the result byte with its terminator follows
    // after the pause; otherwise all seven are one piece.
    if (faults_.splitResult) {
        out.push_back({result});
        out.push_back({tail, kSplitResultPauseMs});
    } else {
        result.insert(result.end(), tail.begin(), tail.end());
        out.push_back({result});
    }
}

}  // namespace sim
