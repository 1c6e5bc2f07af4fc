// The manual clock the transfer tests run on, held to the system clock: a busy wait on either
// lets the platform handle what waits and ends, with time that never goes back.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/stand_ins/manual_clock.h"
#include "qt_env.h"

namespace {

enum class Kind { System, Manual };

class ClockContract : public ::testing::TestWithParam<Kind> {
  protected:
    ClockContract() {
        TestHost();
        if (GetParam() == Kind::Manual) manual = std::make_unique<platform::ManualClock>();
        platform::setEventPump([this] { ++pumps; });
    }
    // The Qt host's own pump goes back.
    ~ClockContract() override {
        platform::setEventPump([] { QCoreApplication::processEvents(); });
    }

    std::unique_ptr<platform::ManualClock> manual;
    int pumps = 0;
};

TEST_P(ClockContract, APauseLetsThePlatformHandleWhatWaits) {
    platform::clock().pause();
    EXPECT_GE(pumps, 1);
}

TEST_P(ClockContract, ABusyWaitEndsWithTimeNeverGoingBack) {
    platform::Clock& clock = platform::clock();
    const std::int64_t start = clock.milliseconds();
    std::int64_t last = start;
    std::int64_t lastSecond = clock.calendarSeconds();
    for (int i = 0; i < 1000000 && last - start < 30; ++i) {
        clock.pause();
        const std::int64_t now = clock.milliseconds();
        const std::int64_t second = clock.calendarSeconds();
        ASSERT_GE(now, last);
        ASSERT_GE(second, lastSecond);
        last = now;
        lastSecond = second;
    }
    EXPECT_GE(last - start, 30);
}

TEST_P(ClockContract, ASleepLetsThePlatformHandleWhatWaitsAndTakesItsTime) {
    platform::Clock& clock = platform::clock();
    const std::int64_t start = clock.milliseconds();
    clock.sleep(20);
    EXPECT_GE(pumps, 1);
    EXPECT_GE(clock.milliseconds() - start, 20);
}

INSTANTIATE_TEST_SUITE_P(BothClocks, ClockContract, ::testing::Values(Kind::System, Kind::Manual),
                         [](const auto& info) {
                             return std::string(info.param == Kind::System ? "System" : "Manual");
                         });

}  // namespace
