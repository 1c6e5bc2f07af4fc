/*
 * Converts auto-dial numbers between stored digit codes and screen text, and selection bytes to
 * and from memory indexes. The functions keep no state, and input that fits no case comes back
 * unchanged or as -1.
 */
#include "model/dial_text.h"

#include <algorithm>

#include "platform/text.h"

namespace {

std::string Replaced(std::string text, char from, char to) {
    std::ranges::replace(text, from, to);
    return text;
}

}  // namespace

std::string FormatDialNumber(const std::string& digits) {
    const std::string_view d = digits;
    switch (digits.size()) {
        case 7:
            return platform::formatText("%s-%s", {d.substr(0, 3), d.substr(3)});
        case 10:
            return platform::formatText("%s-%s-%s", {d.substr(0, 3), d.substr(3, 3), d.substr(6)});
        case 11:
            return platform::formatText(
                "%s-%s-%s-%s", {d.substr(0, 1), d.substr(1, 3), d.substr(4, 3), d.substr(7)});
        default:
            return digits;
    }
}

std::string StripDialSeparators(const std::string& text) {
    std::string out;
    std::ranges::copy_if(text, std::back_inserter(out),
                         [](char c) { return c != ' ' && c != '-'; });
    return out;
}

// The two replacements cannot disturb each other, as neither produces the character the other
// looks for.
std::string SymbolsToDigits(const std::string& text) {
    return Replaced(Replaced(text, '*', 'E'), '#', 'F');
}

std::string DigitsToSymbols(const std::string& text) {
    return Replaced(Replaced(text, 'E', '*'), 'F', '#');
}

// Grouping goes by length alone, and swapping E and F for symbols keeps the length, so it can come
// last.
std::string DisplayDialNumber(const std::string& digits, bool useStarHash) {
    const std::string shown = FormatDialNumber(digits);
    return useStarHash ? DigitsToSymbols(shown) : shown;
}

// 1 gives 0 and 14 gives 13; 0 and 15 both give -1.
int DialSelectionIndex(int selection) {
    return selection >= 1 && selection <= kDialMemories ? selection - 1 : -1;
}

// The inverse for valid indexes; -1 gives 0, which selects none.
int DialSelectionOf(int memoryIndex) {
    return memoryIndex + 1;
}
