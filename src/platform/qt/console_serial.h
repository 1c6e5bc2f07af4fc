#pragma once
// The real serial port for a console program, which has no windows: a Qt core application
// gives the port its arrival calls, which come while the clock's pauses pump its events. The
// console also learns when a byte last went over the line, so that it can give up on a silent
// one.
#include <cstdint>
#include <functional>

namespace platform::qt {

// Call once, before any port opens. onPause runs in every pause of the program's waits, after
// the port's events: the console's chance to act on Ctrl-C even in the middle of a sequence.
void StartConsoleSerial(std::function<void()> onPause);

// The clock's milliseconds when a console port last took or gave a byte, or was opened.
std::int64_t LastByteMoved();
// The clock's milliseconds when a console port last gave a byte (0 before the first).
std::int64_t LastByteIn();

}  // namespace platform::qt
