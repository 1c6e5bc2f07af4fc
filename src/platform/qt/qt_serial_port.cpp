#include "platform/qt/qt_serial_port.h"

#include <QSerialPort>
#include <QString>
#include <cerrno>
#include <set>

#ifdef Q_OS_UNIX
#include <fcntl.h>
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
    }
    ~QtSerialPort() override { close(); }

    SerialOpen open(const std::string& device, const LineSettings& settings) override;
    std::string openDetail() const override { return detail_; }
    bool isOpen() const override { return port_.isOpen(); }
    void close() override;
    int write(const std::uint8_t* bytes, int count) override;
    int read(std::uint8_t* bytes, int count) override;
    void clear(SerialQueue queue) override {
        port_.clear(queue == SerialQueue::Transmit ? QSerialPort::Output : QSerialPort::Input);
    }
    bool takeError() override { return std::exchange(error_, false); }
    // A pseudo-terminal refuses these with an unsupported-operation error; the port is fine.
    bool setDtr(bool on) override { return port_.setDataTerminalReady(on); }
    bool setRts(bool on) override { return port_.setRequestToSend(on); }
    void onBytesArrived(std::function<void()> call) override { arrived_ = std::move(call); }

  private:
    SerialOpen classifyFailure(const std::string& device);

    QSerialPort port_;
    std::string held_;
    std::string detail_;
    bool error_ = false;
    std::function<void()> arrived_;
};

SerialOpen QtSerialPort::open(const std::string& device, const LineSettings& settings) {
    detail_.clear();
    const std::string canonical = Canonical(device);
    if (port_.isOpen() || HeldDevices().contains(canonical)) return SerialOpen::AlreadyOpen;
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
    return SerialOpen::Opened;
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
        if (why == EACCES || why == EPERM) detail_ = "No permission to open " + device + ".";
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
    if (!port_.isOpen()) return;
    port_.close();
    HeldDevices().erase(held_);
    held_.clear();
}

// bytesWritten only means handed to the system, which is what the count here means too.
int QtSerialPort::write(const std::uint8_t* bytes, int count) {
    if (!port_.isOpen()) return 0;
    const qint64 taken = port_.write(reinterpret_cast<const char*>(bytes), count);
    if (taken < 0) {
        error_ = true;
        return 0;
    }
    port_.flush();
    return static_cast<int>(taken);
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

}  // namespace

std::unique_ptr<SerialPort> createQtSerialPort() {
    return std::make_unique<QtSerialPort>();
}

}  // namespace platform::qt
