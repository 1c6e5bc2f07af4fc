#pragma once
// The serial port on QSerialPort. Needs a QCoreApplication (or QApplication) for its arrival
// calls; reading and writing work without a running event loop.
#include <memory>
#include <vector>

#include "platform/serial_port.h"

namespace platform::qt {

std::unique_ptr<SerialPort> createQtSerialPort();
// The serial devices a cloning cable may be: on Linux the USB serial devices (ttyUSB, ttyACM)
// with their stable names under /dev/serial/by-id; elsewhere every port the system lists.
std::vector<SerialDeviceInfo> listQtSerialDevices();

}  // namespace platform::qt
