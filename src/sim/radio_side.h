#pragma once
// The radio's end of the cloning cable, as the virtual radio plays it: the cable's echo of
// every byte the PC sends, the radio's answers to the model query and the read request, and
// the taking of a written image. It keeps no time: what it sends comes out as pieces, each to
// go on the line after a pause, and its driver paces them at the wire speed.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "transfer/clone_frames.h"

namespace sim {

// Ways to misbehave, each as a user without a radio or a test may want to see it.
struct Faults {
    bool noEcho = false;       // the cable is on another port: nothing comes back
    bool noReply = false;      // no answer to the model query
    bool radioOff = false;     // the cable echoes, but the radio never answers
    int stopAfter = -1;        // the stream stops after this many bytes
    int corrupt = -1;          // the stream character at this offset is damaged
    bool badEnd = false;       // the end frame's command byte is wrong
    bool reject = false;       // a write is answered as failed
    bool splitResult = false;  // the result's two bytes go out 200 ms apart
    bool noise = false;        // stray bytes before the stream
    int changeStored = -1;     // a written image is stored with the byte at this offset changed
};

// Parses "NAME" or "NAME=N" into faults; false for an unknown name or a missing number.
bool AddFault(const std::string& text, Faults& faults);

struct Piece {
    std::vector<std::uint8_t> bytes;
    int pauseMs = 0;    // wait this long before sending
    bool echo = false;  // the cable's echo: back at once, not paced by the radio
};

inline constexpr int kModelReplySize = 50;
inline constexpr int kSplitResultPauseMs = 200;

class RadioSide {
  public:
    RadioSide(const std::uint8_t* image, Faults faults);

    // The PC sent these bytes; returns what comes back, in order.
    std::vector<Piece> receive(const std::uint8_t* bytes, int count);
    // Nothing has come for a while: a write left half way is given up.
    void silence();
    bool receivingWrite() const { return writing_; }

    const std::array<std::uint8_t, frames::kImageSize>& image() const { return image_; }
    int readsServed = 0;
    int writesTaken = 0;
    int writesRefused = 0;
    std::function<void(const std::string&)> log;
    std::function<void()> onImageTaken;  // a write has replaced the image

  private:
    void frameDone(std::vector<Piece>& out);
    void command(std::vector<Piece>& out);
    void finishWrite(std::vector<Piece>& out);
    bool writtenStreamIsSound(std::uint8_t* image) const;
    std::vector<std::uint8_t> readStream() const;
    void note(const std::string& text) const;

    std::array<std::uint8_t, frames::kImageSize> image_{};
    Faults faults_;
    std::vector<std::uint8_t> frame_;
    bool writing_ = false;
    std::vector<std::uint8_t> written_;
};

}  // namespace sim
