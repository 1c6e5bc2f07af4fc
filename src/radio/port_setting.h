#pragma once
// The configured serial port, COMn by number, 0 for none, as the settings section holds it: the
// program's clone port starts from it; the port setup (transfer/clone_port.h) changes it.
#include <string>

int ConfiguredPortNumber(const std::string& settingsSection);
