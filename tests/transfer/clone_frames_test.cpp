/*
 * Checks the clone stream in both directions: images are built into a stream of 62 data frames and
 * an end frame, and streams, whole or damaged, are parsed back. A data frame takes 78 bytes: 5 of
 * preamble and command, 6 characters of address and length, 64 of data, 2 of checksum and a
 * closing byte. The rejection tests that call ParseStream fill the target image with 0x77
 * beforehand, so that a parser which writes before it has accepted the whole stream is caught.
 */
#include "transfer/clone_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "model/image_map.h"
#include "support/radio_fixture.h"
#include "transfer/clone_session.h"

namespace {

using namespace frames;

std::vector<std::uint8_t> StreamOf(const std::vector<std::uint8_t>& image) {
    std::vector<std::uint8_t> stream(kStreamSize);
    BuildStream(image.data(), stream.data());
    return stream;
}

std::string Text(const std::vector<std::uint8_t>& bytes, int from, int count) {
    return std::string(bytes.begin() + from, bytes.begin() + from + count);
}

// The fixed seed gives the same bytes in every run, so a failure can be repeated.
std::vector<std::uint8_t> RandomImage(unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> image(kImageSize);
    for (auto& b : image) b = static_cast<std::uint8_t>(random());
    return image;
}

TEST(CloneFrames, AZeroImageGivesTheKnownFrames) {
    const auto stream = StreamOf(std::vector<std::uint8_t>(kImageSize, 0));
    const std::vector<std::uint8_t> head(stream.begin(), stream.begin() + 5);
    EXPECT_EQ(head, (std::vector<std::uint8_t>{0xFE, 0xFE, 0xEE, 0xEF, 0xE4}));
    EXPECT_EQ(Text(stream, 5, 6), "000020");
    EXPECT_EQ(Text(stream, 11, 64), std::string(64, '0'));
    // Address and data are zero, so only the length 0x20 counts: 0x100 - 0x20 = 0xE0.
    EXPECT_EQ(Text(stream, 75, 2), "E0");
    EXPECT_EQ(stream[77], 0xFD);
    // The last of the 62 frames carries image address 61 * 32 = 0x7A0. Its bytes add up to 0x07 +
    // 0xA0 + 0x20 = 0xC7, which leaves 0x39 for the checksum.
    const int last = 61 * kDataFrameSize;
    EXPECT_EQ(Text(stream, last + 5, 6), "07A020");
    EXPECT_EQ(Text(stream, last + 75, 2), "39");
    EXPECT_TRUE(std::equal(kEndFrame.begin(), kEndFrame.end(), stream.begin() + 4836));
    EXPECT_EQ(stream.size(), 4851u);
}

TEST(CloneFrames, BytesTravelAsUpperCaseHexHighNibbleFirst) {
    std::vector<std::uint8_t> image(kImageSize, 0);
    image[0] = 0xAB;
    image[1] = 0x0F;
    const auto stream = StreamOf(image);
    EXPECT_EQ(Text(stream, 11, 4), "AB0F");
}

TEST(CloneFrames, TheChecksumMakesTheFrameSumToZero) {
    const auto image = RandomImage(7);
    for (int address : {0, 0x20, 0x7A0}) {
        // The address enters the sum as two separate bytes: 0x7A0 adds 0x07 and 0xA0.
        unsigned sum =
            (address >> 8) + (address & 0xFF) + 0x20 + FrameChecksum(address, &image[address]);
        for (int i = 0; i < 32; ++i) sum += image[address + i];
        EXPECT_EQ(sum % 256, 0u) << address;
    }
}

TEST(CloneFrames, ARandomImageSurvivesTheRoundTrip) {
    const auto image = RandomImage(42);
    const auto stream = StreamOf(image);
    std::vector<std::uint8_t> decoded(kImageSize, 0x55);
    ASSERT_TRUE(HasEndFrame(stream.data()));
    ASSERT_TRUE(ParseStream(stream.data(), decoded.data()));
    EXPECT_EQ(decoded, image);
}

// Each damage makes the stream fail and leaves the image as it was.
TEST(CloneFrames, DamagedStreamsAreRejected) {
    const auto image = RandomImage(3);
    const struct {
        const char* what;
        int offset;
        std::uint8_t value;
    } damages[] = {
        {"a data character", 20, 'G'},
        {"a character of the last frame", 61 * 78 + 40, 0x00},
        {"an address character", 78 + 7, 'F'},
        {"a checksum character", 75, 'X'},
        {"the end text", 4845, 'x'},
        {"the end command", 4840, 0xE1},
        {"a frame command, dropping the frame's data", 78 * 5 + 4, 0x00},
    };
    for (const auto& d : damages) {
        auto stream = StreamOf(image);
        // Should the stream already hold the value, one bit is flipped instead, so that each row
        // really changes its byte.
        if (stream[d.offset] == d.value)
            stream[d.offset] ^= 1;
        else
            stream[d.offset] = d.value;
        std::vector<std::uint8_t> kept(kImageSize, 0x77);
        EXPECT_FALSE(ParseStream(stream.data(), kept.data())) << d.what;
        EXPECT_EQ(kept, std::vector<std::uint8_t>(kImageSize, 0x77)) << d.what;
    }
}

TEST(CloneFrames, DataBeyondTheImageIsRejected) {
    // Frames without their preamble: more of them fit before the end frame than the image
    // has room for.
    std::vector<std::uint8_t> image(kImageSize, 0);
    std::vector<std::uint8_t> stream(kStreamSize, 0);
    std::vector<std::uint8_t> frame(kDataFrameSize);
    // Without its 4 preamble bytes a frame takes 74, so 63 of them end at 4662, still before the
    // end frame at 4836. They carry 63 * 32 = 2016 bytes, while the image holds 62 * 32 = 1984.
    int at = 0;
    for (int k = 0; k < 63 && at + 74 <= kEndFrameOffset; ++k) {
        BuildDataFrame(image.data(), 0, frame.data());
        std::copy(frame.begin() + 4, frame.end(), stream.begin() + at);
        at += 74;
    }
    // If the frame sizes changed so that fewer frames fitted, the stream would no longer overfill
    // the image and the test would prove nothing.
    ASSERT_GE(at / 74, 63);
    std::copy(kEndFrame.begin(), kEndFrame.end(), stream.begin() + kEndFrameOffset);
    std::vector<std::uint8_t> kept(kImageSize, 0x77);
    EXPECT_FALSE(ParseStream(stream.data(), kept.data()));
    EXPECT_EQ(kept[0], 0x77);
}

TEST(CloneFrames, GarbageNeverPassesNorCrashes) {
    std::mt19937 random(11);
    std::vector<std::uint8_t> image(kImageSize, 0x77);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::uint8_t> stream(kStreamSize);
        for (auto& b : stream) b = static_cast<std::uint8_t>(random());
        // Every second round ends in a genuine end frame, so the random data itself has to be
        // refused and not just the missing end.
        if (round % 2) std::copy(kEndFrame.begin(), kEndFrame.end(), stream.begin() + 4836);
        EXPECT_FALSE(ParseStream(stream.data(), image.data()));
    }
    EXPECT_EQ(image, std::vector<std::uint8_t>(kImageSize, 0x77));
}

TEST(CloneFrames, TheEndTestLooksAtTheLastFrameAsText) {
    auto stream = StreamOf(std::vector<std::uint8_t>(kImageSize, 0));
    EXPECT_TRUE(HasEndFrame(stream.data()));
    stream[4840] = 0xE4;
    EXPECT_FALSE(HasEndFrame(stream.data()));
    stream[4840] = 0xE5;
    // A zero byte ends a C string, so a comparison as text sees nothing of the frame after it.
    stream[4837] = 0x00;
    EXPECT_FALSE(HasEndFrame(stream.data()));
    stream[4837] = 0x12;  // the preamble is not otherwise examined
    EXPECT_TRUE(HasEndFrame(stream.data()));
}

class CloneDataTest : public RadioTest {};

TEST_F(CloneDataTest, TheRadioDecodesItsStreamIntoTheTransferImage) {
    const auto image = RandomImage(5);
    std::copy(image.begin(), image.end(), ImageOf(data.TransferBuffer));
    CloneSession session(*radio, clonePort, ImageOf(data.TransferBuffer));
    radio->BuildCloneFrames(session);
    // The image is cleared after the frames are built, so only decoding can bring it back.
    std::fill_n(ImageOf(data.TransferBuffer), kImageSize, 0);
    EXPECT_EQ(radio->ParseCloneData(session), 1);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), ImageOf(data.TransferBuffer)));
    // Offset 100 is a data character of the second frame, which spans 78 to 155.
    session.frameStream[100] ^= 1;
    EXPECT_EQ(radio->ParseCloneData(session), 0);
}

}  // namespace
