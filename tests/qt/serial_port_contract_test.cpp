// The scripted serial port the transfer tests run on, held to the real port on a
// pseudo-terminal: one table of operations and their results, run against both.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/qt/qt_serial_port.h"
#include "platform/stand_ins/scripted_serial_port.h"
#include "pty_line_end.h"
#include "qt_env.h"

namespace {

using platform::LineSettings;
using platform::SerialOpen;
using platform::SerialPort;
using Bytes = std::vector<std::uint8_t>;

// A port implementation and the far end of its line.
class Link {
  public:
    virtual ~Link() = default;
    virtual std::unique_ptr<SerialPort> makePort() = 0;
    // The device the far end offers.
    virtual std::string device() const = 0;
    // A second device of the same kind, which stays.
    virtual std::string spareDevice() const = 0;
    // Bytes from the far end to the port.
    virtual void send(const Bytes& bytes) = 0;
    // What the far end has received, waiting up to a second for count bytes.
    virtual Bytes received(std::size_t count) = 0;
    // The line settings as the far end finds them.
    virtual LineSettings settingsSeen() = 0;
    // The far end goes away, as a cable does when it is unplugged.
    virtual void goAway() = 0;
    // Lets the platform deliver what is due to the port, for a moment.
    virtual void settle() = 0;
};

// The stand-in: the test's side of a scripted port plays the far end.
class ScriptedLink : public Link {
  public:
    ScriptedLink() {
        // A pseudo-terminal has no modem lines, and this plays one.
        ports_.prepare = [](platform::ScriptedSerialPort& p) { p.modemLines = false; };
    }
    std::unique_ptr<SerialPort> makePort() override {
        auto port = std::make_unique<platform::ScriptedSerialPort>(ports_);
        if (ports_.prepare) ports_.prepare(*port);
        return port;
    }
    std::string device() const override { return "/dev/ttyUSB0"; }
    std::string spareDevice() const override { return "/dev/ttyUSB1"; }
    void send(const Bytes& bytes) override {
        for (auto* p : ports_.live()) p->feed(bytes);
    }
    Bytes received(std::size_t) override {
        Bytes all;
        for (auto* p : ports_.live()) {
            all.insert(all.end(), p->written.begin(), p->written.end());
            p->written.clear();
        }
        return all;
    }
    LineSettings settingsSeen() override {
        auto* p = ports_.openPort();
        return p ? p->settings : LineSettings{};
    }
    void goAway() override {
        for (auto* p : ports_.live()) p->gone = true;
        ports_.refuse[device()] = {SerialOpen::CannotOpen, ""};
    }
    void settle() override {}

  private:
    platform::ScriptedSerialPorts ports_;
};

// The real port on a pseudo-terminal, whose master side plays the far end.
class PtyLink : public Link {
  public:
    PtyLink() {
        TestHost();
        master_ = OpenPtyMaster(device_);
        spareMaster_ = OpenPtyMaster(spareDevice_);
        keeper_ = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    }
    ~PtyLink() override {
        goAway();
        ::close(keeper_);
        ::close(spareMaster_);
    }

    std::unique_ptr<SerialPort> makePort() override { return platform::qt::createQtSerialPort(); }
    std::string device() const override { return device_; }
    std::string spareDevice() const override { return spareDevice_; }
    void send(const Bytes& bytes) override {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    Bytes received(std::size_t count) override { return ReadFromMaster(master_, count); }
    LineSettings settingsSeen() override {
        termios tio{};
        if (::tcgetattr(master_, &tio) != 0) return {};
        const std::pair<speed_t, int> speeds[] = {
            {B1200, 1200}, {B2400, 2400}, {B4800, 4800}, {B9600, 9600}, {B19200, 19200}};
        LineSettings seen;
        seen.baudRate = 0;
        for (auto [code, rate] : speeds)
            if (cfgetospeed(&tio) == code) seen.baudRate = rate;
        seen.stopBits = (tio.c_cflag & CSTOPB) ? 2 : 1;
        return seen;
    }
    void goAway() override {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }
    void settle() override {
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

  private:
    int master_ = -1;
    std::string device_;
    int spareMaster_ = -1;
    std::string spareDevice_;
    // Keeps the pseudo-terminal's number taken once its far end has gone, so that no other
    // program's new one comes up under the same name while a test still opens it.
    int keeper_ = -1;
};

// Reads what the port has, letting the platform deliver for up to a second.
Bytes ReadUpTo(Link& link, SerialPort& port, std::size_t count) {
    Bytes got;
    for (int tries = 0; tries < 100 && got.size() < count; ++tries) {
        std::uint8_t b[256];
        const int n =
            port.read(b, static_cast<int>(std::min<std::size_t>(sizeof b, count - got.size())));
        if (n > 0)
            got.insert(got.end(), b, b + n);
        else
            link.settle();
    }
    return got;
}

// A pseudo-terminal keeps its own 8 data bits and no parity whatever it is asked, so the far
// end sees only the speed and the stop bits.
bool SameSettings(const LineSettings& a, const LineSettings& b) {
    return a.baudRate == b.baudRate && a.stopBits == b.stopBits;
}

const LineSettings kClone{9600, 'N', 8, 2};

struct Case {
    const char* name;
    std::function<void(Link&)> run;
};

const Case kCases[] = {
    {"OpensTheDeviceAndWorks",
     [](Link& link) {
         auto port = link.makePort();
         EXPECT_FALSE(port->isOpen());
         ASSERT_EQ(port->open(link.device(), kClone), SerialOpen::Opened);
         EXPECT_TRUE(port->isOpen());
         EXPECT_FALSE(port->isGone());
         EXPECT_EQ(port->openDetail(), "");
         EXPECT_FALSE(port->takeError());
     }},
    {"TakesEachLineSetting",
     [](Link& link) {
         auto port = link.makePort();
         for (const LineSettings& s :
              {kClone, LineSettings{4800, 'E', 7, 1}, LineSettings{19200, 'O', 8, 1}}) {
             ASSERT_EQ(port->open(link.device(), s), SerialOpen::Opened);
             EXPECT_TRUE(SameSettings(link.settingsSeen(), s)) << s.baudRate;
             port->close();
         }
     }},
    {"ASecondOpenOfTheSamePortIsAlreadyOpenAndChangesNothing",
     [](Link& link) {
         auto port = link.makePort();
         ASSERT_EQ(port->open(link.device(), kClone), SerialOpen::Opened);
         EXPECT_EQ(port->open(link.device(), {4800, 'E', 7, 1}), SerialOpen::AlreadyOpen);
         EXPECT_TRUE(port->isOpen());
         EXPECT_TRUE(SameSettings(link.settingsSeen(), kClone));
         const std::uint8_t b = 0x5A;
         EXPECT_EQ(port->write(&b, 1), 1);
         EXPECT_EQ(link.received(1), Bytes{b});
     }},
    {"ASecondPortOnAHeldDeviceIsAlreadyOpenUntilTheFirstCloses",
     [](Link& link) {
         auto first = link.makePort();
         auto second = link.makePort();
         ASSERT_EQ(first->open(link.device(), kClone), SerialOpen::Opened);
         EXPECT_EQ(second->open(link.device(), kClone), SerialOpen::AlreadyOpen);
         EXPECT_FALSE(second->isOpen());
         first->close();
         EXPECT_EQ(second->open(link.device(), kClone), SerialOpen::Opened);
     }},
    {"WrittenBytesReachTheFarEndUnchanged",
     [](Link& link) {
         auto port = link.makePort();
         ASSERT_EQ(port->open(link.device(), kClone), SerialOpen::Opened);
         Bytes out;  // every byte value, the flow control and line end bytes among them
         for (int i = 0; i < 512; ++i) out.push_back(static_cast<std::uint8_t>(i));
         EXPECT_EQ(port->write(out.data(), static_cast<int>(out.size())),
                   static_cast<int>(out.size()));
         EXPECT_EQ(link.received(out.size()), out);
         EXPECT_FALSE(port->takeError());
     }},
    {"ArrivingBytesAreReadInOrderAndCall",
     [](Link& link) {
         auto port = link.makePort();
         ASSERT_EQ(port->open(link.device(), kClone), SerialOpen::Opened);
         int calls = 0;
         port->onBytesArrived([&] { ++calls; });
         const Bytes in{0x00, 0x11, 0x13, 0x0D, 0x0A, 0x03, 0x7F, 0xFF, 0x00};
         link.send(in);
         for (int i = 0; i < 100 && calls == 0; ++i) link.settle();
         EXPECT_GT(calls, 0);
         // Taken a little at a time, they come in the order they were sent.
         Bytes got = ReadUpTo(link, *port, 2);
         const Bytes rest = ReadUpTo(link, *port, in.size() - 2);
         got.insert(got.end(), rest.begin(), rest.end());
         EXPECT_EQ(got, in);
         EXPECT_FALSE(port->takeError());

         port->onBytesArrived({});  // no more calls
         calls = 0;
         link.send({0x42});
         EXPECT_EQ(ReadUpTo(link, *port, 1), Bytes{0x42});
         EXPECT_EQ(calls, 0);
     }},
    {"ReadWithNothingWaitingReturnsAtOnce",
     [](Link& link) {
         auto port = link.makePort();
         ASSERT_EQ(port->open(link.device(), kClone), SerialOpen::Opened);
         std::uint8_t b[8];
         EXPECT_EQ(port->read(b, sizeof b), 0);
         EXPECT_EQ(port->read(b, 0), 0);
         EXPECT_FALSE(port->takeError());
     }},
    {"AWaitEndsWithTheFirstByteOrWhenTheTimeIsOver",
     [](Link& link) {
         auto port = link.makePort();
         ASSERT_EQ(port->open(link.device(), kClone), SerialOpen::Opened);
         EXPECT_FALSE(port->waitForBytes(20));
         link.send({0x42});
         EXPECT_TRUE(port->waitForBytes(1000));
         std::uint8_t b = 0;
         EXPECT_EQ(port->read(&b, 1), 1);
         EXPECT_EQ(b, 0x42);
         port->close();
         EXPECT_FALSE(port->waitForBytes(20));
     }},
    {"BytesFromBeforeTheOpenAreDiscardedWithoutACall",
     [](Link& link) {
         auto port = link.makePort();
         int calls = 0;
         port->onBytesArrived([&] { ++calls; });
         link.send({1, 2, 3});
         link.settle();
         EXPECT_EQ(calls, 0);
         ASSERT_EQ(port->open(link.device(), kClone), SerialOpen::Opened);
         link.settle();
         std::uint8_t b[8];
         EXPECT_EQ(port->read(b, sizeof b), 0);
     }},
    {"ClearingTheReceiveQueueDropsOnlyWhatWaits",
     [](Link& link) {
         auto port = link.makePort();
         ASSERT_EQ(port->open(link.device(), kClone), SerialOpen::Opened);
         link.send({1, 2, 3});
         link.settle();
         port->clear(platform::SerialQueue::Receive);
         port->clear(platform::SerialQueue::Transmit);
         std::uint8_t b[8];
         EXPECT_EQ(port->read(b, sizeof b), 0);
         link.send({4, 5});
         EXPECT_EQ(ReadUpTo(link, *port, 2), (Bytes{4, 5}));
         const std::uint8_t out = 6;
         EXPECT_EQ(port->write(&out, 1), 1);
         EXPECT_EQ(link.received(1), Bytes{out});
     }},
    {"ModemLinesAreRefusedWithoutHarm",
     [](Link& link) {
         auto port = link.makePort();
         EXPECT_FALSE(port->setDtr(true));  // closed
         ASSERT_EQ(port->open(link.device(), kClone), SerialOpen::Opened);
         EXPECT_FALSE(port->setDtr(true));
         EXPECT_FALSE(port->setRts(true));
         EXPECT_FALSE(port->setDtr(false));
         EXPECT_TRUE(port->isOpen());
         EXPECT_FALSE(port->takeError());
         const std::uint8_t b = 0x77;
         EXPECT_EQ(port->write(&b, 1), 1);
         EXPECT_EQ(link.received(1), Bytes{b});
     }},
    {"AClosedPortMovesNothing",
     [](Link& link) {
         auto port = link.makePort();
         ASSERT_EQ(port->open(link.device(), kClone), SerialOpen::Opened);
         port->close();
         EXPECT_FALSE(port->isOpen());
         EXPECT_FALSE(port->isGone());
         const std::uint8_t out = 0x33;
         EXPECT_EQ(port->write(&out, 1), 0);
         link.send({0x44});
         link.settle();
         std::uint8_t b[8];
         EXPECT_EQ(port->read(b, sizeof b), 0);
         EXPECT_EQ(link.received(1), Bytes{});
         EXPECT_FALSE(port->takeError());
         port->close();  // twice is harmless
         EXPECT_FALSE(port->isOpen());
     }},
    // A far end that does not keep up fills the line: a write then takes less, or nothing, and
    // the system says "try again", which Qt reports as a resource error. The port stays open.
    {"AFullLineTakesLessAndThePortStays",
     [](Link& link) {
         auto port = link.makePort();
         ASSERT_EQ(port->open(link.device(), kClone), SerialOpen::Opened);
         const Bytes lots(4096, 0x5A);
         for (int i = 0; i < 64; ++i) {
             port->write(lots.data(), static_cast<int>(lots.size()));
             link.settle();
         }
         EXPECT_FALSE(port->isGone());
         EXPECT_TRUE(port->isOpen());
         EXPECT_FALSE(link.received(1).empty());  // the line still carries what was taken
     }},
    {"AClosedPortOpensAgain",
     [](Link& link) {
         auto port = link.makePort();
         ASSERT_EQ(port->open(link.device(), kClone), SerialOpen::Opened);
         port->close();
         ASSERT_EQ(port->open(link.device(), {4800, 'E', 7, 1}), SerialOpen::Opened);
         EXPECT_TRUE(SameSettings(link.settingsSeen(), {4800, 'E', 7, 1}));
         link.send({0x21});
         EXPECT_EQ(ReadUpTo(link, *port, 1), Bytes{0x21});
     }},
    {"AFarEndThatGoesAwayLeavesAGonePortUntilClosed",
     [](Link& link) {
         auto port = link.makePort();
         ASSERT_EQ(port->open(link.device(), kClone), SerialOpen::Opened);
         link.goAway();
         link.settle();
         EXPECT_TRUE(port->isGone());
         EXPECT_FALSE(port->isOpen());
         const std::uint8_t out = 0x33;
         EXPECT_EQ(port->write(&out, 1), 0);
         std::uint8_t b[8];
         EXPECT_EQ(port->read(b, sizeof b), 0);
         EXPECT_FALSE(port->setDtr(false));
         EXPECT_TRUE(port->isGone());  // it stays so
         // The device is still held here, and reopening it waits for the close.
         EXPECT_EQ(port->open(link.device(), kClone), SerialOpen::AlreadyOpen);
         port->close();
         EXPECT_FALSE(port->isGone());
         EXPECT_FALSE(port->isOpen());
         EXPECT_EQ(port->open(link.device(), kClone), SerialOpen::CannotOpen);
     }},
    {"AWriteAfterTheFarEndHasGoneTakesNothing",
     [](Link& link) {
         auto port = link.makePort();
         ASSERT_EQ(port->open(link.device(), kClone), SerialOpen::Opened);
         link.goAway();  // and nobody has asked yet
         const std::uint8_t out[3] = {1, 2, 3};
         EXPECT_EQ(port->write(out, 3), 0);
         EXPECT_TRUE(port->isGone());
     }},
    {"AGonePortOpensNoOtherDeviceUntilClosed",
     [](Link& link) {
         auto port = link.makePort();
         ASSERT_EQ(port->open(link.device(), kClone), SerialOpen::Opened);
         link.goAway();
         ASSERT_TRUE(port->isGone());
         EXPECT_EQ(port->open(link.spareDevice(), kClone), SerialOpen::AlreadyOpen);
         port->close();
         // Closed, nothing of the gone device stays held here.
         auto other = link.makePort();
         EXPECT_EQ(other->open(link.device(), kClone), SerialOpen::CannotOpen);
         EXPECT_EQ(port->open(link.spareDevice(), kClone), SerialOpen::Opened);
     }},
};

enum class Kind { Scripted, Pty };

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}
void PrintTo(Kind kind, std::ostream* os) {
    *os << (kind == Kind::Scripted ? "scripted port" : "Qt port on a pseudo-terminal");
}

class SerialPortContract : public ::testing::TestWithParam<std::tuple<Kind, Case>> {};

TEST_P(SerialPortContract, Holds) {
    const auto& [kind, c] = GetParam();
    std::unique_ptr<Link> link;
    if (kind == Kind::Scripted)
        link = std::make_unique<ScriptedLink>();
    else
        link = std::make_unique<PtyLink>();
    c.run(*link);
}

INSTANTIATE_TEST_SUITE_P(
    BothPorts, SerialPortContract,
    ::testing::Combine(::testing::Values(Kind::Scripted, Kind::Pty), ::testing::ValuesIn(kCases)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param) == Kind::Scripted ? "Scripted_" : "Pty_") +
               std::get<1>(info.param).name;
    });

}  // namespace
