// The 14 auto-dial memories in the clone image: up to 16 digit codes per memory, two to a
// byte with the first digit in the high nibble, a digit count per memory, and the selection.
#include <algorithm>
#include <cstring>

#include "model/dial_text.h"
#include "model/image_map.h"
#include "radio/radio.h"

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

}  // namespace

// The selection byte counts the memories from 1, with 0 for none, so every one of the 14
// memories can be selected and reads back as stored.
int CRadio::GetDialSelection(const std::uint8_t* buffer) {
    return ImageOf(buffer)[layout::kAutoDialSelection];
}

void CRadio::SetDialSelection(std::uint8_t* buffer, int memory) {
    if (memory >= 1 && memory <= kDialMemories)
        ImageOf(buffer)[layout::kAutoDialSelection] = static_cast<std::uint8_t>(memory);
}

int CRadio::GetDialNumber(const std::uint8_t* buffer, int m, std::string& text) {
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

void CRadio::SetDialNumber(std::uint8_t* buffer, int m, const std::string& text) {
    if (!IsMemory(m)) return;
    // More than 16 digits would overwrite the next memory.
    const std::string digits = text.substr(0, kDialDigits);
    ImageOf(buffer)[layout::kAutoDialCounts + m] = static_cast<std::uint8_t>(digits.size());
    std::uint8_t* bytes = DigitBytes(buffer, m);
    std::memset(bytes, 0, 8);
    for (std::size_t k = 0; k < digits.size(); ++k)
        bytes[k / 2] |= static_cast<std::uint8_t>(DigitCode(digits[k]) << (k % 2 == 0 ? 4 : 0));
}
