/*
 * A clock that installs itself while it lives and whose pauses advance time without waiting.
 */
#include "platform/headless/manual_clock.h"

namespace platform {

ManualClock::ManualClock() {
    setClock(this);
}

ManualClock::~ManualClock() {
    setClock(nullptr);
}

void ManualClock::pause() {
    ++pauses;
    now_ += pauseStepMs;
    if (onPause) onPause();
}

}  // namespace platform
