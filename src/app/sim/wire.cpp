#include "wire.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <deque>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::nanoseconds;

// 9600 bit/s with a start bit, 8 data bits and 2 stop bits: 11 bits a byte.
constexpr nanoseconds kBytePeriod{11'000'000'000LL / 9600};
// A write that stops arriving for this long is given up.
constexpr auto kWriteSilence = std::chrono::seconds(2);
// How long a transfer's last bytes may wait for the PC to take them before --once ends.
constexpr auto kDrainLimit = std::chrono::seconds(5);

// One direction of the line: bytes may pass no faster than the wire carries them.
struct Pace {
    nanoseconds period;
    Clock::time_point free = Clock::now();

    // How many bytes may pass now (at most limit).
    int allowed(Clock::time_point now, int limit) {
        if (period.count() == 0) return limit;
        free = std::max(free, now - period);
        return static_cast<int>(std::min<long long>(limit, (now - free) / period));
    }
    void passed(int count) { free += period * count; }
    Clock::time_point next() const { return free + period; }
};

struct Outgoing {
    std::deque<std::uint8_t> bytes;
    std::chrono::milliseconds pause{0};  // after the piece before it has gone out
    bool scheduled = false;
    Clock::time_point notBefore{};
};

}  // namespace

void Serve(PseudoTerminal& terminal, sim::RadioSide& radio, const WireOptions& options,
           const volatile std::sig_atomic_t& stop) {
    const nanoseconds period = options.fast ? nanoseconds{0} : kBytePeriod;
    Pace in{period}, out{period};
    std::deque<Outgoing> queue;
    std::deque<std::uint8_t> echo;
    auto lastInput = Clock::now();
    const int fd = terminal.fd();
    std::uint8_t buffer[256];

    while (!stop) {
        const auto now = Clock::now();
        const bool done =
            options.once && radio.readsServed + radio.writesTaken + radio.writesRefused > 0;
        if (done && queue.empty() && echo.empty()) {
            const auto since = Clock::now();
            while (!stop && terminal.unreadByPeer() > 0 && Clock::now() - since < kDrainLimit)
                ::usleep(10'000);
            return;
        }

        // Take what the PC sent, at the speed of the line, and echo it at once.
        if (const int n = in.allowed(now, sizeof buffer); n > 0) {
            const ssize_t got = ::read(fd, buffer, n);
            if (got > 0) {
                in.passed(static_cast<int>(got));
                lastInput = now;
                for (auto& piece : radio.receive(buffer, static_cast<int>(got))) {
                    if (piece.echo) {
                        echo.insert(echo.end(), piece.bytes.begin(), piece.bytes.end());
                    } else {
                        queue.push_back({{piece.bytes.begin(), piece.bytes.end()},
                                         std::chrono::milliseconds(piece.pauseMs)});
                    }
                }
            }
        }
        if (radio.receivingWrite() && now - lastInput > kWriteSilence) radio.silence();

        while (!echo.empty()) {
            const ssize_t sent = ::write(fd, &echo.front(), 1);
            if (sent <= 0) break;
            echo.pop_front();
        }

        // Send the radio's bytes, one piece after the other, each after its pause.
        while (!queue.empty()) {
            auto& piece = queue.front();
            if (!piece.scheduled) {
                piece.notBefore = std::max(now, out.free) + piece.pause;
                piece.scheduled = true;
            }
            if (piece.notBefore > now) break;
            int n = out.allowed(
                now, static_cast<int>(std::min<std::size_t>(piece.bytes.size(), sizeof buffer)));
            if (n <= 0) break;
            std::copy_n(piece.bytes.begin(), n, buffer);
            const ssize_t sent = ::write(fd, buffer, n);
            if (sent <= 0) break;
            out.passed(static_cast<int>(sent));
            piece.bytes.erase(piece.bytes.begin(), piece.bytes.begin() + sent);
            if (!piece.bytes.empty()) break;
            queue.pop_front();
        }

        // Sleep until there is something to do.
        auto wake = Clock::now() + std::chrono::milliseconds(50);
        if (!queue.empty()) {
            const auto& piece = queue.front();
            wake = std::min(wake, std::max(piece.scheduled ? piece.notBefore : wake, out.next()));
        }
        if (!echo.empty()) wake = std::min(wake, Clock::now() + std::chrono::milliseconds(1));
        const bool mayRead = in.allowed(Clock::now(), 1) > 0;
        if (!mayRead) wake = std::min(wake, in.next());
        pollfd p{fd, static_cast<short>(mayRead ? POLLIN : 0), 0};
        const auto wait = std::max(nanoseconds{0}, wake - Clock::now());
        timespec ts{static_cast<time_t>(wait.count() / 1'000'000'000),
                    static_cast<long>(wait.count() % 1'000'000'000)};
        ::ppoll(&p, 1, &ts, nullptr);
    }
}
