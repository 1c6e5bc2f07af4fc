#include "platform/qt/qt_serial_port.h"

#include <QSerialPort>
#include <QSerialPortInfo>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform::qt {
namespace {

// Devices this process holds, so that a second open is "already open" rather than "in use".
std::set<std::string>& HeldDevices() {
    static std::set<std::string> held;
    return held;
}

std::string Canonical(const std::string& device) {
#ifdef Q_OS_UNIX
    if (char* real = ::realpath(device.c_str(), nullptr)) {
        std::string path = real;
        ::free(real);
        return path;
    }
#endif
    return device;
}

QSerialPort::Parity ParityOf(char parity) {
    switch (parity) {
        case 'E':
        case 'e':
            return QSerialPort::EvenParity;
        case 'O':
        case 'o':
            return QSerialPort::OddParity;
        case 'M':
        case 'm':
            return QSerialPort::MarkParity;
        case 'S':
        case 's':
            return QSerialPort::SpaceParity;
        default:
            return QSerialPort::NoParity;
    }
}

class QtSerialPort : public SerialPort {
  public:
    QtSerialPort() {
        QObject::connect(&port_, &QSerialPort::readyRead, [this] {
            if (arrived_) arrived_();
        });
        // Qt reports a device that has gone again and again for as long as it stays open, so
        // it is let go at once. Qt's own read of bytes that read() has already taken from the
        // device fails too, with the same resource error, while the device is still there:
        // only a line that has hung up counts as gone.
        QObject::connect(&port_, &QSerialPort::errorOccurred,
                         [this](QSerialPort::SerialPortError e) {
                             if (e == QSerialPort::ResourceError || e == QSerialPort::ReadError)
                                 letGoIfGone(e == QSerialPort::ResourceError);
                         });
    }
    ~QtSerialPort() override { close(); }

    SerialOpen open(const std::string& device, const LineSettings& settings) override;
    std::string openDetail() const override { return detail_; }
    bool isOpen() const override { return port_.isOpen(); }
    bool isGone() override;
    void close() override;
    int write(const std::uint8_t* bytes, int count) override;
    int read(std::uint8_t* bytes, int count) override;
    bool waitForBytes(int milliseconds) override;
    void clear(SerialQueue queue) override {
        port_.clear(queue == SerialQueue::Transmit ? QSerialPort::Output : QSerialPort::Input);
    }
    bool takeError() override { return std::exchange(error_, false); }
    // A pseudo-terminal refuses these with an unsupported-operation error; the port is fine.
    // A port let go because its device went away has no lines to set.
    bool setDtr(bool on) override { return port_.isOpen() && port_.setDataTerminalReady(on); }
    bool setRts(bool on) override { return port_.isOpen() && port_.setRequestToSend(on); }
    void onBytesArrived(std::function<void()> call) override { arrived_ = std::move(call); }

  private:
    SerialOpen classifyFailure(const std::string& device);
    void letGoIfGone(bool reportedGone);

    QSerialPort port_;
    std::string held_;
    std::string detail_;
    bool error_ = false;
    bool gone_ = false;
    std::function<void()> arrived_;
};

SerialOpen QtSerialPort::open(const std::string& device, const LineSettings& settings) {
    detail_.clear();
    const std::string canonical = Canonical(device);
    // A port whose device has gone still holds it until closed, and opens nothing else: its
    // name would stay held for good otherwise.
    if (!held_.empty() || HeldDevices().contains(canonical)) return SerialOpen::AlreadyOpen;
#ifdef Q_OS_UNIX
    // QSerialPort opens a regular file and only fails later, with a vague error.
    struct stat st {};
    if (::stat(device.c_str(), &st) == 0 && !S_ISCHR(st.st_mode)) return SerialOpen::Unsupported;
#endif
    // The lock that keeps other programs off the device is named after the port's name: open
    // the device the path resolves to, so that every link to it and its own name share one lock.
    port_.setPortName(QString::fromStdString(canonical));
    port_.setBaudRate(settings.baudRate);
    port_.setParity(ParityOf(settings.parity));
    port_.setDataBits(static_cast<QSerialPort::DataBits>(settings.dataBits));
    port_.setStopBits(settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) return classifyFailure(device);
    // Bytes from before the open may still be delivered: start with both queues empty.
    port_.clear(QSerialPort::AllDirections);
    port_.readAll();
    held_ = canonical;
    HeldDevices().insert(held_);
    error_ = false;
    gone_ = false;
    return SerialOpen::Opened;
}

bool QtSerialPort::isGone() {
    letGoIfGone(false);
    return gone_;
}

// A terminal whose device has gone is hung up: it polls as hung up for good, and reads find
// nothing. The device is closed then, but stays held until the program closes the port. Where
// the line cannot be polled, a resource error that Qt reports (reportedGone) is taken for it.
void QtSerialPort::letGoIfGone([[maybe_unused]] bool reportedGone) {
    if (!port_.isOpen()) return;
#ifdef Q_OS_UNIX
    pollfd line{static_cast<int>(port_.handle()), POLLIN, 0};
    const bool gone = ::poll(&line, 1, 0) == 1 && (line.revents & (POLLHUP | POLLNVAL));
#else
    const bool gone = reportedGone;
#endif
    if (!gone) return;
    gone_ = true;
    port_.close();
}

// QSerialPort reports a device held by another program, one without permission and, on some
// machines, even a missing one alike, so look at the device ourselves first and trust Qt's
// account only for a terminal that we could open.
SerialOpen QtSerialPort::classifyFailure(const std::string& device) {
    const bool lockedByAnother = port_.errorString().contains("lock", Qt::CaseInsensitive);
#ifdef Q_OS_UNIX
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int why = errno;
        if (why == EBUSY) return SerialOpen::InUse;
        if (why == EACCES || why == EPERM) detail_ = "No permission to open the device.";
        return SerialOpen::CannotOpen;
    }
    const bool terminal = ::isatty(fd);
    ::close(fd);
    if (!terminal) return SerialOpen::Unsupported;
    return lockedByAnother ? SerialOpen::InUse : SerialOpen::CannotOpen;
#else
    const auto error = port_.error();
    if (error == QSerialPort::DeviceNotFoundError) return SerialOpen::CannotOpen;
    if (lockedByAnother || error == QSerialPort::PermissionError) return SerialOpen::InUse;
    return SerialOpen::CannotOpen;
#endif
}

void QtSerialPort::close() {
    if (port_.isOpen()) port_.close();
    gone_ = false;
    HeldDevices().erase(held_);
    held_.clear();
}

// bytesWritten only means handed to the system, which is what the count here means too. A
// device found gone while the bytes were handed over took none of them.
int QtSerialPort::write(const std::uint8_t* bytes, int count) {
    if (!port_.isOpen()) return 0;
    const qint64 taken = port_.write(reinterpret_cast<const char*>(bytes), count);
    if (taken < 0) {
        error_ = true;
        return 0;
    }
    port_.flush();
    return gone_ ? 0 : static_cast<int>(taken);
}

// A read that finds nothing can leave QSerialPort's own read notifier off for good, so bytes
// are taken from its buffer first and then from the device itself.
int QtSerialPort::read(std::uint8_t* bytes, int count) {
    if (!port_.isOpen() || count <= 0) return 0;
    auto* out = reinterpret_cast<char*>(bytes);
    qint64 taken = port_.read(out, count);
    if (taken < 0) {
        error_ = true;
        taken = 0;
    }
#ifdef Q_OS_UNIX
    if (taken < count) {
        const ssize_t more = ::read(static_cast<int>(port_.handle()), out + taken, count - taken);
        if (more > 0)
            taken += more;
        else if (more < 0 && errno != EAGAIN && errno != EINTR)
            error_ = true;
    }
#else
    if (taken < count && port_.waitForReadyRead(0)) {
        const qint64 more = port_.read(out + taken, count - taken);
        if (more > 0) taken += more;
    }
#endif
    return static_cast<int>(taken);
}

// Reads go to the device itself (above), so the wait does too: the thread sleeps in poll until
// the device has a byte, hangs up or the time is over.
bool QtSerialPort::waitForBytes(int milliseconds) {
    if (!port_.isOpen() || gone_) return false;
    if (port_.bytesAvailable() > 0) return true;
#ifdef Q_OS_UNIX
    pollfd p{static_cast<int>(port_.handle()), POLLIN, 0};
    return ::poll(&p, 1, milliseconds) > 0 && (p.revents & POLLIN);
#else
    return port_.waitForReadyRead(milliseconds);
#endif
}

std::string UsbIdOf(const QSerialPortInfo& info) {
    if (!info.hasVendorIdentifier() || !info.hasProductIdentifier()) return "";
    return QString::asprintf("%04x:%04x", info.vendorIdentifier(), info.productIdentifier())
        .toStdString();
}

bool IsCableCandidate(const std::string& path) {
#ifdef Q_OS_LINUX
    return path.starts_with("/dev/ttyUSB") || path.starts_with("/dev/ttyACM");
#else
    return !path.empty();
#endif
}

// ttyUSB2 before ttyUSB10.
bool NaturalLess(const SerialDeviceInfo& a, const SerialDeviceInfo& b) {
    const auto key = [](const std::string& path) {
        const auto digits = path.find_last_not_of("0123456789") + 1;
        return std::pair(path.substr(0, digits), path.size() - digits);
    };
    const auto ka = key(a.path), kb = key(b.path);
    return ka != kb ? ka < kb : a.path < b.path;
}

#ifdef Q_OS_LINUX
// Each device's stable name: the link under /dev/serial/by-id that leads to it.
void AddStableNames(std::vector<SerialDeviceInfo>& devices) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/dev/serial/by-id", error)) {
        const std::string target = fs::canonical(entry.path(), error).string();
        if (error) continue;
        for (SerialDeviceInfo& device : devices)
            if (device.path == target) device.stableName = entry.path().string();
    }
}
#endif

}  // namespace

std::unique_ptr<SerialPort> createQtSerialPort() {
    return std::make_unique<QtSerialPort>();
}

std::vector<SerialDeviceInfo> listQtSerialDevices() {
    std::vector<SerialDeviceInfo> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const std::string path = info.systemLocation().toStdString();
        if (IsCableCandidate(path))
            devices.push_back({path, info.description().toStdString(), "",
                               info.manufacturer().toStdString(), UsbIdOf(info)});
    }
    std::sort(devices.begin(), devices.end(), NaturalLess);
#ifdef Q_OS_LINUX
    AddStableNames(devices);
#endif
    return devices;
}

}  // namespace platform::qt
