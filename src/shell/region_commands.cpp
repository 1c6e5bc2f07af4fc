/*
 * Translates region menu commands into the band plan's region and shows the choice as a check
 * mark.
 */
#include "shell/region_commands.h"

#include "model/band_plan.h"
#include "resources/menu.h"

void ChooseRegion(platform::MainWindow& window, int commandId) {
    // CmdRegion2 (162) lies one above CmdRegion1, giving kFirstRegion plus one.
    SetChosenRegion(commandId - CmdRegion1 + kFirstRegion);
    ShowRegionChoice(window);
}

void ShowRegionChoice(platform::MainWindow& window) {
    const int chosen = ChosenRegion();
    for (int region = kFirstRegion; region <= kLastRegion; ++region)
        window.checkMenuItem(CmdRegion1 + region - kFirstRegion, region == chosen);
}
