// The simulated line's schedule: late wake-ups catch up, nothing passes early.
#include "app/sim/line_pace.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::microseconds;

constexpr microseconds kPeriod{1000};

TEST(LinePace, ALateWakeUpLetsTheBytesDueMeanwhilePass) {
    LinePace pace{kPeriod};
    const auto start = LinePace::Clock::time_point{} + std::chrono::seconds(5);
    pace.begin(start);
    const struct {
        microseconds at;  // since the run's start
        int allowed;      // of 100 asked for
    } wakes[] = {
        {microseconds{500}, 0},    // the first byte is still on the line
        {microseconds{1000}, 1},   // now it has arrived
        {microseconds{1999}, 0},   // the next one has not
        {microseconds{7400}, 6},   // a late wake-up: the bytes due since, at once
        {microseconds{7600}, 0},   // but none ahead of the line
        {microseconds{12000}, 5},  // the schedule is the run's, not the wake-ups'
    };
    for (const auto& w : wakes) {
        const int n = pace.allowed(start + w.at, 100);
        EXPECT_EQ(n, w.allowed) << w.at.count();
        pace.passed(n);
    }
    EXPECT_EQ(pace.next(), start + microseconds{13000});
}

TEST(LinePace, AnIdleLineStartsItsNextRunAfreshAndAPauseHoldsEvenWhenFast) {
    LinePace pace{kPeriod};
    const auto start = LinePace::Clock::time_point{} + std::chrono::seconds(5);
    pace.begin(start);
    pace.passed(pace.allowed(start + microseconds{3000}, 100));
    // Idle for a second: the line has no bytes in store to send in a burst.
    const auto later = start + std::chrono::seconds(1);
    pace.begin(later);
    EXPECT_EQ(pace.allowed(later + microseconds{2500}, 100), 2);

    LinePace fast{microseconds{0}};
    fast.begin(later);
    EXPECT_EQ(fast.allowed(start, 100), 0);
    EXPECT_EQ(fast.allowed(later, 100), 100);
}

}  // namespace
