#pragma once
// A clock that moves only when told to, for tests: every pause of a busy wait runs the event
// pump, moves the clock on by a step and runs a hook, where a test can play the other end of
// the line. It replaces the system
// clock while it lives.
#include <cstdint>
#include <functional>

#include "platform/clock.h"

namespace platform {

class ManualClock : public Clock {
  public:
    ManualClock();
    ~ManualClock() override;

    void advance(std::int64_t ms) { now_ += ms; }
    int pauseStepMs = 10;
    int pauses = 0;
    std::function<void()> onPause;

    std::int64_t calendarSeconds() override { return now_ / 1000; }
    std::int64_t milliseconds() override { return now_; }
    void pause() override;
    void sleep(int milliseconds) override;

  private:
    std::int64_t now_ = 0;
};

}  // namespace platform
