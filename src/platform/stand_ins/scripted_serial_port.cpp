/*
 * Plays serial ports in memory. Bytes from feed, or echoed by write, queue in waiting until read
 * takes them; bytes written collect in written and go to onWrite, where a test can answer. The
 * ports share one ScriptedSerialPorts, which counts their opens and closes and knows which devices
 * are held.
 */
#include "platform/stand_ins/scripted_serial_port.h"

#include <algorithm>
#include <utility>

#include "platform/clock.h"

namespace platform {

ScriptedSerialPort::ScriptedSerialPort(ScriptedSerialPorts& ports) : ports_(ports) {
    ports_.live_.push_back(this);
}

ScriptedSerialPort::~ScriptedSerialPort() {
    // The port reaches into its ScriptedSerialPorts even here, so that object must outlive it.
    std::erase(ports_.live_, this);
}

// The pause may close the port, and so end this object: it is not touched after it.
bool ScriptedSerialPort::waitForBytes(int) {
    if (!waiting.empty() || !isOpen()) return isOpen();
    // One pause stands for the whole wait, whatever time was asked. Bytes that come during it are
    // found by the next read or wait.
    clock().pause();
    return false;
}

void ScriptedSerialPort::feed(const std::vector<std::uint8_t>& bytes) {
    waiting.insert(waiting.end(), bytes.begin(), bytes.end());
    // Bytes fed to a closed port are queued without a call, and the next successful open discards
    // them.
    if (arrived_ && !bytes.empty() && isOpen()) arrived_();
}

SerialOpen ScriptedSerialPort::open(const std::string& path, const LineSettings& lineSettings) {
    detail_.clear();
    // As on the real port: a device held here, by this port (even one gone but not yet closed)
    // or another, is already open, and the open port keeps its device and settings.
    if (open_ || ports_.holds(path)) return SerialOpen::AlreadyOpen;
    // Set before the refusal check, so a refused open still shows what was asked for.
    device = path;
    settings = lineSettings;
    if (auto r = ports_.refuse.find(path); r != ports_.refuse.end()) {
        detail_ = r->second.detail;
        return r->second.result;
    }
    open_ = true;
    ports_.opened.push_back(path);
    waiting.clear();
    return SerialOpen::Opened;
}

void ScriptedSerialPort::close() {
    // Tests open_ and not isOpen(), so a port whose device is gone can still be closed and
    // counted.
    if (!open_) return;
    open_ = false;
    ++ports_.closes;
    if (dtr || rts) ++ports_.closesWithLinesUp;
}

int ScriptedSerialPort::write(const std::uint8_t* bytes, int count) {
    if (!isOpen()) return 0;
    const int taken = writeLimit < 0 ? count : std::min(count, writeLimit);
    std::vector<std::uint8_t> sent(bytes, bytes + taken);
    written.insert(written.end(), sent.begin(), sent.end());
    // The echo is queued without an arrival call, and ahead of any reply that onWrite feeds.
    if (echo) waiting.insert(waiting.end(), sent.begin(), sent.end());
    if (onWrite) onWrite(sent);
    return taken;
}

int ScriptedSerialPort::read(std::uint8_t* bytes, int count) {
    if (!isOpen()) return 0;
    if (failNextRead_) {
        // The failure happens once and leaves the waiting bytes for the next read.
        failNextRead_ = false;
        error_ = true;
        return 0;
    }
    int taken = 0;
    while (taken < count && !waiting.empty()) {
        bytes[taken++] = waiting.front();
        waiting.pop_front();
    }
    return taken;
}

void ScriptedSerialPort::clear(SerialQueue queue) {
    if (queue == SerialQueue::Transmit) {
        ++transmitClears;
    } else {
        ++receiveClears;
        waiting.clear();
    }
}

bool ScriptedSerialPort::takeError() {
    return std::exchange(error_, false);
}

bool ScriptedSerialPort::setDtr(bool on) {
    if (!modemLines || !isOpen()) return false;
    dtr = on;
    return true;
}

bool ScriptedSerialPort::setRts(bool on) {
    if (!modemLines || !isOpen()) return false;
    rts = on;
    return true;
}

ScriptedSerialPorts::ScriptedSerialPorts() {
    setSerialPortFactory([this] {
        auto port = std::make_unique<ScriptedSerialPort>(*this);
        ++created;
        // Runs before the caller gets the port, so its settings are in place for the first open.
        if (prepare) prepare(*port);
        return port;
    });
}

ScriptedSerialPorts::~ScriptedSerialPorts() {
    setSerialPortFactory(nullptr);
}

bool ScriptedSerialPorts::holds(const std::string& path) const {
    return std::ranges::any_of(live_, [&](auto* p) { return p->open_ && p->device == path; });
}

ScriptedSerialPort* ScriptedSerialPorts::openPort() const {
    auto it = std::ranges::find_if(live_, [](auto* p) { return p->isOpen(); });
    return it == live_.end() ? nullptr : *it;
}

}  // namespace platform
