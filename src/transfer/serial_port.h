#pragma once
// The one serial port that the program clones through, kept open between transfers.
#include <cstdint>
#include <string>

#include "platform/dialog.h"
#include "platform/serial_port.h"
#include "platform/window.h"
#include "radio/port_setting.h"

// The identifier of the open port (0 is valid); meaningful while PortOpen is set.
extern int CommId;
extern int PortOpen;

// The cloning line: 9600 bit/s, no parity, 8 data bits, 2 stop bits.
inline constexpr const char* kCloneLineSettings = "9600,N,8,2";

int IsPortOpen();
int PortId();  // CommId while a port is open, else -1
int OpenPort(platform::Window* owner, const std::string& settings);
void ClosePort();
int SetupPort(platform::Window* owner, const std::string& settings);
// The port for a transfer command: the open one; else the configured one opened again when it
// was closed because its device went away (its open failure names the device); else what the
// port setup gives. PortOpen at the end.
int PortForTransfer(platform::Window* owner, const std::string& settings);
std::intptr_t DLGPROCSETUPPORT(platform::Dialog& dialog, const platform::Message& message);

// The device that COMn stands for: the key "COMn" of the settings' [Ports] section, else the
// platform's usual name for the n-th serial port.
std::string PortDevice(int portNumber);
// The device behind an identifier from PortId, or nullptr when that port is not open (or has
// just been closed because its device went away).
platform::SerialPort* CommDevice(int commId);
