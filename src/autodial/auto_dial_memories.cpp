// The auto-dial dialog's fields, checked and stored into the clone image one memory at a time.
#include <algorithm>
#include <cstring>

#include "autodial/auto_dial_dialog.h"
#include "model/data_set.h"
#include "model/dial_text.h"
#include "model/image_map.h"
#include "platform/host.h"
#include "radio/c640.h"
#include "resources/dialogs.h"

namespace {

bool IsDialDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

void RejectEntry(platform::Dialog& dialog, int m, const char* text) {
    platform::host().messageBox(&dialog, text, "Input Error", platform::Icon::Stop,
                                platform::Buttons::Ok);
    dialog.focusControl(kFirstNumberField + m);
}

}  // namespace

int CRadio::StoreDialEntry(platform::Dialog& dialog, int m) {
    const std::string entry = dialog.text(kFirstNumberField + m).substr(0, kNumberReadLength);
    // Separators go before the length is checked, so 21 characters with five separators count as
    // 16 digits and pass. Symbols become digits here too, so * and # reach the check below as E
    // and F.
    const std::string digits = SymbolsToDigits(StripDialSeparators(entry));
    if (digits.size() > kDialDigits) {
        RejectEntry(dialog, m, "Too many digits in phone number\nPlease limit to 16 digits");
        return 0;
    }
    // An empty field passes, since all_of holds for no digits, and counts as an empty number.
    if (!std::ranges::all_of(digits, IsDialDigit)) {
        RejectEntry(dialog, m, "Invalid digit in number\nPlease use 0-9, A-F, # or *");
        return 0;
    }
    std::string stored;
    GetDialNumber(data.TransferBuffer, m, stored);
    // Written only when the digits differ, so an unchanged memory is not encoded again.
    if (digits != stored) SetDialNumber(data.TransferBuffer, m, digits);
    // Repeated for each memory stored, with the same outcome; if no button is checked, the
    // selection in the buffer stays as it was.
    for (int button = 0; button < kDialMemories; ++button)
        if (dialog.isChecked(kFirstSelectButton + button))
            SetDialSelection(data.TransferBuffer, DialSelectionOf(button));
    return 1;
}

void CRadio::EditAutoDial(AutoDialChoices& choices) {
    // The dialog works on this fresh copy, so leaving it with -1 needs no undoing: the next
    // opening copies over whatever was stored.
    data.CopyRadioToTransfer();
    const std::intptr_t result = platform::host().runModal(
        windows.main, DlgAutoDial,
        [this, &choices](platform::Dialog& d, const platform::Message& m) {
            return DLGPROCAUTODIAL(*this, choices, d, m);
        },
        0);
    if (result == 0) CommitTransferIfChanged(false);
}
