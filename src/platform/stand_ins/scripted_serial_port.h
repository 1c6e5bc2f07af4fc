#pragma once
// Serial ports without a device, for tests: the test decides how each open ends, feeds the
// bytes that arrive and sees every byte written. Scripted ports replace the platform's own
// while a ScriptedSerialPorts object lives.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/serial_port.h"

namespace platform {

class ScriptedSerialPorts;

class ScriptedSerialPort : public SerialPort {
  public:
    explicit ScriptedSerialPort(ScriptedSerialPorts& ports);
    ~ScriptedSerialPort() override;

    // --- scripting ---
    // Bytes arrive from the line; the arrival call follows.
    void feed(const std::vector<std::uint8_t>& bytes);
    void failNextRead() { failNextRead_ = true; }
    bool echo = false;       // the cable: every byte written comes back at once
    int writeLimit = -1;     // bytes a write takes at most; -1 for all
    bool modemLines = true;  // false: DTR and RTS requests are refused, as on a pseudo-terminal
    bool gone = false;       // the device has been unplugged: the port is no longer open,
                             // moves nothing and is gone until closed
    std::function<void(const std::vector<std::uint8_t>&)> onWrite;  // e.g. a radio answering

    // --- what happened ---
    std::string device;
    LineSettings settings;
    std::vector<std::uint8_t> written;
    std::deque<std::uint8_t> waiting;
    bool dtr = false;
    bool rts = false;
    int transmitClears = 0;
    int receiveClears = 0;
    bool hasArrivalCall() const { return static_cast<bool>(arrived_); }

    // --- SerialPort ---
    SerialOpen open(const std::string& path, const LineSettings& lineSettings) override;
    std::string openDetail() const override { return detail_; }
    bool isOpen() const override { return open_ && !gone; }
    bool isGone() override { return open_ && gone; }
    void close() override;
    int write(const std::uint8_t* bytes, int count) override;
    int read(std::uint8_t* bytes, int count) override;
    // The test's clock takes a step (where the test may feed bytes) when none is waiting.
    bool waitForBytes(int milliseconds) override;
    void clear(SerialQueue queue) override;
    bool takeError() override;
    bool setDtr(bool on) override;
    bool setRts(bool on) override;
    void onBytesArrived(std::function<void()> call) override { arrived_ = std::move(call); }

  private:
    friend class ScriptedSerialPorts;
    ScriptedSerialPorts& ports_;
    bool open_ = false;
    bool error_ = false;
    bool failNextRead_ = false;
    std::string detail_;
    std::function<void()> arrived_;
};

class ScriptedSerialPorts {
  public:
    ScriptedSerialPorts();   // installs itself as the port factory
    ~ScriptedSerialPorts();  // and removes itself

    struct Refusal {
        SerialOpen result = SerialOpen::CannotOpen;
        std::string detail;
    };
    std::map<std::string, Refusal> refuse;             // device path -> how its open fails
    std::function<void(ScriptedSerialPort&)> prepare;  // runs on every new port
    int created = 0;
    std::vector<std::string> opened;  // the devices opened, in order
    int closes = 0;
    int closesWithLinesUp = 0;  // closes while DTR or RTS was still raised

    // The port that is open now, or nullptr.
    ScriptedSerialPort* openPort() const;
    const std::vector<ScriptedSerialPort*>& live() const { return live_; }

  private:
    friend class ScriptedSerialPort;
    bool holds(const std::string& path) const;  // a port has it open, or gone and not closed
    std::vector<ScriptedSerialPort*> live_;
};

}  // namespace platform
