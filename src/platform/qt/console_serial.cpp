/*
 * Sets up serial ports for a program without windows and times their traffic. StartConsoleSerial
 * installs a factory that wraps each Qt port in a WatchedPort; the wrapper passes calls on and
 * writes the clock's time into the caller's Moved, which all these ports share. It must run before
 * a port is made, since the factory, the device lister and the event pump are set there.
 */
#include "platform/qt/console_serial.h"

#include <QCoreApplication>
#include <memory>
#include <utility>

#include "platform/clock.h"
#include "platform/qt/console_application.h"
#include "platform/qt/qt_serial_port.h"

namespace platform::qt {
namespace {

// The Qt port, noting every byte that goes out or comes in.
class WatchedPort : public SerialPort {
  public:
    WatchedPort(Moved& moved, std::unique_ptr<SerialPort> port)
        : moved_(moved), port_(std::move(port)) {}

    SerialOpen open(const std::string& device, const LineSettings& settings) override {
        const SerialOpen result = port_->open(device, settings);
        // Noted even if the open failed, so silence is counted from the latest attempt.
        noteMoved(1);
        return result;
    }
    std::string openDetail() const override { return port_->openDetail(); }
    bool isOpen() const override { return port_->isOpen(); }
    bool isGone() override { return port_->isGone(); }
    void close() override { port_->close(); }
    int write(const std::uint8_t* bytes, int count) override {
        const int taken = port_->write(bytes, count);
        noteMoved(taken);
        return taken;
    }
    int read(std::uint8_t* bytes, int count) override {
        const int taken = port_->read(bytes, count);
        noteMoved(taken);
        // Reuses the time just noted, so after such a read in equals any.
        if (taken > 0) moved_.in = moved_.any;
        return taken;
    }
    bool waitForBytes(int milliseconds) override { return port_->waitForBytes(milliseconds); }
    void clear(SerialQueue queue) override { port_->clear(queue); }
    bool takeError() override { return port_->takeError(); }
    bool setDtr(bool on) override { return port_->setDtr(on); }
    bool setRts(bool on) override { return port_->setRts(on); }
    void onBytesArrived(std::function<void()> call) override {
        port_->onBytesArrived(std::move(call));
    }

  private:
    void noteMoved(int count) {
        // A count of 0 or less leaves the last time standing.
        if (count > 0) moved_.any = clock().milliseconds();
    }

    Moved& moved_;
    std::unique_ptr<SerialPort> port_;
};

}  // namespace

void StartConsoleSerial(Moved& moved, std::function<void()> onPause) {
    // Static, so that the application lasts after this call returns.
    static const ConsoleApplication<QCoreApplication> application;
    setSerialPortFactory(
        [&moved] { return std::make_unique<WatchedPort>(moved, createQtSerialPort()); });
    setSerialDeviceLister(listQtSerialDevices);
    setEventPump([onPause = std::move(onPause)] {
        QCoreApplication::processEvents();
        onPause();
    });
}

}  // namespace platform::qt
