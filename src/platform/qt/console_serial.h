#pragma once
// The real serial port for a console program, which has no windows: a Qt core application
// gives the port its arrival calls, which come while the clock's pauses pump its events.
namespace platform::qt {

// Call once, before any port opens.
void StartConsoleSerial();

}  // namespace platform::qt
