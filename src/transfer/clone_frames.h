#pragma once
// The bytes on the cloning cable. Every frame is 0xFE 0xFE, two address bytes, a command byte,
// a payload and 0xFD; the PC sends the address 0xEE 0xEF. The clone image travels as a stream
// of 62 data frames, each carrying 32 image bytes as hexadecimal characters with a checksum,
// and an end frame.
#include <array>
#include <cstdint>

namespace frames {

inline constexpr int kImageSize = 1984;
inline constexpr int kFrameDataBytes = 32;
inline constexpr int kDataFrames = 62;
inline constexpr int kDataFrameSize = 78;
inline constexpr int kEndFrameSize = 15;
inline constexpr int kEndFrameOffset = kDataFrames * kDataFrameSize;  // 4836
inline constexpr int kStreamSize = kEndFrameOffset + kEndFrameSize;   // 4851

enum Command : std::uint8_t {
    CmdModelQuery = 0xE0,
    CmdReadRequest = 0xE2,
    CmdWriteRequest = 0xE3,
    CmdData = 0xE4,
    CmdEnd = 0xE5,
    CmdResult = 0xE6,
    CmdPing = 0xE7,
};
inline constexpr std::uint8_t kPreamble = 0xFE;
inline constexpr std::uint8_t kTerminator = 0xFD;
inline constexpr std::uint8_t kResultSuccess = 0x00;
inline constexpr std::uint8_t kResultFailure = 0x01;
inline constexpr const char* kEndText = "Kavo Inc.";
inline constexpr int kEndTextLength = 9;

// The packed form of the model code "18930001".
inline constexpr std::array<std::uint8_t, 4> kModelCode{0x18, 0x93, 0x00, 0x01};

extern const std::array<std::uint8_t, 6> kPingFrame;
extern const std::array<std::uint8_t, 10> kModelQueryFrame;
extern const std::array<std::uint8_t, 10> kReadRequestFrame;
extern const std::array<std::uint8_t, 10> kWriteRequestFrame;
extern const std::array<std::uint8_t, kEndFrameSize> kEndFrame;

// The checksum of a data frame: the sum of the address, length and data bytes and the
// checksum is 0 modulo 256.
std::uint8_t FrameChecksum(int address, const std::uint8_t* data);

// Writes the data frame for the 32 image bytes at address into frame (78 bytes).
void BuildDataFrame(const std::uint8_t* image, int address, std::uint8_t* frame);
// Writes the whole stream (kStreamSize bytes) that carries the image (kImageSize bytes).
void BuildStream(const std::uint8_t* image, std::uint8_t* stream);
// Decodes a received stream (kStreamSize bytes) into image. Data bytes are taken in the order
// they arrive. False, leaving image unchanged, on a checksum error, on a missing or wrong end
// text, and on more or fewer data bytes than the image holds.
bool ParseStream(const std::uint8_t* stream, std::uint8_t* image);
// The test a received stream must pass before it is decoded: its last frame is the end frame.
bool HasEndFrame(const std::uint8_t* stream);

}  // namespace frames
