#pragma once
// The Options menu's switches of the data-safety steps.
#include "platform/main_window.h"
#include "radio/radio.h"

// Turns the switch of the menu command id on or off, as the settings file keeps it.
void ToggleSafetySwitch(const CRadio& radio, platform::MainWindow& window, int commandId);
// The switches' check marks as the settings file keeps them.
void ShowSafetyOptions(const CRadio& radio, platform::MainWindow& window);
