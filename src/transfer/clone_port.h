#pragma once
// The one serial port that the program clones through, opened for each transfer and closed
// after it, so that between transfers the device is free for other programs and an adapter
// plugged in again under another name is found. The program makes one at its start, with what
// the system says of devices to tell why one will not open, and hands it to the port setup,
// the transfer dialogs and the commands that clone.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/device_access.h"
#include "platform/dialog.h"
#include "platform/serial_port.h"
#include "platform/window.h"

// The cloning line: 9600 bit/s, no parity, 8 data bits, 2 stop bits.
inline constexpr const char* kCloneLineSettings = "9600,N,8,2";

class ClonePort {
  public:
    // settingsSection: where the port setup keeps the chosen port ("Com"); deviceAccess: the
    // system's answers about devices and their users; portNumber: the configured port, COMn by
    // number, 0 for none.
    ClonePort(std::string settingsSection, platform::DeviceAccess& deviceAccess, int portNumber = 0)
        : settingsSection(std::move(settingsSection)),
          deviceAccess(deviceAccess),
          PortNumber(portNumber) {}
    ClonePort(const ClonePort&) = delete;
    ClonePort& operator=(const ClonePort&) = delete;
    ~ClonePort() { ClosePort(); }

    const std::string settingsSection;
    platform::DeviceAccess& deviceAccess;
    // The configured serial port: COMn by number, 0 for none. The port setup changes it.
    int PortNumber;

    int IsPortOpen() const { return PortOpen; }
    int PortId() const { return PortOpen ? CommId : -1; }  // CommId while open, else -1
    int OpenPort(platform::Window* owner, const std::string& settings);
    void ClosePort();
    // The port setup: the chosen port is opened to tell why it will not open, and closed again;
    // the choice is kept in the settings. 1 when the chosen port opened.
    int SetupPort(platform::Window* owner, const std::string& settings);
    // Opens the port for a transfer command: the configured one (its open failure names the
    // device); else what the port setup gives, left open. PortOpen at the end; the command
    // closes it when it is done.
    int PortForTransfer(platform::Window* owner, const std::string& settings);
    // The device behind an identifier from PortId, or nullptr when that port is not open (or
    // has just been closed because its device went away).
    platform::SerialPort* CommDevice(int commId);
    // The port was closed because its device went away.
    bool IsPortLost() const { return portLost; }

  private:
    // Opens the path as the device of PortNumber.
    platform::SerialOpen OpenDevice(const std::string& path, const platform::LineSettings& settings,
                                    std::string& detail);
    int OpenPortOn(platform::Window* owner, const std::string& path, const std::string& settings);
    // The port setup dialog until a chosen port opens or it is cancelled; PortOpen at the end.
    int ChoosePort(platform::Window* owner, const std::string& settings);

    // The identifier of the open port (0 is valid); meaningful while PortOpen is set.
    int CommId = 0;
    int PortOpen = 0;
    std::unique_ptr<platform::SerialPort> device;
    // The port was closed because its device went away during a transfer.
    bool portLost = false;
};

// What the port setup dialog holds for its life: the port it sets up, the devices it offers for
// the chosen port in the order of its list, and the one chosen when it ended with OK.
struct PortSetupChoice {
    explicit PortSetupChoice(ClonePort& setUp) : port(setUp) {}
    ClonePort& port;
    std::vector<std::string> offeredDevices;
    std::string chosenDevice;
};

std::intptr_t DLGPROCSETUPPORT(PortSetupChoice& setup, platform::Dialog& dialog,
                               const platform::Message& message);

// The device that COMn stands for: the key "COMn" of the settings' [Ports] section, else the
// platform's usual name for the n-th serial port.
std::string PortDevice(int portNumber);
