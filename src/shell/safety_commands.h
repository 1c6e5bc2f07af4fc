#pragma once
// The menu commands of the data-safety steps: File > Compare With... and Open Backup..., and the
// Options menu's switches.
#include "platform/main_window.h"
#include "radio/radio.h"

// False for an id that is not one of these commands.
bool DispatchSafetyCommand(CRadio& radio, platform::MainWindow& window, int id);
// The switches' check marks as the settings file keeps them.
void ShowSafetyOptions(platform::MainWindow& window);
