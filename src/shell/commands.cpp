/*
 * Maps menu command ids to actions through one table and runs the matching entry. An entry also
 * says whether the settings panel must first be read into RadioBuffer, so that the action works on
 * what the user sees. Transfers choose a port before they touch the radio, and most other actions
 * simply forward to the radio object or to a dialog function.
 */
#include "shell/commands.h"

#include <array>

#include "exchange/exchange_commands.h"
#include "model/channel_grid.h"
#include "model/image_map.h"
#include "platform/host.h"
#include "print/print_listing.h"
#include "resources/menu.h"
#include "shell/about_box.h"
#include "transfer/serial_port.h"
#include "transfer/transfer_dialogs.h"

namespace {

using Action = void (*)(CRadio&, platform::MainWindow&);

void ReceiveFromRadio(CRadio& radio, platform::MainWindow& window) {
    // A false answer ends the command before any data is touched.
    if (!radio.QuerySave(&window)) return;
    radio.ResetData();
    if (!PortForTransfer(&window, kCloneLineSettings)) return;
    if (!ReceiveIntoRadioBuffer(radio, &window)) return;
    radio.modified = 1;  // still untitled, so the first Save asks for a name
    // The panel is filled last, because only now does RadioBuffer hold the received data.
    radio.BufferToPanel(RadioBuffer);
}

// The table commits the panel before this runs, so settings just changed there are part of what is
// sent. Without a port nothing is sent.
void SendToRadio(CRadio& radio, platform::MainWindow& window) {
    if (PortForTransfer(&window, kCloneLineSettings)) SendRadioBuffer(radio, &window);
}

void ShowHelp(platform::MainWindow& window, const std::string& file,
              platform::HelpRequest::Kind kind) {
    platform::host().showHelp(&window, file, {kind, 0, ""});
}

// Turns an index known at compile time into a function with the Action signature, so that the
// table can hold a plain function pointer for each VFO.
template <int Index>
void EditVfoCommand(CRadio& radio, platform::MainWindow& window) {
    EditVfo(radio, &window, Index);
}

// Actions are plain function pointers, so a lambda in the table cannot capture and works only with
// its two arguments. Keep the array size equal to the number of rows: a spare slot would have id 0
// and a null action.
struct CommandEntry {
    int id;
    bool commitPanel;  // the settings panel is read into RadioBuffer before the action
    Action action;
};

// New, Open, Save and Save As commit the panel themselves; Print lists RadioBuffer as it is.
const std::array<CommandEntry, 26> kCommands{{
    {CmdGetData, false, ReceiveFromRadio},
    {CmdSendData, true, SendToRadio},
    {CmdCommSetup, false,
     [](CRadio&, platform::MainWindow& w) { SetupPort(&w, kCloneLineSettings); }},
    {CmdViewMemory, true, [](CRadio& r, platform::MainWindow& w) { r.ShowMemoryList(&w); }},
    {CmdChannelGrid, true, [](CRadio& r, platform::MainWindow& w) { ShowChannelGrid(r, &w); }},
    {CmdMerge, true, [](CRadio& r, platform::MainWindow&) { r.MergeFromFile(); }},
    {CmdCallVhf, true, [](CRadio& r, platform::MainWindow& w) { r.EditVhfCall(&w); }},
    {CmdCallUhf, true, [](CRadio& r, platform::MainWindow& w) { r.EditUhfCall(&w); }},
    {CmdAutoDial, true, [](CRadio& r, platform::MainWindow&) { r.EditAutoDial(); }},
    {CmdVfo127, true, EditVfoCommand<Vfo127>},
    {CmdVfo144, true, EditVfoCommand<Vfo144>},
    {CmdVfo360, true, EditVfoCommand<Vfo360>},
    {CmdVfo440, true, EditVfoCommand<Vfo440>},
    {CmdVfo900, true, EditVfoCommand<Vfo900>},
    {CmdImport, true, [](CRadio& r, platform::MainWindow&) { RunImport(r); }},
    {CmdExport, true, [](CRadio& r, platform::MainWindow&) { ChooseExportFile(r); }},
    {CmdNew, false, [](CRadio& r, platform::MainWindow&) { r.NewFile(); }},
    {CmdOpen, false, [](CRadio& r, platform::MainWindow&) { r.OpenFile(); }},
    {CmdSave, false, [](CRadio& r, platform::MainWindow&) { r.SaveFile(); }},
    {CmdSaveAs, false, [](CRadio& r, platform::MainWindow&) { r.SaveFileAs(); }},
    {CmdPrint, false, [](CRadio& r, platform::MainWindow& w) { PrintListing(r, &w); }},
    {CmdExit, false, [](CRadio&, platform::MainWindow& w) { w.postClose(); }},
    {CmdHelpContents, false,
     [](CRadio& r, platform::MainWindow& w) {
         ShowHelp(w, r.helpPath, platform::HelpRequest::Contents);
     }},
    {CmdHelpSearch, false,
     [](CRadio& r, platform::MainWindow& w) {
         ShowHelp(w, r.helpPath, platform::HelpRequest::PartialKey);
     }},
    {CmdHelpHowTo, false,
     [](CRadio&, platform::MainWindow& w) {
         ShowHelp(w, "WINHELP.HLP", platform::HelpRequest::Contents);
     }},
    {CmdAbout, false, [](CRadio&, platform::MainWindow& w) { ShowAbout(&w); }},
}};

}  // namespace

int DispatchCommand(CRadio& radio, platform::MainWindow& window, int id) {
    for (const CommandEntry& entry : kCommands) {
        // The first match wins, so a second row with the same id would never run.
        if (entry.id != id) continue;
        // The commit has to come before the action, which may read RadioBuffer at once.
        if (entry.commitPanel) radio.PanelToBuffer(RadioBuffer);
        entry.action(radio, window);
        // This reports that the id was known, not that the action succeeded; a cancelled dialog
        // also gives 1. An id without a row, such as CmdUndo (150), gives 0.
        return 1;
    }
    return 0;
}

// VFOs go through the same editor as memories, told apart by the index.
void EditVfo(CRadio& radio, platform::Window* owner, int index) {
    radio.EditMemory(owner, index);
}
