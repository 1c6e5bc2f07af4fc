/*
 * Runs the menu commands and keeps the Undo and Redo items and the caption in step with the data.
 * DispatchCommand finds the command's entry in kCommands, commits the settings panel to
 * RadioBuffer if the entry asks for it, runs the action, records what changed for undo and
 * refreshes the window. The actions are thin: they pick what they need from CRadio and
 * ProgramState and call the module that does the work. ShowDataState is also called by the window
 * procedures, because the panel can change without a command.
 */
#include "shell/menu_commands.h"

#include <algorithm>
#include <array>

#include "exchange/exchange_commands.h"
#include "files/backups.h"
#include "files/compare_dialog.h"
#include "files/data_history.h"
#include "files/radio_file_dialog.h"
#include "memory/band_map_window.h"
#include "memory/channel_grid.h"
#include "memory/channel_plan_dialog.h"
#include "memory/channel_sort_dialog.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "model/undo_history.h"
#include "platform/host.h"
#include "print/print_listing.h"
#include "resources/menu.h"
#include "shell/about_box.h"
#include "shell/region_commands.h"
#include "shell/safety_commands.h"
#include "shell/settings_panel.h"
#include "transfer/cable_test.h"
#include "transfer/checked_send.h"
#include "transfer/clone_port.h"
#include "transfer/transfer_dialogs.h"

namespace {

using Action = void (*)(CRadio&, ProgramState&, platform::MainWindow&);

// A transfer opens the port when it starts and gives the device back when it is done.
template <typename Transfer>
void OnOpenPort(ClonePort& port, platform::MainWindow& window, Transfer transfer) {
    // When no port can be had, the transfer is not started and there is nothing to close.
    if (!port.PortForTransfer(&window, kCloneLineSettings)) return;
    transfer();
    port.ClosePort();
}

// Nothing changes until the read is complete: Cancel or a failed read leaves the data, its
// file name and its history as they were.
void ReceiveFromRadio(CRadio& radio, ProgramState& program, platform::MainWindow& window) {
    // Asked before the port is opened, so that a refusal here leaves the device untouched.
    if (!radio.QuerySave(&window, "Save the changes to %s before reading the radio?")) return;
    OnOpenPort(program.port, window, [&] {
        ReceiveIntoRadioBuffer(radio, InTransferDialog(radio, program.port, &window), &window);
    });
}

// The table commits the panel before this runs, so settings just changed there are sent as well.
void SendToRadio(CRadio& radio, ProgramState& program, platform::MainWindow& window) {
    OnOpenPort(program.port, window, [&] { SendWithSafetySteps(radio, program.port, &window); });
}

void ShowHelp(platform::MainWindow& window, const std::string& file,
              platform::HelpRequest::Kind kind) {
    platform::host().showHelp(&window, file, {kind, 0, ""});
}

// The index is a template argument so that each VFO gets a plain function of its own, which fits
// the Action pointer; a lambda that captured the index would not.
template <int Index>
void EditVfoCommand(CRadio& radio, ProgramState&, platform::MainWindow& window) {
    EditVfo(radio, &window, Index);
}

// Passes on the command id itself, such as 161 for CmdRegion1, not the region's number.
template <int Id>
void RegionCommand(CRadio& radio, ProgramState&, platform::MainWindow& window) {
    ChooseRegion(radio, window, Id);
}

// One function for each of the three switches in the Options menu; the command id tells
// ToggleSafetySwitch which one to turn.
template <int Id>
void ToggleSwitchCommand(CRadio& radio, ProgramState&, platform::MainWindow& window) {
    ToggleSafetySwitch(radio, window, Id);
}

// One row of the command table: which command, whether the panel goes first, and what to run.
struct CommandEntry {
    // Must be unique in the table: the search stops at the first match, so a second entry with the
    // same id would never run.
    int id;
    bool commitPanel;  // the settings panel is read into RadioBuffer before the action
    // Must not be null, as it is called without a test. The array's size is written out by hand:
    // if it exceeds the number of entries, the spare ones get id 0 and a null action, while too
    // small a size does not compile.
    Action action;
};

// New, Open, Save and Save As commit the panel themselves; Print lists RadioBuffer as it is.
// Undo and Redo commit the panel first, so that a setting just changed there is the step undone.
const std::array<CommandEntry, 41> kCommands{{
    {CmdGetData, false, ReceiveFromRadio},
    {CmdSendData, true, SendToRadio},
    {CmdCommSetup, false,
     [](CRadio&, ProgramState& p, platform::MainWindow& w) {
         // The same line settings that OnOpenPort uses for a transfer.
         p.port.SetupPort(&w, kCloneLineSettings);
     }},
    {CmdTestCable, false,
     [](CRadio& r, ProgramState& p, platform::MainWindow& w) { ShowCableTest(r, p.port, &w); }},
    {CmdViewMemory, true,
     [](CRadio& r, ProgramState&, platform::MainWindow& w) { r.ShowMemoryList(&w); }},
    {CmdChannelGrid, true,
     [](CRadio& r, ProgramState&, platform::MainWindow& w) { ShowChannelGrid(r, &w); }},
    {CmdBandMap, true,
     [](CRadio& r, ProgramState&, platform::MainWindow& w) { ShowBandMap(r, &w); }},
    {CmdCheckChannels, true,
     [](CRadio& r, ProgramState&, platform::MainWindow& w) { ShowChannelCheck(r, &w); }},
    {CmdMerge, true,
     [](CRadio& r, ProgramState& p, platform::MainWindow&) { r.MergeFromFile(p.exchange.merge); }},
    {CmdCallVhf, true,
     [](CRadio& r, ProgramState&, platform::MainWindow& w) { r.EditVhfCall(&w); }},
    {CmdCallUhf, true,
     [](CRadio& r, ProgramState&, platform::MainWindow& w) { r.EditUhfCall(&w); }},
    {CmdAutoDial, true,
     [](CRadio& r, ProgramState& p, platform::MainWindow&) { r.EditAutoDial(p.autoDial); }},
    {CmdVfo127, true, EditVfoCommand<Vfo127>},
    {CmdVfo144, true, EditVfoCommand<Vfo144>},
    {CmdVfo360, true, EditVfoCommand<Vfo360>},
    {CmdVfo440, true, EditVfoCommand<Vfo440>},
    {CmdVfo900, true, EditVfoCommand<Vfo900>},
    {CmdImport, true,
     [](CRadio& r, ProgramState& p, platform::MainWindow&) { RunImport(r, p.exchange.import); }},
    {CmdExport, true, [](CRadio& r, ProgramState&, platform::MainWindow&) { ChooseExportFile(r); }},
    {CmdUndo, true,
     [](CRadio& r, ProgramState&, platform::MainWindow&) {
         // The member pointer gives the direction; Undo and Redo otherwise share the same path.
         StepDataHistory(r, &UndoHistory::Undo);
     }},
    {CmdRedo, true,
     [](CRadio& r, ProgramState&, platform::MainWindow&) {
         StepDataHistory(r, &UndoHistory::Redo);
     }},
    {CmdSortChannels, true,
     [](CRadio& r, ProgramState&, platform::MainWindow& w) { SortChannels(r, &w); }},
    {CmdNew, false, [](CRadio& r, ProgramState&, platform::MainWindow&) { r.NewFile(); }},
    {CmdOpen, false, [](CRadio& r, ProgramState&, platform::MainWindow&) { r.OpenFile(); }},
    {CmdSave, false, [](CRadio& r, ProgramState&, platform::MainWindow&) { r.SaveFile(); }},
    {CmdSaveAs, false, [](CRadio& r, ProgramState&, platform::MainWindow&) { r.SaveFileAs(); }},
    {CmdPrint, false,
     [](CRadio& r, ProgramState&, platform::MainWindow& w) { PrintListing(r, &w); }},
    {CmdPrintPreview, false,
     [](CRadio& r, ProgramState&, platform::MainWindow& w) { PreviewListing(r, &w); }},
    {CmdCompareWith, true,
     [](CRadio& r, ProgramState&, platform::MainWindow& w) { CompareWithFile(r, &w); }},
    {CmdOpenBackup, false,
     [](CRadio& r, ProgramState&, platform::MainWindow& w) { OpenBackup(r, &w); }},
    {CmdCheckBeforeWrite, false, ToggleSwitchCommand<CmdCheckBeforeWrite>},
    {CmdVerifyAfterWrite, false, ToggleSwitchCommand<CmdVerifyAfterWrite>},
    {CmdBackupReads, false, ToggleSwitchCommand<CmdBackupReads>},
    {CmdRegion1, false, RegionCommand<CmdRegion1>},
    {CmdRegion2, false, RegionCommand<CmdRegion2>},
    {CmdRegion3, false, RegionCommand<CmdRegion3>},
    {CmdExit, false, [](CRadio&, ProgramState&, platform::MainWindow& w) { w.postClose(); }},
    {CmdHelpContents, false,
     [](CRadio& r, ProgramState&, platform::MainWindow& w) {
         ShowHelp(w, r.helpPath, platform::HelpRequest::Contents);
     }},
    {CmdHelpSearch, false,
     [](CRadio& r, ProgramState&, platform::MainWindow& w) {
         ShowHelp(w, r.helpPath, platform::HelpRequest::PartialKey);
     }},
    {CmdHelpHowTo, false,
     [](CRadio&, ProgramState&, platform::MainWindow& w) {
         // Help on using help comes from a file of its own, not from the program's helpPath.
         ShowHelp(w, "WINHELP.HLP", platform::HelpRequest::Contents);
     }},
    {CmdAbout, false, [](CRadio&, ProgramState&, platform::MainWindow& w) { ShowAbout(&w); }},
}};

}  // namespace

// Returns 1 once the command's action has run, even if the user cancelled it, and 0 for an unknown
// id, with nothing touched. For CmdVfo144 the panel is committed first, then EditVfo runs, and the
// edit is recorded and shown after it returns.
int DispatchCommand(CRadio& radio, ProgramState& program, platform::MainWindow& window, int id) {
    const auto entry = std::find_if(kCommands.begin(), kCommands.end(),
                                    [id](const CommandEntry& e) { return e.id == id; });
    if (entry == kCommands.end()) return 0;
    // Has to come before the action, which may read RadioBuffer or replace it; committed later,
    // the panel's settings could overwrite the action's result.
    if (entry->commitPanel) radio.PanelToBuffer(radio.data.RadioBuffer);
    entry->action(radio, program, window);
    radio.data.RecordDataChange();  // also what an action wrote into RadioBuffer without a commit
    // The window is still there after CmdExit, because that action only posts the close.
    ShowDataState(radio, window);
    return 1;
}

// A setting changed in the panel and not yet committed is a step to undo, and leaves nothing
// to redo: the commit before Redo would drop the steps ahead. It is a change not saved, too.
void ShowDataState(const CRadio& radio, platform::MainWindow& window) {
    const UndoHistory& history = radio.data.history;
    // Only compares: the panel's settings stay uncommitted, so refreshing the window adds no step
    // to the history.
    const bool panelChanged = PanelDiffersFrom(radio, radio.data.RadioBuffer);
    const bool canUndo = history.CanUndo() || panelChanged;
    // Undone as far as the history reaches, but not back to where it started.
    const bool outOfReach = !canUndo && history.DroppedOldest();
    // With no step left, the panel unchanged and older steps dropped, the item is greyed and its
    // text says why. In every other case the plain text is set again, since the longer one would
    // otherwise remain.
    window.setItemText(CmdUndo, outOfReach ? "&Undo (only the last " +
                                                 std::to_string(UndoHistory::kMaxSteps) +
                                                 " changes are kept)"
                                           : "&Undo");
    window.enableItem(CmdUndo, canUndo);
    // With steps ahead in the history but an uncommitted panel change, Undo is offered and Redo is
    // not.
    window.enableItem(CmdRedo, history.CanRedo() && !panelChanged);
    window.setCaption(DataCaption(radio, radio.file.modified || panelChanged));
}

// VFOs are edited by the same EditMemory as other records; index picks the record, for example
// Vfo144.
void EditVfo(CRadio& radio, platform::Window* owner, int index) {
    radio.EditMemory(owner, index);
}
