#pragma once
// The Options menu's choice of the band plan region that the band map and the channel check
// use.
#include "platform/main_window.h"
#include "radio/radio.h"

// Keeps the region of a command CmdRegion1..CmdRegion3 in the settings and shows it chosen.
void ChooseRegion(const CRadio& radio, platform::MainWindow& window, int commandId);
// The check mark beside the region in use.
void ShowRegionChoice(const CRadio& radio, platform::MainWindow& window);
