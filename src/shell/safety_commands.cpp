/*
 * Flips the stored data-safety options from their menu commands and draws the check marks from the
 * stored values. One table ties each command id to its option, and both functions walk it, so a
 * new row serves the toggle and the check mark alike.
 */
#include "shell/safety_commands.h"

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

void ToggleSafetySwitch(const CRadio& radio, platform::MainWindow& window, int commandId) {
    for (const SafetySwitch& s : kSwitches) {
        // An id outside the table changes nothing.
        if (s.commandId != commandId) continue;
        SetSafetyEnabled(radio, s.option, !SafetyEnabled(radio, s.option));
        ShowSafetyOptions(radio, window);
    }
}

void ShowSafetyOptions(const CRadio& radio, platform::MainWindow& window) {
    for (const SafetySwitch& s : kSwitches)
        window.checkMenuItem(s.commandId, SafetyEnabled(radio, s.option));
}
