#pragma once
// The real serial port for a console program, which has no windows: a Qt core application
// gives the port its arrival calls, which come while the clock's pauses pump its events, and the
// serial devices present are listed as on the desktop. The console also learns when a byte last
// went over the line, so that it can give up on a silent one.
#include <cstdint>
#include <functional>

namespace platform::qt {

// When a console port last moved bytes, in the clock's milliseconds; its ports note it.
struct Moved {
    std::int64_t any = 0;  // the port last took or gave a byte, or was opened
    std::int64_t in = 0;   // the port last gave a byte (0 before the first)
};

// Call once, before any port opens; moved must outlive the ports. onPause runs in every pause of
// the program's waits, after the port's events: the console's chance to act on Ctrl-C even in
// the middle of a sequence.
void StartConsoleSerial(Moved& moved, std::function<void()> onPause);

}  // namespace platform::qt
