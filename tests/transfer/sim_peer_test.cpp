// kvradio-sim as the PC sees it: a program on the other end of a pseudo-terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "model/radio_file_header.h"
#include "model/image_map.h"
#include "support/file_bytes.h"
#include "support/sim_process.h"
#include "transfer/clone_frames.h"

namespace {

using namespace frames;
// Runs the simulator as a child process and holds the PC's end of its line. A simulator that
// refuses to start leaves no device and fd_ at -1; only its exit status is then of use.
class Sim {
  public:
    explicit Sim(std::vector<std::string> args) : process_(std::move(args)) {
        if (device().empty()) return;  // it refused to start
        // O_NOCTTY keeps the line from becoming the test's controlling terminal. O_NONBLOCK lets
        // read return at once, which the time limit in take depends on.
        fd_ = ::open(device().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        EXPECT_GE(fd_, 0) << device();
        // Raw mode, since the terminal would otherwise echo, translate line ends and hold input
        // back until a newline. The frames are binary, and an echo must come from the simulator
        // alone.
        termios raw{};
        ::tcgetattr(fd_, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(fd_, TCSANOW, &raw);
    }
    ~Sim() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A short write is a failure, not retried. The assertion leaves only this function, so the
    // test itself goes on.
    void send(const Bytes& bytes) {
        ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    template <std::size_t N>
    void send(const std::array<std::uint8_t, N>& frame) {
        send(Bytes(frame.begin(), frame.end()));
    }
    // Up to count bytes, waiting at most the time given for each next byte.
    Bytes take(std::size_t count, int patienceMs = 1000) {
        Bytes got;
        auto last = std::chrono::steady_clock::now();
        while (got.size() < count &&
               std::chrono::steady_clock::now() - last < std::chrono::milliseconds(patienceMs)) {
            std::uint8_t b[512];
            // Never reads past count, so bytes that belong to the next answer stay in the line for
            // the next call.
            const ssize_t n = ::read(fd_, b, std::min(sizeof b, count - got.size()));
            if (n > 0) {
                got.insert(got.end(), b, b + n);
                last = std::chrono::steady_clock::now();
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        // May be shorter than asked, or empty, when the line falls silent; callers check the size.
        return got;
    }
    int exitStatus(int seconds = 5) { return process_.exitStatus(seconds); }
    void signal(int number) { process_.signal(number); }
    const std::string& device() const { return process_.device(); }

  private:
    SimProcess process_;
    int fd_ = -1;
};

Bytes StreamOf(const Bytes& image) {
    Bytes stream(kStreamSize);
    BuildStream(image.data(), stream.data());
    return stream;
}

std::string RadioFileWith(const Bytes& image) {
    // The process id keeps test processes running side by side apart, the counter the files within
    // one process.
    static int n = 0;
    const std::string path = ::testing::TempDir() + "sim_image_" + std::to_string(::getpid()) +
                             "_" + std::to_string(n++) + ".kvf";
    std::vector<std::uint8_t> block(layout::kBlockSize, 0);
    WriteNewHeader(block.data());
    std::copy(image.begin(), image.end(), ImageOf(block.data()));
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a simulator opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(block.data()),
               static_cast<std::streamsize>(block.size()));
    return path;
}

TEST(SimPeer, AReadGetsTheImageOfItsFile) {
    Bytes image(kImageSize);
    // Cut to a byte, so neighbours differ and a shifted image would show: i = 37 gives 259, stored
    // as 3.
    for (int i = 0; i < kImageSize; ++i) image[i] = static_cast<std::uint8_t>(i * 7);
    Sim sim({"--fast", "--once", "--image", RadioFileWith(image)});
    sim.send(kReadRequestFrame);
    // The line returns what was sent before any answer, so the echo has to be taken first.
    EXPECT_EQ(sim.take(10), Bytes(kReadRequestFrame.begin(), kReadRequestFrame.end()));
    const Bytes stream = sim.take(kStreamSize);
    ASSERT_EQ(stream.size(), 4851u);
    Bytes decoded(kImageSize);
    ASSERT_TRUE(HasEndFrame(stream.data()));
    ASSERT_TRUE(ParseStream(stream.data(), decoded.data()));
    EXPECT_EQ(decoded, image);
    EXPECT_EQ(sim.exitStatus(), 0);
}

TEST(SimPeer, AWriteIsConfirmedAndSaved) {
    const std::string file = RadioFileWith(Bytes(kImageSize, 0));
    Sim sim({"--fast", "--once", "--save", "--image", file});
    const Bytes image(kImageSize, 0x5A);
    sim.send(kWriteRequestFrame);
    sim.send(StreamOf(image));
    EXPECT_EQ(sim.take(10 + kStreamSize).size(), 10u + kStreamSize);  // the echo
    const Bytes result = sim.take(7);
    ASSERT_EQ(result.size(), 7u);
    EXPECT_EQ(result[4], 0xE6);
    EXPECT_EQ(result[5], 0x00);
    // Waiting for the exit also makes sure the save is finished before the file is read.
    EXPECT_EQ(sim.exitStatus(), 0);
    EXPECT_EQ(ImageIn(ReadFileBytes(file)), image);
}

TEST(SimPeer, FaultsShowOnTheLine) {
    {
        Sim sim({"--fast", "--fault", "no-echo"});
        sim.send(kPingFrame);
        EXPECT_TRUE(sim.take(6, 300).empty());
    }
    {
        Sim sim({"--fast", "--fault", "no-reply"});
        sim.send(kModelQueryFrame);
        EXPECT_EQ(sim.take(60, 300).size(), 10u);  // the echo only
    }
    {
        Sim sim({"--fast", "--fault", "stop-after=100"});
        sim.send(kReadRequestFrame);
        // 10 bytes of echo and the 100 of the stream that precede the stop.
        EXPECT_EQ(sim.take(kStreamSize, 300).size(), 110u);
    }
    {
        Sim sim({"--fast", "--fault=reject", "--fault=split-result"});
        sim.send(kWriteRequestFrame);
        sim.send(StreamOf(Bytes(kImageSize, 1)));
        // Ends at the fifth of the result's seven bytes, where the split falls. The two left are
        // the code, 0x01 here against 0x00 for an accepted write, and the closing byte.
        EXPECT_EQ(sim.take(10 + kStreamSize + 5).back(), 0xE6);
        const auto before = std::chrono::steady_clock::now();
        EXPECT_EQ(sim.take(2), (Bytes{0x01, 0xFD}));
        EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(150));
    }
}

TEST(SimPeer, EndsCleanlyOnATerminationSignalAndRemovesItsLink) {
    const std::string link = ::testing::TempDir() + "kvsim_link_" + std::to_string(::getpid());
    Sim sim({"--link", link});
    struct stat st {};
    // lstat looks at the link itself, so at the end a link left dangling would still be found.
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    sim.send(kModelQueryFrame);
    // Without --fast the bytes come at line speed: 10 of echo and 50 of reply.
    EXPECT_EQ(sim.take(60, 500).size(), 60u);  // paced, but there
    sim.signal(SIGTERM);
    EXPECT_EQ(sim.exitStatus(), 0);
    EXPECT_NE(::lstat(link.c_str(), &st), 0);
}

// An unknown fault name ends the program with status 2 before it offers a device.
TEST(SimPeer, BadUsageIsRefused) {
    Sim sim({"--fault", "melt"});
    EXPECT_EQ(sim.exitStatus(), 2);
}

}  // namespace
