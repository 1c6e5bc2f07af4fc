#pragma once
// The text forms of an auto-dial number. Inside the program a number is one character per
// digit code, "0" to "9" and "A" to "F"; on screen its digits are grouped with dashes like a
// telephone number, and E and F may be shown as the keys * and #.
#include <string>

inline constexpr int kDialMemories = 14;
inline constexpr int kDialDigits = 16;

// Groups 7, 10 and 11 digits as 555-1234, 205-555-1234 and 1-800-555-1234; others unchanged.
std::string FormatDialNumber(const std::string& digits);
// Drops every blank and every dash.
std::string StripDialSeparators(const std::string& text);
// * becomes E and # becomes F.
std::string SymbolsToDigits(const std::string& text);
// E becomes * and F becomes #.
std::string DigitsToSymbols(const std::string& text);
// What the dialog shows for stored digits.
std::string DisplayDialNumber(const std::string& digits, bool useStarHash);

// The selection byte holds the selected memory's number, 1 to 14; 0 selects none. The memory
// index (0 to 13) of a selection byte, or -1 when it names none.
int DialSelectionIndex(int selection);
int DialSelectionOf(int memoryIndex);
