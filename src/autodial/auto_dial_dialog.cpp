/*
 * Runs the auto-dial dialog: fills its fields from the transfer buffer, converts them when the
 * check box changes, and has the radio store them on OK. DLGPROCAUTODIAL sorts the messages and
 * passes clicks on to OnCommand. Edited numbers stay in the fields until OK, and the value given
 * to end tells the caller the outcome: 0 for stored, -1 for abandoned. The check box's choice is
 * kept as soon as it is clicked, so it outlives a Cancel.
 */
#include "autodial/auto_dial_dialog.h"

#include <string>

#include "model/data_set.h"
#include "model/dial_text.h"
#include "model/image_map.h"
#include "platform/center_dialog.h"
#include "radio/radio.h"
#include "resources/help_contexts.h"

namespace {

void ShowMemories(CRadio& radio, const AutoDialChoices& choices, platform::Dialog& dialog) {
    for (int m = 0; m < kDialMemories; ++m) {
        std::string digits;
        if (radio.GetDialNumber(radio.data.TransferBuffer, m, digits))
            dialog.setText(kFirstNumberField + m, DisplayDialNumber(digits, choices.UseStarHash));
        // The limit of 21 leaves room for separators: 16 digits, the most StoreDialEntry accepts,
        // and five more characters.
        dialog.setTextLimit(kFirstNumberField + m, kNumberFieldLimit);
    }
    const int selected = DialSelectionIndex(radio.GetDialSelection(radio.data.TransferBuffer));
    // A negative index means no button stands for the stored selection, and none is checked.
    // Otherwise index 3 checks button 105, beside field 304.
    if (selected >= 0) dialog.setCheck(kFirstSelectButton + selected, true);
    dialog.setCheck(kUseStarHashBox, choices.UseStarHash);
    CenterDialog(dialog);
}

void StoreMemories(CRadio& radio, platform::Dialog& dialog) {
    // Stops at the first refused field and leaves the dialog open. Memories before it are already
    // in the transfer buffer; a Cancel after that still drops them, since EditAutoDial commits
    // only on 0.
    for (int m = 0; m < kDialMemories; ++m)
        if (!radio.StoreDialEntry(dialog, m)) return;  // the field keeps the focus
    dialog.end(0);
}

// The fields follow the check box at once; the digits they stand for stay the same.
void ConvertFields(AutoDialChoices& choices, platform::Dialog& dialog) {
    choices.UseStarHash = dialog.isChecked(kUseStarHashBox);
    for (int m = 0; m < kDialMemories; ++m) {
        const int id = kFirstNumberField + m;
        const std::string text = dialog.text(id).substr(0, kNumberReadLength);
        // With the box checked 12E4F becomes 12*4#, and unchecking it turns that back.
        dialog.setText(id, choices.UseStarHash ? DigitsToSymbols(text) : SymbolsToDigits(text));
    }
}

std::intptr_t OnCommand(CRadio& radio, AutoDialChoices& choices, platform::Dialog& dialog,
                        const platform::Command& command) {
    switch (command.id) {
        case platform::IDOK:
            StoreMemories(radio, dialog);
            return 1;
        case platform::IDCANCEL:
            dialog.end(-1);
            return 1;
        case kUseStarHashBox:
            ConvertFields(choices, dialog);
            return 1;
        case platform::IDHELP:
            radio.ShowHelpTopic(dialog, HelpAutoDial);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

std::intptr_t DLGPROCAUTODIAL(CRadio& radio, AutoDialChoices& choices, platform::Dialog& dialog,
                              const platform::Message& message) {
    if (std::holds_alternative<platform::InitDialog>(message)) {
        ShowMemories(radio, choices, dialog);
        return 1;
    }
    if (const auto* command = std::get_if<platform::Command>(&message)) {
        if (command->notify != platform::Notify::Clicked) return 0;
        return OnCommand(radio, choices, dialog, *command);
    }
    if (std::holds_alternative<platform::CloseRequest>(message)) {
        dialog.end(-1);
        return 1;
    }
    return 0;
}
