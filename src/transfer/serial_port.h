#pragma once

// The serial port that the program clones through: COMn by number, 0 for none. Read from the
// settings at start-up and changed by the port setup.
extern int PortNumber;

#include <string>

#include "platform/window.h"

// The cloning line: 9600 bit/s, no parity, 8 data bits, 2 stop bits.
inline constexpr const char* kCloneLineSettings = "9600,N,8,2";

int IsPortOpen();
int OpenPort(platform::Window* owner, const std::string& settings);
void ClosePort();
int SetupPort(platform::Window* owner, const std::string& settings);
