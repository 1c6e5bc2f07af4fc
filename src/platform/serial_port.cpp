/*
 * Keeps one port factory and one device lister for the whole process, and parses line settings. A
 * setter replaces the stored function, so the next create or list call already uses the new one.
 */
#include "platform/serial_port.h"

#include <cstdio>

namespace platform {
namespace {
SerialPortFactory& Factory() {
    static SerialPortFactory factory;
    return factory;
}
SerialDeviceLister& Lister() {
    static SerialDeviceLister lister;
    return lister;
}
}  // namespace

bool parseLineSettings(const std::string& text, LineSettings& settings) {
    LineSettings parsed;
    char parity = 0;
    char tail = 0;
    // The last %c catches leftover text: "9600,N,8,2" converts four items and passes,
    // "9600,N,8,2x" converts five and fails.
    if (std::sscanf(text.c_str(), "%d,%c,%d,%d%c", &parsed.baudRate, &parity, &parsed.dataBits,
                    &parsed.stopBits, &tail) != 4)
        return false;
    parsed.parity = parity;
    settings = parsed;
    return true;
}

std::unique_ptr<SerialPort> createSerialPort() {
    return Factory() ? Factory()() : nullptr;
}

void setSerialPortFactory(SerialPortFactory factory) {
    Factory() = std::move(factory);
}

std::vector<SerialDeviceInfo> listSerialDevices() {
    return Lister() ? Lister()() : std::vector<SerialDeviceInfo>{};
}

void setSerialDeviceLister(SerialDeviceLister lister) {
    Lister() = std::move(lister);
}

}  // namespace platform
