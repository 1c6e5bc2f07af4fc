// The 14 auto-dial memories in the clone image: up to 16 digit codes per memory, two to a
// byte with the first digit in the high nibble, a digit count per memory, and the selection.
#include <algorithm>
#include <cstring>

#include "autodial/auto_dial_dialog.h"
#include "model/dial_text.h"
#include "model/image_map.h"
#include "platform/host.h"
#include "radio/c640.h"
#include "resources/dialogs.h"

namespace {

bool IsMemory(int m) {
    return m >= 0 && m < kDialMemories;
}

std::uint8_t* DigitBytes(std::uint8_t* buffer, int m) {
    return ImageOf(buffer) + layout::kAutoDialDigits + 8 * m;
}

char DigitChar(int code) {
    return "0123456789ABCDEF"[code & 0x0f];
}
int DigitCode(char c) {
    return (c >= 'A' ? c - 0x37 : c - 0x30) & 0x0f;
}

bool IsDialDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

void RejectEntry(platform::Dialog& dialog, int m, const char* text) {
    platform::host().messageBox(&dialog, text, "Input Error", platform::Icon::Stop,
                                platform::Buttons::Ok);
    dialog.focusControl(kFirstNumberField + m);
}

}  // namespace

// The selection byte counts the memories from 1, with 0 for none, so every one of the 14
// memories can be selected and reads back as stored.
int C640::GetDialSelection(const std::uint8_t* buffer) {
    return ImageOf(buffer)[layout::kAutoDialSelection];
}

void C640::SetDialSelection(std::uint8_t* buffer, int memory) {
    if (memory >= 1 && memory <= kDialMemories)
        ImageOf(buffer)[layout::kAutoDialSelection] = static_cast<std::uint8_t>(memory);
}

int C640::GetDialNumber(const std::uint8_t* buffer, int m, std::string& text) {
    text.clear();
    if (!IsMemory(m)) return 0;
    const std::uint8_t* image = ImageOf(buffer);
    // A damaged count beyond 16 would read into the next memory.
    const int count = std::min<int>(image[layout::kAutoDialCounts + m], kDialDigits);
    const std::uint8_t* bytes = image + layout::kAutoDialDigits + 8 * m;
    for (int k = 0; k < count; ++k) {
        const std::uint8_t byte = bytes[k / 2];
        text += DigitChar(k % 2 == 0 ? byte >> 4 : byte);
    }
    return count > 0 ? 1 : 0;
}

void C640::SetDialNumber(std::uint8_t* buffer, int m, const std::string& text) {
    if (!IsMemory(m)) return;
    // More than 16 digits would overwrite the next memory.
    const std::string digits = text.substr(0, kDialDigits);
    ImageOf(buffer)[layout::kAutoDialCounts + m] = static_cast<std::uint8_t>(digits.size());
    std::uint8_t* bytes = DigitBytes(buffer, m);
    std::memset(bytes, 0, 8);
    for (std::size_t k = 0; k < digits.size(); ++k)
        bytes[k / 2] |= static_cast<std::uint8_t>(DigitCode(digits[k]) << (k % 2 == 0 ? 4 : 0));
}

int C640::StoreDialEntry(platform::Dialog& dialog, int m) {
    const std::string entry = dialog.text(kFirstNumberField + m).substr(0, kNumberReadLength);
    const std::string digits = SymbolsToDigits(StripDialSeparators(entry));
    if (digits.size() > kDialDigits) {
        RejectEntry(dialog, m, "Too many digits in phone number\nPlease limit to 16 digits");
        return 0;
    }
    if (!std::ranges::all_of(digits, IsDialDigit)) {
        RejectEntry(dialog, m, "Invalid digit in number\nPlease use 0-9, A-F, # or *");
        return 0;
    }
    std::string stored;
    GetDialNumber(TransferBuffer, m, stored);
    if (digits != stored) SetDialNumber(TransferBuffer, m, digits);
    for (int button = 0; button < kDialMemories; ++button)
        if (dialog.isChecked(kFirstSelectButton + button))
            SetDialSelection(TransferBuffer, DialSelectionOf(button));
    return 1;
}

void C640::EditAutoDial(AutoDialChoices& choices) {
    CopyRadioToTransfer();
    const std::intptr_t result = platform::host().runModal(
        windows.main, DlgAutoDial,
        [&choices](platform::Dialog& d, const platform::Message& m) {
            return DLGPROCAUTODIAL(choices, d, m);
        },
        0);
    if (result == 0) CommitTransferIfChanged(false);
}
