#include "shell/safety_commands.h"

#include "files/backups.h"
#include "files/compare_dialog.h"
#include "model/image_map.h"
#include "resources/menu.h"
#include "transfer/safety_options.h"

namespace {

struct SafetySwitch {
    int commandId;
    SafetyOption option;
};
constexpr SafetySwitch kSwitches[] = {
    {CmdCheckBeforeWrite, SafetyOption::CheckBeforeWrite},
    {CmdVerifyAfterWrite, SafetyOption::VerifyAfterWrite},
    {CmdBackupReads, SafetyOption::BackupReads},
};

}  // namespace

bool DispatchSafetyCommand(CRadio& radio, platform::MainWindow& window, int id) {
    if (id == CmdCompareWith) {
        radio.PanelToBuffer(RadioBuffer);  // the data as the panel shows it
        CompareWithFile(radio, &window);
        return true;
    }
    if (id == CmdOpenBackup) {
        OpenBackup(radio, &window);
        return true;
    }
    for (const SafetySwitch& s : kSwitches) {
        if (s.commandId != id) continue;
        SetSafetyEnabled(s.option, !SafetyEnabled(s.option));
        ShowSafetyOptions(window);
        return true;
    }
    return false;
}

void ShowSafetyOptions(platform::MainWindow& window) {
    for (const SafetySwitch& s : kSwitches)
        window.checkMenuItem(s.commandId, SafetyEnabled(s.option));
}
