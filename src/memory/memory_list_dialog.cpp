#include "model/channel_messages.h"
#include "model/channel_record.h"
#include "memory/edit_memory.h"
#include "model/image_map.h"
#include "memory/memory_list.h"
#include "platform/center_dialog.h"
#include "platform/host.h"
#include "resources/dialogs.h"
#include "resources/help_contexts.h"

namespace {

int ChannelTotal() {
    return UsableChannelCount(theRadio(), TransferBuffer);
}
// Insert Blank and Delete shift only the memory channels; the scan edges follow them.
int LastMemoryChannel() {
    return ChannelTotal() - layout::kScanEdgeCount - 1;
}
int Selected(const platform::Dialog& dialog) {
    return dialog.selection(IdcChannelList);
}

// Every refused action is a beep, and the list flashes for those who have the bell muted.
bool Refused(platform::Dialog& dialog, bool refuse) {
    if (!refuse) return false;
    platform::host().beep();
    dialog.flash(IdcChannelList);
    return true;
}

platform::Answer Ask(platform::Dialog& dialog, const std::string& question) {
    return platform::host().messageBox(&dialog, question, theRadio().title,
                                       platform::Icon::Question, platform::Buttons::YesNo);
}

void ShowLine(platform::Dialog& dialog, int index) {
    theRadio().ShowChannelLine(dialog, IdcChannelList, TransferBuffer, index);
}

// Refills the whole list after channels shifted, where the user was looking.
void Refill(platform::Dialog& dialog, int selection, int topIndex) {
    theRadio().FillChannelList(dialog, selection);
    dialog.setTopIndex(IdcChannelList, topIndex);
}

void EditSelected(platform::Dialog& dialog) {
    const int sel = Selected(dialog);
    if (Refused(dialog, sel < 0 || sel >= ChannelTotal())) return;
    if (RunEditMemoryDialog(&dialog, sel) != 1) return;
    ShowLine(dialog, sel);
    dialog.setSelection(IdcChannelList, sel);
}

// Swaps the selected channel with a neighbour, which then holds the selection. Scan edges
// take part, so a channel can be parked in a scan edge position and brought back.
void MoveSelected(platform::Dialog& dialog, int step) {
    const int sel = Selected(dialog);
    const int other = sel + step;
    if (Refused(dialog, sel < 0 || other < 0 || other >= ChannelTotal())) return;
    dialog.setRedraw(IdcChannelList, false);
    theRadio().SwapChannels(TransferBuffer, sel, other);
    ShowLine(dialog, sel);
    ShowLine(dialog, other);
    dialog.setSelection(IdcChannelList, other);
    dialog.setRedraw(IdcChannelList, true);
}

// Channel 1 is never cleared, and says nothing about it.
void ClearSelected(platform::Dialog& dialog) {
    const int sel = Selected(dialog);
    if (Refused(dialog, sel < 0 || sel >= ChannelTotal())) return;
    theRadio().ClearChannel(TransferBuffer, sel);
    ShowLine(dialog, sel);
}

// Puts a blank channel on the line below the selection; the last memory channel drops out.
void InsertBlank(platform::Dialog& dialog) {
    const int top = dialog.topIndex(IdcChannelList);
    const int sel = Selected(dialog);
    const int place = sel + 1;
    const int last = LastMemoryChannel();
    if (Refused(dialog, sel < 0 || place > last)) return;
    if (theRadio().IsChannelUsed(TransferBuffer, last)) {
        if (Ask(dialog, LastChannelQuestion(last + 1)) != platform::Answer::Yes) return;
    }
    for (int j = last; j > place; --j) theRadio().CopyChannel(TransferBuffer, j, j - 1);
    theRadio().ClearChannel(TransferBuffer, place);
    Refill(dialog, place, top);
}

// Removes the channel on the line below the selection and closes the gap; the last memory
// channel is left blank.
void DeleteBelow(platform::Dialog& dialog) {
    const int top = dialog.topIndex(IdcChannelList);
    const int sel = Selected(dialog);
    const int place = sel + 1;
    const int last = LastMemoryChannel();
    if (Refused(dialog, sel < 0 || place > last)) return;
    for (int j = place; j < last; ++j) theRadio().CopyChannel(TransferBuffer, j, j + 1);
    theRadio().ClearChannel(TransferBuffer, last);
    Refill(dialog, sel, top);
}

// The radio needs memory channel 1 programmed, so the list cannot close without it.
void Commit(platform::Dialog& dialog) {
    CRadio& radio = theRadio();
    if (!radio.IsChannelUsed(TransferBuffer, 0)) {
        platform::host().messageBox(&dialog, kChannelOneMessage, radio.title, platform::Icon::Stop,
                                    platform::Buttons::Ok);
        dialog.setSelection(IdcChannelList, 0);
        dialog.focusControl(IdcChannelList);
        return;
    }
    if (radio.CommitTransferIfChanged(true)) radio.BuildChannelSummary(RadioBuffer);
    dialog.end(0);
}

void Discard(platform::Dialog& dialog) {
    if (TransferDiffersFromRadio() &&
        Ask(dialog, "Cancel all changes to memory channels?") != platform::Answer::Yes)
        return;
    dialog.end(-1);
}

using Action = void (*)(platform::Dialog&);
struct ButtonAction {
    int id;
    Action action;
};
const ButtonAction kButtons[] = {
    {IdcListEdit, EditSelected},
    {IdcMoveUp, [](platform::Dialog& d) { MoveSelected(d, -1); }},
    {IdcMoveDown, [](platform::Dialog& d) { MoveSelected(d, +1); }},
    {IdcClear, ClearSelected},
    {IdcInsertBlank, InsertBlank},
    {IdcDelete, DeleteBelow},
    {IdcListOk, Commit},
    {platform::IDCANCEL, Discard},
    {platform::IDHELP,
     [](platform::Dialog& d) {
         theRadio().ShowHelpTopic(d, HelpMemoryList);
     }},
};

std::intptr_t OnCommand(platform::Dialog& dialog, const platform::Command& command) {
    if (command.id == IdcChannelList && command.notify == platform::Notify::DoubleClicked) {
        EditSelected(dialog);
        return 1;
    }
    if (command.notify != platform::Notify::Clicked) return 0;
    for (const ButtonAction& button : kButtons) {
        if (button.id != command.id) continue;
        button.action(dialog);
        return 1;
    }
    return 0;
}

}  // namespace

std::intptr_t DLGPROCLISTMEMORY(platform::Dialog& dialog, const platform::Message& message) {
    if (std::holds_alternative<platform::InitDialog>(message)) {
        CenterDialog(dialog);
        CopyRadioToTransfer();
        theRadio().FillChannelList(dialog, 0);
        return 1;
    }
    if (const auto* command = std::get_if<platform::Command>(&message))
        return OnCommand(dialog, *command);
    if (std::holds_alternative<platform::CloseRequest>(message)) {
        dialog.end(-1);  // closing from the system menu discards without asking
        return 1;
    }
    return 0;
}

void CRadio::ShowMemoryList(platform::Window* owner) {
    platform::host().runModal(owner, DlgListMemory, DLGPROCLISTMEMORY, 0);
}
