#pragma once
// The configured serial port: COMn by number, 0 for none. The radio object reads it from the
// settings at start-up; the port setup (transfer/serial_port.h) changes it.
extern int PortNumber;
