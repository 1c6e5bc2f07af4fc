/*
 * Stores the chosen band plan region and redraws the region items' check marks from the stored
 * value, so the menu follows the setting.
 */
#include "shell/region_commands.h"

#include "model/band_plan.h"
#include "resources/menu.h"

void ChooseRegion(const CRadio& radio, platform::MainWindow& window, int commandId) {
    // The region commands must have consecutive ids: CmdRegion1 + 1 gives kFirstRegion + 1.
    SetChosenRegion(radio, commandId - CmdRegion1 + kFirstRegion);
    ShowRegionChoice(radio, window);
}

void ShowRegionChoice(const CRadio& radio, platform::MainWindow& window) {
    const int chosen = ChosenRegion(radio);
    for (int region = kFirstRegion; region <= kLastRegion; ++region)
        window.checkMenuItem(CmdRegion1 + region - kFirstRegion, region == chosen);
}
