/*
 * Feeds PC bytes to the simulated radio and checks the pieces that come back, without a dialog,
 * port or clock. A test goes through an Exchange, which sends a frame and sorts the echo from the
 * answer. A write takes two steps, the write request and then the stream, so the radio has to
 * remember between sends that a write is open. Uniform images make it plain whose data it holds:
 * 0x42 is the starting image, another value the one sent.
 */
#include "sim/radio_side.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace frames;
using Bytes = std::vector<std::uint8_t>;

Bytes ImageOfValue(std::uint8_t v) {
    return Bytes(kImageSize, v);
}

Bytes StreamOf(const Bytes& image) {
    Bytes stream(kStreamSize);
    BuildStream(image.data(), stream.data());
    return stream;
}

// What the radio sends back, echo apart, for bytes of the PC.
struct Exchange {
    // The image is a temporary that ends with this initializer, so the radio has to keep the bytes
    // and not the pointer.
    explicit Exchange(sim::Faults faults = {}, std::uint8_t fill = 0x42)
        : radio(ImageOfValue(fill).data(), faults) {}
    std::vector<sim::Piece> send(const Bytes& bytes) {
        return radio.receive(bytes.data(), int(bytes.size()));
    }
    template <std::size_t N>
    std::vector<sim::Piece> send(const std::array<std::uint8_t, N>& frame) {
        // Copying into Bytes picks the overload above, as a vector does not match the array
        // template.
        return send(Bytes(frame.begin(), frame.end()));
    }
    // Joins the pieces that are not echo, in order. Piece limits and pauses are lost here, so a
    // test of those has to look at the pieces themselves.
    static Bytes Answer(const std::vector<sim::Piece>& pieces) {
        Bytes all;
        for (const auto& p : pieces)
            if (!p.echo) all.insert(all.end(), p.bytes.begin(), p.bytes.end());
        return all;
    }
    sim::RadioSide radio;
};

TEST(RadioSide, EchoesEveryByteAndAnswersNoPing) {
    Exchange x;
    const auto pieces = x.send(kPingFrame);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(pieces[0].echo);
    EXPECT_EQ(pieces[0].bytes, Bytes(kPingFrame.begin(), kPingFrame.end()));
}

TEST(RadioSide, AnswersTheModelQueryWithFiftyBytes) {
    Exchange x;
    const Bytes reply = Exchange::Answer(x.send(kModelQueryFrame));
    ASSERT_EQ(reply.size(), 50u);
    EXPECT_EQ(reply[4], CmdModelQuery);
    EXPECT_EQ(reply.back(), kTerminator);
}

TEST(RadioSide, SendsItsImageOnARead) {
    Exchange x;
    const Bytes stream = Exchange::Answer(x.send(kReadRequestFrame));
    // HasEndFrame and ParseStream take a bare pointer without a length, so a short answer must
    // stop the test here.
    ASSERT_EQ(stream.size(), 4851u);
    ASSERT_TRUE(HasEndFrame(stream.data()));
    Bytes image(kImageSize);
    ASSERT_TRUE(ParseStream(stream.data(), image.data()));
    EXPECT_EQ(image, ImageOfValue(0x42));
    EXPECT_EQ(x.radio.readsServed, 1);
}

TEST(RadioSide, FramesOfAnotherModelOrGarbageGetNoAnswer) {
    Exchange x;
    EXPECT_TRUE(
        Exchange::Answer(x.send(Bytes{0xFE, 0xFE, 0xEE, 0xEF, 0xE2, 0x18, 0x10, 0x00, 0x01, 0xFD}))
            .empty());
    // A long run of 0xFE never completes a frame, yet the same radio must still serve the read
    // request at the end.
    EXPECT_TRUE(Exchange::Answer(x.send(Bytes(300, 0xFE))).empty());
    EXPECT_TRUE(Exchange::Answer(x.send(Bytes{0x00, 0x13, 0xFD, 0xE2})).empty());
    // and it still serves afterwards
    EXPECT_EQ(Exchange::Answer(x.send(kReadRequestFrame)).size(), 4851u);
}

TEST(RadioSide, TakesASoundWriteInPiecesOfAnySize) {
    Exchange x;
    int taken = 0;
    x.radio.onImageTaken = [&] { ++taken; };
    x.send(kWriteRequestFrame);
    const Bytes stream = StreamOf(ImageOfValue(0x17));
    Bytes answer;
    // 4851 bytes make 49 sends, the last of 51 bytes. The frames swapped in the next test are 78
    // bytes long, so cuts at every 100 fall inside frames.
    for (std::size_t at = 0; at < stream.size(); at += 100) {
        const Bytes part(stream.begin() + at, stream.begin() + std::min(stream.size(), at + 100));
        const Bytes a = Exchange::Answer(x.send(part));
        answer.insert(answer.end(), a.begin(), a.end());
    }
    // The answers of all 49 sends are joined, so one given too early or twice would show here. The
    // byte before the last is the result: 0x00 for taken, 0x01 for refused.
    EXPECT_EQ(answer, (Bytes{0xFE, 0xFE, 0xEF, 0xEE, 0xE6, 0x00, 0xFD}));
    EXPECT_EQ(Bytes(x.radio.image().begin(), x.radio.image().end()), ImageOfValue(0x17));
    EXPECT_EQ(taken, 1);
}

TEST(RadioSide, RefusesABadWriteAndKeepsItsImage) {
    const struct {
        const char* what;
        int offset;  // the byte damaged, or -1 to swap two frames
    } cases[] = {{"checksum", 30}, {"frame order", -1}, {"end frame", 4845}};
    for (const auto& c : cases) {
        Exchange x;
        x.send(kWriteRequestFrame);
        Bytes image = ImageOfValue(0x17);
        image[40] = 0x99;
        Bytes stream = StreamOf(image);
        // Flipping the lowest bit changes the byte whatever its value. The swap moves bytes 0 to
        // 77 behind bytes 78 to 155, so both frames stay whole and only their order is wrong.
        if (c.offset >= 0)
            stream[c.offset] ^= 1;
        else
            std::swap_ranges(stream.begin(), stream.begin() + 78, stream.begin() + 78);
        EXPECT_EQ(Exchange::Answer(x.send(stream)),
                  (Bytes{0xFE, 0xFE, 0xEF, 0xEE, 0xE6, 0x01, 0xFD}))
            << c.what;
        // The refused stream would have put 0x17 here.
        EXPECT_EQ(x.radio.image()[0], 0x42) << c.what;
        EXPECT_EQ(x.radio.writesRefused, 1) << c.what;
    }
}

TEST(RadioSide, AWriteLeftHalfWayIsGivenUpOnSilence) {
    Exchange x;
    x.send(kWriteRequestFrame);
    const Bytes stream = StreamOf(ImageOfValue(0x17));
    // 780 bytes are ten whole frames, so the write stops between frames, not inside one.
    x.send(Bytes(stream.begin(), stream.begin() + 780));
    x.radio.silence();
    EXPECT_FALSE(x.radio.receivingWrite());
    // A full reply shows that the query was taken as a command again and not as more of the
    // stream.
    EXPECT_EQ(Exchange::Answer(x.send(kModelQueryFrame)).size(), 50u);
}

TEST(RadioSide, FaultsShowAsNamed) {
    auto with = [](const std::string& names) {
        sim::Faults f;
        for (std::size_t at = 0; at < names.size();) {
            const auto comma = names.find(',', at);
            // After the last comma find gives npos, and substr cuts the oversized count to the
            // rest of the name. In "reject,split-result" the names start at 0 and 7.
            EXPECT_TRUE(sim::AddFault(names.substr(at, comma - at), f)) << names;
            at = comma == std::string::npos ? names.size() : comma + 1;
        }
        return f;
    };
    {
        Exchange x(with("no-echo"));
        EXPECT_TRUE(x.send(kReadRequestFrame).empty());
    }
    {
        Exchange x(with("no-reply"));
        EXPECT_TRUE(Exchange::Answer(x.send(kModelQueryFrame)).empty());
    }
    {
        // The cable echoes every frame, and the radio takes none of them.
        Exchange x(with("radio-off"));
        for (const Bytes& frame : {Bytes(kModelQueryFrame.begin(), kModelQueryFrame.end()),
                                   Bytes(kReadRequestFrame.begin(), kReadRequestFrame.end())}) {
            const auto pieces = x.send(frame);
            ASSERT_EQ(pieces.size(), 1u);
            EXPECT_TRUE(pieces[0].echo);
        }
        x.send(kWriteRequestFrame);
        // One piece is the echo alone: neither the request nor the stream got a result.
        EXPECT_EQ(x.send(StreamOf(ImageOfValue(1))).size(), 1u);
        EXPECT_EQ(x.radio.image()[0], 0x42);
    }
    {
        Exchange x(with("stop-after=1000"));
        EXPECT_EQ(Exchange::Answer(x.send(kReadRequestFrame)).size(), 1000u);
    }
    {
        Exchange x(with("corrupt=20"));
        const Bytes stream = Exchange::Answer(x.send(kReadRequestFrame));
        Bytes image(kImageSize);
        // The end frame is still sound, so only parsing can find this damage.
        EXPECT_TRUE(HasEndFrame(stream.data()));
        EXPECT_FALSE(ParseStream(stream.data(), image.data()));
    }
    {
        Exchange x(with("bad-end"));
        EXPECT_FALSE(HasEndFrame(Exchange::Answer(x.send(kReadRequestFrame)).data()));
    }
    {
        Exchange x(with("noise"));
        const Bytes all = Exchange::Answer(x.send(kReadRequestFrame));
        ASSERT_GT(all.size(), 4851u);
        EXPECT_NE(all[0], 0xFE);
    }
    {
        Exchange x(with("reject,split-result"));
        x.send(kWriteRequestFrame);
        const auto pieces = x.send(StreamOf(ImageOfValue(1)));
        ASSERT_EQ(pieces.size(), 3u);  // echo, then the result in two pieces
        // The result is cut just before its result byte, so a reader must keep the first five
        // bytes through the 200 ms pause.
        EXPECT_EQ(pieces[1].bytes.back(), 0xE6);
        EXPECT_EQ(pieces[2].bytes, (Bytes{0x01, 0xFD}));
        EXPECT_EQ(pieces[2].pauseMs, 200);
        EXPECT_EQ(x.radio.image()[0], 0x42);
    }
    // A fault is turned down when its number is missing or unreadable, when it takes no value but
    // gets one, or when its name is unknown.
    sim::Faults f;
    EXPECT_FALSE(sim::AddFault("stop-after", f));
    EXPECT_FALSE(sim::AddFault("corrupt=x", f));
    EXPECT_FALSE(sim::AddFault("reject=1", f));
    EXPECT_FALSE(sim::AddFault("melt", f));
}

}  // namespace
