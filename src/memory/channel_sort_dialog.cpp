/*
 * Asks for a sort key in a modal dialog and sorts the memory channels by it. The dialog procedure
 * changes no channel data; it hands its choice back as the dialog's result, and SortChannels does
 * the work once the dialog has closed. The sort runs on TransferBuffer and reaches RadioBuffer
 * only through the commit.
 */
#include "memory/channel_sort_dialog.h"

#include <array>

#include "model/channel_sort.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "platform/center_dialog.h"
#include "platform/host.h"
#include "resources/dialogs.h"
#include "resources/help_contexts.h"

namespace {

// The buttons in the order of SortKey.
constexpr std::array<int, 3> kKeyButtons{IdcSortFrequency, IdcSortName, IdcSortComment};

// The position of the checked button is the key itself: with IdcSortName checked the result is 1,
// which SortChannels casts back to SortKey. With no button checked it falls back to 0, the
// frequency button's key.
std::intptr_t CheckedKey(const platform::Dialog& dialog) {
    for (std::size_t key = 0; key < kKeyButtons.size(); ++key)
        if (dialog.isChecked(kKeyButtons[key])) return static_cast<std::intptr_t>(key);
    return 0;
}

}  // namespace

std::intptr_t DLGPROCSORTCHANNELS(CRadio& radio, platform::Dialog& dialog,
                                  const platform::Message& message) {
    if (std::holds_alternative<platform::InitDialog>(message)) {
        CenterDialog(dialog);
        dialog.setCheck(IdcSortFrequency, true);
        return 1;
    }
    if (const auto* command = std::get_if<platform::Command>(&message)) {
        if (command->notify != platform::Notify::Clicked) return 0;
        if (command->id == platform::IDOK)
            dialog.end(CheckedKey(dialog));
        else if (command->id == platform::IDCANCEL)
            dialog.end(-1);
        else if (command->id == platform::IDHELP)
            radio.ShowHelpTopic(dialog, HelpSortChannels);
        else
            return 0;
        return 1;
    }
    if (std::holds_alternative<platform::CloseRequest>(message)) {
        dialog.end(-1);
        return 1;
    }
    return 0;
}

// A sort is a channel edit like the memory list's: the edit mark is cleared and the summary
// rebuilt, and nothing is marked when the order was already right.
void SortChannels(CRadio& radio, platform::Window* owner) {
    const std::intptr_t key = platform::host().runModal(
        owner, DlgSortChannels,
        [&radio](platform::Dialog& d, const platform::Message& m) {
            return DLGPROCSORTCHANNELS(radio, d, m);
        },
        0);
    // Only negative results mean cancelled, since 0 is a valid key.
    if (key < 0) return;
    // TransferBuffer has to be a fresh copy first, or the commit would carry over whatever it held
    // before.
    radio.data.CopyRadioToTransfer();
    SortMemoryChannels(radio, radio.data.TransferBuffer, static_cast<SortKey>(key));
    if (radio.CommitTransferIfChanged(true)) radio.BuildChannelSummary(radio.data.RadioBuffer);
}
