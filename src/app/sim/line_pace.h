#pragma once
// One direction of the simulated cloning line. The bytes of a run keep their schedule, one
// period after another from the run's start: a wake-up that comes late lets the bytes due
// meanwhile pass at once, so a run takes exactly its wire time, and no byte passes before the
// line has carried it.
#include <algorithm>
#include <chrono>

struct LinePace {
    using Clock = std::chrono::steady_clock;

    std::chrono::nanoseconds period;  // 0: as fast as the terminal takes it
    Clock::time_point free{};         // when the line has carried every byte passed so far

    // A run starts at start; a line busy until later keeps its own schedule.
    void begin(Clock::time_point start) { free = std::max(free, start); }
    // How many bytes the line has carried by now (at most limit).
    int allowed(Clock::time_point now, int limit) const {
        if (now < free) return 0;
        if (period.count() == 0) return limit;
        return static_cast<int>(std::min<long long>(limit, (now - free) / period));
    }
    void passed(int count) { free += period * count; }
    // When the next byte will have been carried.
    Clock::time_point next() const { return free + period; }
};
