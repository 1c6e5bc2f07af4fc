#include "wire.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <deque>

#include "line_pace.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::nanoseconds;

// 9600 bit/s with a start bit, 8 data bits and 2 stop bits: 11 bits a byte.
constexpr nanoseconds kBytePeriod{11'000'000'000LL / 9600};
// A write that stops arriving for this long is given up.
constexpr auto kWriteSilence = std::chrono::seconds(2);
// How long a transfer's last bytes may wait for the PC to take them before --once ends.
constexpr auto kDrainLimit = std::chrono::seconds(5);
// The longest sleep while nothing is due: the stop signal and the write silence are seen in it.
constexpr auto kIdleWake = std::chrono::milliseconds(50);

// A piece of the radio's answer: it starts after the piece before it has gone out, and after
// its pause from the moment the line carried what it answers.
struct Outgoing {
    std::deque<std::uint8_t> bytes;
    Clock::time_point answers;
    std::chrono::milliseconds pause{0};
    bool begun = false;
};

class Line {
  public:
    Line(PseudoTerminal& terminal, sim::RadioSide& radio, nanoseconds period)
        : terminal_(terminal), radio_(radio), in_{period}, out_{period} {}

    bool idle() const { return queue_.empty() && echo_.empty(); }

    void step() {
        const auto now = Clock::now();
        take(now);
        if (radio_.receivingWrite() && now - lastInput_ > kWriteSilence) radio_.silence();
        sendEcho();
        sendPieces(now);
        sleep();
    }

  private:
    // Takes what the PC sent, at the speed of the line, and echoes it at once. A run of input
    // starts when its first byte is seen and lasts while more is waiting.
    void take(Clock::time_point now) {
        if (!inputRun_) {
            if (terminal_.waitingToRead() == 0) return;
            in_.begin(now);
            inputRun_ = true;
        }
        const int n = in_.allowed(now, sizeof buffer_);
        if (n <= 0) return;
        const ssize_t got = ::read(terminal_.fd(), buffer_, n);
        if (got > 0) {
            in_.passed(static_cast<int>(got));
            lastInput_ = now;
            for (auto& piece : radio_.receive(buffer_, static_cast<int>(got))) queue(piece);
        }
        if (got <= 0 || terminal_.waitingToRead() == 0) inputRun_ = false;
    }

    void queue(const sim::Piece& piece) {
        if (piece.echo) {
            echo_.insert(echo_.end(), piece.bytes.begin(), piece.bytes.end());
            return;
        }
        queue_.push_back({{piece.bytes.begin(), piece.bytes.end()},
                          in_.free,
                          std::chrono::milliseconds(piece.pauseMs)});
    }

    void sendEcho() {
        while (!echo_.empty()) {
            if (::write(terminal_.fd(), &echo_.front(), 1) <= 0) break;
            echo_.pop_front();
        }
    }

    // Sends the radio's bytes, one piece after the other, each on its schedule.
    void sendPieces(Clock::time_point now) {
        while (!queue_.empty()) {
            auto& piece = queue_.front();
            if (!piece.begun) {
                // A pause counts from when the piece before it was really written.
                const auto after =
                    piece.pause.count() > 0 ? std::max(out_.free, lastWritten_) : out_.free;
                out_.begin(std::max(piece.answers, after) + piece.pause);
                piece.begun = true;
            }
            const int n = out_.allowed(
                now, static_cast<int>(std::min<std::size_t>(piece.bytes.size(), sizeof buffer_)));
            if (n <= 0) break;
            std::copy_n(piece.bytes.begin(), n, buffer_);
            const ssize_t sent = ::write(terminal_.fd(), buffer_, n);
            if (sent <= 0) break;
            out_.passed(static_cast<int>(sent));
            piece.bytes.erase(piece.bytes.begin(), piece.bytes.begin() + sent);
            if (!piece.bytes.empty()) break;
            lastWritten_ = now;
            queue_.pop_front();
        }
    }

    // Sleeps until the next byte is due either way, or the PC sends.
    void sleep() {
        auto wake = Clock::now() + kIdleWake;
        if (!queue_.empty()) wake = std::min(wake, out_.next());
        if (!echo_.empty()) wake = std::min(wake, Clock::now() + std::chrono::milliseconds(1));
        if (inputRun_) wake = std::min(wake, in_.next());
        pollfd p{terminal_.fd(), static_cast<short>(inputRun_ ? 0 : POLLIN), 0};
        const auto wait = std::max(nanoseconds{0}, wake - Clock::now());
        timespec ts{static_cast<time_t>(wait.count() / 1'000'000'000),
                    static_cast<long>(wait.count() % 1'000'000'000)};
        ::ppoll(&p, 1, &ts, nullptr);
    }

    PseudoTerminal& terminal_;
    sim::RadioSide& radio_;
    LinePace in_, out_;
    bool inputRun_ = false;
    std::deque<Outgoing> queue_;
    std::deque<std::uint8_t> echo_;
    Clock::time_point lastInput_ = Clock::now();
    Clock::time_point lastWritten_{};
    std::uint8_t buffer_[256];
};

}  // namespace

void Serve(PseudoTerminal& terminal, sim::RadioSide& radio, const WireOptions& options,
           const volatile std::sig_atomic_t& stop) {
    Line line(terminal, radio, options.fast ? nanoseconds{0} : kBytePeriod);
    while (!stop) {
        const bool served = radio.readsServed + radio.writesTaken + radio.writesRefused > 0;
        if (options.once && served && line.idle()) {
            const auto since = Clock::now();
            while (!stop && terminal.unreadByPeer() > 0 && Clock::now() - since < kDrainLimit)
                ::usleep(10'000);
            return;
        }
        line.step();
    }
}
