#pragma once
// A serial device: opened by path with its line settings, bytes in and out, its two queues, the
// DTR and RTS lines, and a call when bytes arrive. The process gets its ports from one factory,
// which the platform installs at start-up and tests replace with scripted ports.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct LineSettings {
    int baudRate = 9600;
    char parity = 'N';  // N, E, O, M or S
    int dataBits = 8;
    int stopBits = 2;
};

// Parses settings such as "9600,N,8,2"; false when the text is not of that shape.
bool parseLineSettings(const std::string& text, LineSettings& settings);

enum class SerialOpen {
    Opened,
    InUse,        // another program holds the device
    AlreadyOpen,  // this program holds it already
    Unsupported,  // the path is not a serial device
    CannotOpen,   // missing, no permission, anything else
};

enum class SerialQueue { Transmit, Receive };

class SerialPort {
  public:
    virtual ~SerialPort() = default;

    // Opens the device with no flow control of any kind and 0x00 bytes received as data.
    // Bytes left from before the open are discarded.
    virtual SerialOpen open(const std::string& device, const LineSettings& settings) = 0;
    // A line that explains the last failed open, e.g. naming a device without permission;
    // empty when there is nothing to add to the reason.
    virtual std::string openDetail() const = 0;
    virtual bool isOpen() const = 0;
    // True once the open device has gone away (a USB cable unplugged, the far end of a
    // pseudo-terminal closed); it stays useless until closed, and a new open finds it again.
    virtual bool isGone() = 0;
    virtual void close() = 0;

    // Hands bytes to the device; returns how many it took (0 when it takes none now).
    virtual int write(const std::uint8_t* bytes, int count) = 0;
    // Takes up to count waiting bytes without waiting; returns how many were taken. Reads the
    // device itself, so it finds bytes even when no arrival call came.
    virtual int read(std::uint8_t* bytes, int count) = 0;
    // Blocks until a byte is waiting to be read or the milliseconds have passed, whichever is
    // first; true when a byte is waiting. A wait for a reply sleeps here instead of polling.
    virtual bool waitForBytes(int milliseconds) = 0;
    virtual void clear(SerialQueue queue) = 0;
    // Reads and clears the error state: true when a read or write failed since the last call.
    virtual bool takeError() = 0;

    // Raise or drop the modem lines; false when the device refuses (a pseudo-terminal has
    // none), which is not an error of the port.
    virtual bool setDtr(bool on) = 0;
    virtual bool setRts(bool on) = 0;

    // Called when bytes have arrived, from the event loop. An empty function stops the calls.
    virtual void onBytesArrived(std::function<void()> call) = 0;
};

using SerialPortFactory = std::function<std::unique_ptr<SerialPort>()>;

// A new, closed port from the installed factory; nullptr when none is installed.
std::unique_ptr<SerialPort> createSerialPort();
void setSerialPortFactory(SerialPortFactory factory);

// A serial device present on the machine, such as a USB cable.
struct SerialDeviceInfo {
    std::string path;         // what a port is opened by, e.g. /dev/ttyUSB0
    std::string description;  // what the system says it is; empty when it says nothing
    std::string stableName;   // its name under /dev/serial/by-id, which stays the same wherever
                              // it is plugged in; empty when it has none
    std::string maker;        // the manufacturer it names; empty when it names none
    std::string usbId;        // USB vendor and product, e.g. 0403:6001; empty when not known
};
using SerialDeviceLister = std::function<std::vector<SerialDeviceInfo>()>;

// The serial devices present now, from the installed lister; none when none is installed.
std::vector<SerialDeviceInfo> listSerialDevices();
void setSerialDeviceLister(SerialDeviceLister lister);

}  // namespace platform
