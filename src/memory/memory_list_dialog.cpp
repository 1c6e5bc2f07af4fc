#include "memory/edit_memory.h"
#include "memory/memory_list.h"
#include "model/channel_messages.h"
#include "model/channel_record.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "platform/center_dialog.h"
#include "platform/host.h"
#include "resources/dialogs.h"
#include "resources/help_contexts.h"

namespace {

int ChannelTotal(CRadio& radio) {
    return UsableChannelCount(radio, radio.data.TransferBuffer);
}
// Insert Blank and Delete shift only the memory channels; the scan edges follow them.
int LastMemoryChannel(CRadio& radio) {
    return ChannelTotal(radio) - layout::kScanEdgeCount - 1;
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

platform::Answer Ask(CRadio& radio, platform::Dialog& dialog, const std::string& question) {
    return platform::host().messageBox(&dialog, question, radio.title, platform::Icon::Question,
                                       platform::Buttons::YesNo);
}

void ShowLine(CRadio& radio, platform::Dialog& dialog, int index) {
    radio.ShowChannelLine(dialog, IdcChannelList, radio.data.TransferBuffer, index);
}

// Refills the whole list after channels shifted, where the user was looking.
void Refill(CRadio& radio, platform::Dialog& dialog, int selection, int topIndex) {
    radio.FillChannelList(dialog, selection);
    dialog.setTopIndex(IdcChannelList, topIndex);
}

void EditSelected(CRadio& radio, platform::Dialog& dialog) {
    const int sel = Selected(dialog);
    if (Refused(dialog, sel < 0 || sel >= ChannelTotal(radio))) return;
    if (RunEditMemoryDialog(radio, &dialog, sel) != 1) return;
    ShowLine(radio, dialog, sel);
    dialog.setSelection(IdcChannelList, sel);
}

// Swaps the selected channel with a neighbour, which then holds the selection. Scan edges
// take part, so a channel can be parked in a scan edge position and brought back.
void MoveSelected(CRadio& radio, platform::Dialog& dialog, int step) {
    const int sel = Selected(dialog);
    const int other = sel + step;
    if (Refused(dialog, sel < 0 || other < 0 || other >= ChannelTotal(radio))) return;
    dialog.setRedraw(IdcChannelList, false);
    radio.SwapChannels(radio.data.TransferBuffer, sel, other);
    ShowLine(radio, dialog, sel);
    ShowLine(radio, dialog, other);
    dialog.setSelection(IdcChannelList, other);
    dialog.setRedraw(IdcChannelList, true);
}

// Channel 1 is never cleared, and says nothing about it.
void ClearSelected(CRadio& radio, platform::Dialog& dialog) {
    const int sel = Selected(dialog);
    if (Refused(dialog, sel < 0 || sel >= ChannelTotal(radio))) return;
    radio.ClearChannel(radio.data.TransferBuffer, sel);
    ShowLine(radio, dialog, sel);
}

// Puts a blank channel on the line below the selection; the last memory channel drops out.
void InsertBlank(CRadio& radio, platform::Dialog& dialog) {
    const int top = dialog.topIndex(IdcChannelList);
    const int sel = Selected(dialog);
    const int place = sel + 1;
    const int last = LastMemoryChannel(radio);
    if (Refused(dialog, sel < 0 || place > last)) return;
    if (radio.IsChannelUsed(radio.data.TransferBuffer, last)) {
        if (Ask(radio, dialog, LastChannelQuestion(last + 1)) != platform::Answer::Yes) return;
    }
    for (int j = last; j > place; --j) radio.CopyChannel(radio.data.TransferBuffer, j, j - 1);
    radio.ClearChannel(radio.data.TransferBuffer, place);
    Refill(radio, dialog, place, top);
}

// Removes the channel on the line below the selection and closes the gap; the last memory
// channel is left blank.
void DeleteBelow(CRadio& radio, platform::Dialog& dialog) {
    const int top = dialog.topIndex(IdcChannelList);
    const int sel = Selected(dialog);
    const int place = sel + 1;
    const int last = LastMemoryChannel(radio);
    if (Refused(dialog, sel < 0 || place > last)) return;
    for (int j = place; j < last; ++j) radio.CopyChannel(radio.data.TransferBuffer, j, j + 1);
    radio.ClearChannel(radio.data.TransferBuffer, last);
    Refill(radio, dialog, sel, top);
}

// The radio needs memory channel 1 programmed, so the list cannot close without it.
void Commit(CRadio& radio, platform::Dialog& dialog) {
    if (!radio.IsChannelUsed(radio.data.TransferBuffer, 0)) {
        platform::host().messageBox(&dialog, kChannelOneMessage, radio.title, platform::Icon::Stop,
                                    platform::Buttons::Ok);
        dialog.setSelection(IdcChannelList, 0);
        dialog.focusControl(IdcChannelList);
        return;
    }
    if (radio.CommitTransferIfChanged(true)) radio.BuildChannelSummary(radio.data.RadioBuffer);
    dialog.end(0);
}

void Discard(CRadio& radio, platform::Dialog& dialog) {
    if (radio.data.TransferDiffersFromRadio() &&
        Ask(radio, dialog, "Cancel all changes to memory channels?") != platform::Answer::Yes)
        return;
    dialog.end(-1);
}

using Action = void (*)(CRadio&, platform::Dialog&);
struct ButtonAction {
    int id;
    Action action;
};
const ButtonAction kButtons[] = {
    {IdcListEdit, EditSelected},
    {IdcMoveUp, [](CRadio& r, platform::Dialog& d) { MoveSelected(r, d, -1); }},
    {IdcMoveDown, [](CRadio& r, platform::Dialog& d) { MoveSelected(r, d, +1); }},
    {IdcClear, ClearSelected},
    {IdcInsertBlank, InsertBlank},
    {IdcDelete, DeleteBelow},
    {IdcListOk, Commit},
    {platform::IDCANCEL, Discard},
    {platform::IDHELP, [](CRadio& r, platform::Dialog& d) { r.ShowHelpTopic(d, HelpMemoryList); }},
};

std::intptr_t OnCommand(CRadio& radio, platform::Dialog& dialog, const platform::Command& command) {
    if (command.id == IdcChannelList && command.notify == platform::Notify::DoubleClicked) {
        EditSelected(radio, dialog);
        return 1;
    }
    if (command.notify != platform::Notify::Clicked) return 0;
    for (const ButtonAction& button : kButtons) {
        if (button.id != command.id) continue;
        button.action(radio, dialog);
        return 1;
    }
    return 0;
}

}  // namespace

std::intptr_t DLGPROCLISTMEMORY(CRadio& radio, platform::Dialog& dialog,
                                const platform::Message& message) {
    if (std::holds_alternative<platform::InitDialog>(message)) {
        CenterDialog(dialog);
        radio.data.CopyRadioToTransfer();
        radio.FillChannelList(dialog, 0);
        return 1;
    }
    if (const auto* command = std::get_if<platform::Command>(&message))
        return OnCommand(radio, dialog, *command);
    if (std::holds_alternative<platform::CloseRequest>(message)) {
        dialog.end(-1);  // closing from the system menu discards without asking
        return 1;
    }
    return 0;
}

void CRadio::ShowMemoryList(platform::Window* owner) {
    platform::host().runModal(
        owner, DlgListMemory,
        [this](platform::Dialog& d, const platform::Message& m) {
            return DLGPROCLISTMEMORY(*this, d, m);
        },
        0);
}
