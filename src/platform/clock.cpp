/*
 * Supplies the current clock, which setClock can replace, and an event pump that the system clock
 * runs before each wait, so events are handled while the program waits.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace platform {
namespace {

// Built on first use, so it is ready even for a call made during static initialisation.
std::function<void()>& Pump() {
    static std::function<void()> pump;
    return pump;
}

class SystemClock : public Clock {
  public:
    std::int64_t calendarSeconds() override {
        return static_cast<std::int64_t>(std::time(nullptr));
    }
    std::int64_t milliseconds() override {
        using namespace std::chrono;
        // The steady clock does not jump when the calendar time is set; only differences between
        // readings mean anything.
        return duration_cast<std::chrono::milliseconds>(steady_clock::now().time_since_epoch())
            .count();
    }
    // Short against the 1.1 ms a byte takes on the cloning line, so a wait adds little to it.
    void pause() override {
        runEventPump();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    void sleep(int milliseconds) override {
        runEventPump();
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

SystemClock systemClock;
Clock* current = &systemClock;

}  // namespace

Clock& clock() {
    return *current;
}

void setClock(Clock* c) {
    // Null brings back the system clock. Only the pointer is kept, so the given clock must outlive
    // its use.
    current = c ? c : &systemClock;
}

void setEventPump(std::function<void()> pump) {
    Pump() = std::move(pump);
}

void runEventPump() {
    if (Pump()) Pump()();
}

}  // namespace platform
