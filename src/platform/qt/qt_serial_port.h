#pragma once
// The serial port on QSerialPort. Needs a QCoreApplication (or QApplication) for its arrival
// calls; reading and writing work without a running event loop.
#include <memory>

#include "platform/serial_port.h"

namespace platform::qt {

std::unique_ptr<SerialPort> createQtSerialPort();

}  // namespace platform::qt
