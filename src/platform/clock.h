#pragma once
// Time as the program's waits need it: the calendar clock in whole seconds for the deadlines of
// the clone start, a steady millisecond count, and the short pause of a busy wait. Tests put a
// clock of their own in place of the system's.
#include <cstdint>
#include <functional>

namespace platform {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::int64_t calendarSeconds() = 0;
    virtual std::int64_t milliseconds() = 0;
    // A short wait inside a loop that polls a device: the windows stay painted meanwhile.
    virtual void pause() = 0;
    // A wait with nothing to poll, until the next thing due: the platform handles what waits
    // first, then the thread sleeps for the milliseconds.
    virtual void sleep(int milliseconds) = 0;
};

Clock& clock();
// nullptr puts the system clock back.
void setClock(Clock* clock);

// The platform's way of repainting its windows (and taking its device events) while the
// program waits in a loop of its own; the system clock's pause runs it.
void setEventPump(std::function<void()> pump);
// Lets the platform handle what is waiting, without a pause.
void runEventPump();

}  // namespace platform
