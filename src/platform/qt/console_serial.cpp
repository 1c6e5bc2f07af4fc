#include "platform/qt/console_serial.h"

#include <QCoreApplication>

#include "platform/clock.h"
#include "platform/qt/qt_serial_port.h"

namespace platform::qt {

void StartConsoleSerial() {
    // Qt reads its own options from the arguments it is given; the program's stay untouched.
    static int argc = 1;
    static char name[] = "kvclone-cli";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    setSerialPortFactory(createQtSerialPort);
    setEventPump([] { QCoreApplication::processEvents(); });
}

}  // namespace platform::qt
