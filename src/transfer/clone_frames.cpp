/*
 * Converts between the 1984-byte clone image and the character stream on the cable, and holds the
 * fixed command frames. BuildStream lays the output of BuildDataFrame end to end and appends
 * kEndFrame; ParseStream walks a received stream one character at a time and hands over the image
 * only on success. Both directions rest on the same checksum rule, and no state is kept between
 * calls. The CRadio members at the end apply this to a session's frameStream and transferImage.
 */
#include "transfer/clone_frames.h"

#include <algorithm>
#include <cstring>

#include "model/image_map.h"
#include "radio/radio.h"
#include "transfer/clone_session.h"

namespace frames {

// The data frames carry the clone image of a data block, whole.
static_assert(kImageSize == kDataFrames * kFrameDataBytes && kImageSize == layout::kImageSize);

const std::array<std::uint8_t, 6> kPingFrame{0xFE, 0xFE, 0xEE, 0xEF, CmdPing, 0xFD};
const std::array<std::uint8_t, 10> kModelQueryFrame{0xFE, 0xFE, 0xEE, 0xEF, CmdModelQuery,
                                                    0x18, 0x93, 0x00, 0x01, 0xFD};
const std::array<std::uint8_t, 10> kReadRequestFrame{0xFE, 0xFE, 0xEE, 0xEF, CmdReadRequest,
                                                     0x18, 0x93, 0x00, 0x01, 0xFD};
const std::array<std::uint8_t, 10> kWriteRequestFrame{0xFE, 0xFE, 0xEE, 0xEF, CmdWriteRequest,
                                                      0x18, 0x93, 0x00, 0x01, 0xFD};
// The text must equal kEndText, which ParseStream and HasEndFrame compare against. Five header
// bytes, nine of text and the terminator make 15.
const std::array<std::uint8_t, kEndFrameSize> kEndFrame{
    0xFE, 0xFE, 0xEE, 0xEF, CmdEnd, 'K', 'a', 'v', 'o', ' ', 'I', 'n', 'c', '.', 0xFD};

namespace {

constexpr int kChecksumByte = 3 + kFrameDataBytes;  // after address (2) and length (1)

std::uint8_t HexDigit(int value) {
    return static_cast<std::uint8_t>(value < 10 ? value + 0x30 : value + 0x37);
}

// Characters are not validated: the checksum catches what a damaged one does.
int DigitValue(std::uint8_t c) {
    return c >= 'A' ? c - 0x37 : c - 0x30;
}

std::uint8_t* PutHex(std::uint8_t* out, std::uint8_t byte) {
    *out++ = HexDigit(byte >> 4);
    *out++ = HexDigit(byte & 0x0F);
    return out;
}

}  // namespace

// For address 0x0020 and 32 zero bytes the sum is 0x00 + 0x20 + 0x20 = 0x40, so the result is
// 0xC0. When the low byte of the sum is 0, 0x100 narrows to 0.
std::uint8_t FrameChecksum(int address, const std::uint8_t* data) {
    unsigned sum = (address >> 8) + (address & 0xFF) + kFrameDataBytes;
    for (int i = 0; i < kFrameDataBytes; ++i) sum += data[i];
    return static_cast<std::uint8_t>(0x100 - (sum & 0xFF));
}

// The address is both sent and used as the offset into image, so 32 bytes must be readable from
// there. Five header bytes, 72 hexadecimal characters and the terminator make 78.
void BuildDataFrame(const std::uint8_t* image, int address, std::uint8_t* frame) {
    std::uint8_t* out = frame;
    for (std::uint8_t b : {kPreamble, kPreamble, std::uint8_t{0xEE}, std::uint8_t{0xEF}})
        *out++ = b;
    *out++ = CmdData;
    out = PutHex(out, static_cast<std::uint8_t>(address >> 8));
    out = PutHex(out, static_cast<std::uint8_t>(address & 0xFF));
    out = PutHex(out, kFrameDataBytes);
    for (int i = 0; i < kFrameDataBytes; ++i) out = PutHex(out, image[address + i]);
    out = PutHex(out, FrameChecksum(address, image + address));
    *out = kTerminator;
}

void BuildStream(const std::uint8_t* image, std::uint8_t* stream) {
    for (int k = 0; k < kDataFrames; ++k)
        BuildDataFrame(image, k * kFrameDataBytes, stream + k * kDataFrameSize);
    std::ranges::copy(kEndFrame, stream + kEndFrameOffset);
}

bool ParseStream(const std::uint8_t* stream, std::uint8_t* image) {
    // Decoded bytes wait here until the end text and the count are right, so a failure midway
    // cannot leave image half written.
    std::uint8_t scratch[kImageSize];
    int filled = 0;
    bool inFrame = false;
    bool atEnd = false;
    int endLength = 0;
    int character = 0;
    int accumulator = 0;
    unsigned sum = 0;
    for (int p = 0; p < kStreamSize; ++p) {
        const std::uint8_t c = stream[p];
        if (atEnd) {
            if (c != static_cast<std::uint8_t>(kEndText[endLength])) return false;
            if (++endLength < kEndTextLength) continue;
            // A stream short of data would shift every later byte of the image.
            if (filled != kImageSize) return false;
            std::memcpy(image, scratch, kImageSize);
            return true;
        }
        if (c == CmdEnd) atEnd = true;
        // The order of these tests matters: the terminator leaves the frame before it could be
        // decoded as a digit, and CmdData enters it only after the decoding step, so character 0
        // is the first address digit.
        if (c == kTerminator) inFrame = false;
        if (inFrame) {
            accumulator = accumulator * 16 + DigitValue(c);
            // The second character of a pair completes a byte: 'A' then '7' gives 10 * 16 + 7 =
            // 0xA7. Bytes 0 to 2 are address and length, 3 to 34 data, 35 the checksum; the
            // address is summed but does not place the data.
            if (character % 2 == 1) {
                const int byteIndex = character / 2;
                const auto value = static_cast<std::uint8_t>(accumulator);
                accumulator = 0;
                if (byteIndex < kChecksumByte) {
                    sum += value;
                    if (byteIndex >= 3) {
                        // Damaged framing can carry more data than the image holds.
                        if (filled == kImageSize) return false;
                        scratch[filled++] = value;
                    }
                } else if (byteIndex == kChecksumByte &&
                           value != static_cast<std::uint8_t>(0x100 - (sum & 0xFF))) {
                    return false;
                }
            }
            ++character;
        }
        if (c == CmdData) {
            inFrame = true;
            character = 0;
            accumulator = 0;
            sum = 0;
        }
    }
    return false;
}

bool HasEndFrame(const std::uint8_t* stream) {
    const std::uint8_t* end = stream + kEndFrameOffset;
    // The frame is compared as text, so a 0x00 byte anywhere in it fails the test.
    if (std::find(end, end + kEndFrameSize, 0) != end + kEndFrameSize) return false;
    // The preamble, address and terminator bytes are not compared; they only have to be non-zero.
    return end[4] == CmdEnd && std::memcmp(end + 5, kEndText, kEndTextLength) == 0;
}

}  // namespace frames

int CRadio::ParseCloneData(CloneSession& session) {
    return frames::ParseStream(session.frameStream.data(), session.transferImage) ? 1 : 0;
}

void CRadio::BuildCloneFrames(CloneSession& session) {
    frames::BuildStream(session.transferImage, session.frameStream.data());
}
