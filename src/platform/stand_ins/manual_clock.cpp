#include "platform/stand_ins/manual_clock.h"

namespace platform {

ManualClock::ManualClock() {
    setClock(this);
}

ManualClock::~ManualClock() {
    setClock(nullptr);
}

// As the system clock's pause, it lets the platform handle what waits first.
void ManualClock::pause() {
    sleep(pauseStepMs);
}

void ManualClock::sleep(int milliseconds) {
    runEventPump();
    ++pauses;
    now_ += milliseconds;
    if (onPause) onPause();
}

}  // namespace platform
