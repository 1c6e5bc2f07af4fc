/*
 * Drives the Qt serial port over a pseudo-terminal: the test holds the master end as a plain
 * descriptor, and the port opens the other end by its path. Bytes written to the master come out
 * of the port's read, and the port's writes are read back from the master, so no hardware is
 * needed. The later tests put ClonePort on top of the same port code, with a headless host whose
 * in-memory profile maps COM numbers to device paths. Port events arrive only while Qt events are
 * processed, so tests that wait for one pump the loop themselves.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <QApplication>
#include <QLockFile>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/qt/qt_serial_port.h"
#include "pty_line_end.h"
#include "transfer/clone_port.h"

namespace {

using platform::SerialOpen;

// QApplication keeps references to argc and argv, so they are static and outlive this call. The
// application is never deleted: whichever test needs it first creates it, and later ones find it
// through instance().
void NeedApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "test_qt";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// The other end of a pseudo-terminal, as the radio's side of the cable.
class PtyTest : public ::testing::Test {
  protected:
    PtyTest() {
        NeedApplication();
        // Also fills in device, the path that the tests give to open().
        master = OpenPtyMaster(device);
    }
    // After Unplug() master is -1, and close then fails without touching any descriptor.
    ~PtyTest() override { ::close(master); }

    // The far end goes away, as a USB cable does when it is unplugged.
    void Unplug() {
        ::close(master);
        // The number may be handed out again by the next open, so keeping it would let the
        // destructor close someone else's descriptor.
        master = -1;
    }

    std::vector<std::uint8_t> FromMaster(std::size_t count) {
        return ReadFromMaster(master, count);
    }
    void ToMaster(const std::vector<std::uint8_t>& bytes) {
        // A short write counts as a failure too. The assertion returns from this helper only; the
        // calling test goes on.
        ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Reads what the port has for us, waiting up to a second for count bytes.
    static std::vector<std::uint8_t> FromPort(platform::SerialPort& port, std::size_t count) {
        std::vector<std::uint8_t> got;
        // 200 tries with 5 ms pauses make the second. One read may take up to 64 bytes, so the
        // result can be longer than count, and comparing whole vectors then shows the surplus.
        for (int tries = 0; tries < 200 && got.size() < count; ++tries) {
            std::uint8_t b[64];
            const int n = port.read(b, sizeof b);
            if (n > 0)
                got.insert(got.end(), b, b + n);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return got;
    }

    int master = -1;
    std::string device;
};

TEST_F(PtyTest, APseudoTerminalWorksAsAPort) {
    ToMaster({0x11, 0x22});  // left from before: must not be delivered
    auto port = platform::qt::createQtSerialPort();
    ASSERT_EQ(port->open(device, {}), SerialOpen::Opened);
    EXPECT_FALSE(port->setDtr(true));  // no modem lines, and still open
    EXPECT_TRUE(port->isOpen());

    // On Linux the settings read through the master are those of the port's end, which shows what
    // open() made of the default settings: 9600 baud, 8 data bits, no parity, two stop bits and no
    // flow control.
    termios tio{};
    ASSERT_EQ(::tcgetattr(master, &tio), 0);
    EXPECT_EQ(cfgetospeed(&tio), B9600);
    EXPECT_TRUE(tio.c_cflag & CSTOPB);
    EXPECT_FALSE(tio.c_cflag & PARENB);
    // CSIZE is a mask over a field of several bits, so the masked value is compared and not just
    // tested for being non-zero.
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_FALSE(tio.c_iflag & (IXON | IXOFF));
    EXPECT_FALSE(tio.c_cflag & CRTSCTS);

    const std::vector<std::uint8_t> out{0xFE, 0xFE, 0xEE, 0xEF, 0xE7, 0xFD};
    EXPECT_EQ(port->write(out.data(), 6), 6);
    EXPECT_EQ(FromMaster(6), out);

    // Read without an event loop, straight from the device; zero bytes pass as data.
    ToMaster({0x00, 0xE6, 0x00});
    EXPECT_EQ(FromPort(*port, 3), (std::vector<std::uint8_t>{0x00, 0xE6, 0x00}));
    EXPECT_FALSE(port->takeError());
    port->close();
    EXPECT_FALSE(port->isOpen());
}

TEST_F(PtyTest, ArrivingBytesCallFromTheEventLoop) {
    auto port = platform::qt::createQtSerialPort();
    ASSERT_EQ(port->open(device, {}), SerialOpen::Opened);
    int calls = 0;
    port->onBytesArrived([&] { ++calls; });
    ToMaster({0x41});
    // Waits at most 100 x 5 ms, half a second. The callback runs inside processEvents, on this
    // thread, so the plain int needs no guarding.
    for (int i = 0; i < 100 && calls == 0; ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One byte may be announced more than once, so the exact number is left open. The callback
    // reads nothing, which leaves the byte for FromPort below.
    EXPECT_GT(calls, 0);
    EXPECT_EQ(FromPort(*port, 1), std::vector<std::uint8_t>{0x41});
}

TEST_F(PtyTest, ClearingTheReceiveQueueDropsWaitingBytes) {
    auto port = platform::qt::createQtSerialPort();
    ASSERT_EQ(port->open(device, {}), SerialOpen::Opened);
    ToMaster({1, 2, 3});
    // The bytes must have reached the port's side before the clear; any that came later would
    // survive it and fail the read.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    port->clear(platform::SerialQueue::Receive);
    std::uint8_t b[8];
    EXPECT_EQ(port->read(b, sizeof b), 0);
}

TEST_F(PtyTest, OpenFailuresHaveTheirReasons) {
    auto port = platform::qt::createQtSerialPort();
    ASSERT_EQ(port->open(device, {}), SerialOpen::Opened);
    auto second = platform::qt::createQtSerialPort();
    // A second port object in the same process gets AlreadyOpen; a holder in another process gives
    // InUse, as the fork test below shows.
    EXPECT_EQ(second->open(device, {}), SerialOpen::AlreadyOpen);
    port->close();
    EXPECT_EQ(second->open(device, {}), SerialOpen::Opened);
    second->close();

    EXPECT_EQ(port->open("/dev/kvclone-no-such-port", {}), SerialOpen::CannotOpen);
    const std::string file = ::testing::TempDir() + "not_a_port." + std::to_string(::getpid());
    // The temporary stream is destroyed at the end of the statement, so the text is written and
    // the file closed before open() sees it.
    std::ofstream(file) << "text";
    EXPECT_EQ(port->open(file, {}), SerialOpen::Unsupported);
    std::remove(file.c_str());
}

TEST_F(PtyTest, ADeviceHeldByAnotherProgramIsInUse) {
    // Another program holds the device: it is open there and locked in its name.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        auto port = platform::qt::createQtSerialPort();
        const char opened = port->open(device, {}) == SerialOpen::Opened ? 'y' : 'n';
        // Once the answer is sent, the child sleeps with the device open until it is killed. _exit
        // skips the exit handlers and static destructors copied from the parent.
        if (::write(ready[1], &opened, 1) == 1 && opened == 'y') ::pause();
        ::_exit(1);
    }
    char opened = 0;
    // Blocks until the child has reported, so the open below cannot run ahead of the child's.
    ASSERT_EQ(::read(ready[0], &opened, 1), 1);
    ASSERT_EQ(opened, 'y');
    auto port = platform::qt::createQtSerialPort();
    // Taken while the holder is alive, but checked only after it has been killed and reaped.
    const SerialOpen result = port->open(device, {});
    ::kill(holder, SIGKILL);
    ::close(ready[0]);
    ::close(ready[1]);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(result, SerialOpen::InUse);
}

TEST_F(PtyTest, AClosedFarEndIsAGoneDevice) {
    auto port = platform::qt::createQtSerialPort();
    ASSERT_EQ(port->open(device, {}), SerialOpen::Opened);
    // A round of events with the far end still there must not mark the device as gone.
    QCoreApplication::processEvents();
    EXPECT_FALSE(port->isGone());
    Unplug();
    // Qt notices as it runs and lets the device go (it would report it without end otherwise).
    for (int i = 0; i < 200 && port->isOpen(); ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(port->isOpen());
    EXPECT_TRUE(port->isGone());
    // The port is no longer open here, yet close() still matters: it resets the gone state.
    port->close();
    EXPECT_FALSE(port->isGone());
}

// The machine's other serial lines (ttyS, pseudo-terminals) are no cloning cable.
TEST(SerialDevices, OnlyUsbSerialDevicesAreListed) {
    NeedApplication();
    // On a machine without such devices the list is empty and the test passes.
    for (const auto& d : platform::qt::listQtSerialDevices()) {
        const bool usb = d.path.starts_with("/dev/ttyUSB") || d.path.starts_with("/dev/ttyACM") ||
                         d.path.starts_with("/dev/serial/by-id/");
        EXPECT_TRUE(usb) << d.path;
    }
}

// The port setup of the program on the real port code.
class RealPortTest : public PtyTest {
  protected:
    // The members are already built when this body runs. The host and the factory must be set
    // before the first OpenPort, which is left to the tests.
    RealPortTest() {
        platform::setHost(&ui);
        platform::setSerialPortFactory(platform::qt::createQtSerialPort);
        ui.memoryProfile.values["ports"]["com1"] = device;
        ui.memoryProfile.values["ports"]["com2"] = "/dev/kvclone-no-such-port";
    }
    ~RealPortTest() override {
        // Closes the port while the host and the factory are still registered. The master is
        // closed later, by the base destructor. Clearing the host here keeps the global from
        // pointing at ui after it is destroyed.
        clonePort.ClosePort();
        platform::setSerialPortFactory(nullptr);
        platform::setHost(nullptr);
    }
    platform::HeadlessHost ui;
    platform::SystemDeviceAccess deviceAccess;
    // Takes deviceAccess, so it is declared after it and destroyed before it.
    ClonePort clonePort{"KV-640 Programmer", deviceAccess};
};

TEST_F(RealPortTest, OpenPortAndClosePortOnAPseudoTerminal) {
    // PortNumber 1 selects the "com1" entry of the profile, which holds the pseudo-terminal's
    // path.
    clonePort.PortNumber = 1;
    ASSERT_EQ(clonePort.OpenPort(nullptr, kCloneLineSettings), 1);
    EXPECT_TRUE(ui.messages.empty());
    platform::SerialPort* port = clonePort.CommDevice(clonePort.PortId());
    ASSERT_NE(port, nullptr);
    ToMaster({0x55});
    EXPECT_EQ(FromPort(*port, 1), std::vector<std::uint8_t>{0x55});
    clonePort.ClosePort();
    EXPECT_EQ(clonePort.IsPortOpen(), 0);
}

// The simulator restarted on the same link, or a cable plugged in again under the same name:
// the next transfer finds the new device behind the name.
TEST_F(RealPortTest, AReplugUnderTheSameNameIsFoundByTheNextTransfer) {
    const std::string link = ::testing::TempDir() + "kv640." + std::to_string(::getpid());
    // symlink fails if the name exists, so a leftover from an earlier run is removed first.
    std::remove(link.c_str());
    ASSERT_EQ(::symlink(device.c_str(), link.c_str()), 0);
    ui.memoryProfile.values["ports"]["com3"] = link;
    clonePort.PortNumber = 3;
    ASSERT_EQ(clonePort.OpenPort(nullptr, kCloneLineSettings), 1);

    Unplug();
    std::string replugged;
    // Stored in master, so FromMaster and the destructor work on the new terminal from here on.
    master = OpenPtyMaster(replugged);
    std::remove(link.c_str());
    ASSERT_EQ(::symlink(replugged.c_str(), link.c_str()), 0);

    // ClonePort was last opened on the old terminal, and the test has run no events since the
    // unplugging. The call must still succeed, with no message and no dialog.
    EXPECT_EQ(clonePort.PortForTransfer(nullptr, kCloneLineSettings), 1);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.shownDialogs.empty());
    platform::SerialPort* port = clonePort.CommDevice(clonePort.PortId());
    ASSERT_NE(port, nullptr);
    const std::uint8_t ping = 0xE7;
    EXPECT_EQ(port->write(&ping, 1), 1);
    // The byte arriving at the new master proves that the port was opened afresh through the link.
    EXPECT_EQ(FromMaster(1), std::vector<std::uint8_t>{ping});

    // Unplugged for good: the name leads nowhere, and the message says which name.
    Unplug();
    std::remove(link.c_str());
    EXPECT_EQ(clonePort.PortForTransfer(nullptr, kCloneLineSettings), 0);
    // Fatal, because the next check indexes messages[0].
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_TRUE(ui.messages[0].text.starts_with("COM3 (" + link + ") is not there."))
        << ui.messages[0].text;
}

TEST_F(RealPortTest, AMissingDeviceCannotBeOpened) {
    clonePort.PortNumber = 2;
    EXPECT_EQ(clonePort.OpenPort(nullptr, kCloneLineSettings), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.starts_with(
        "COM2 (/dev/kvclone-no-such-port) is not there. Is the cable plugged in?\n"))
        << ui.messages[0].text;
}

}  // namespace
