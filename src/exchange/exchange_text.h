#pragma once
// Numbers as the exchange files and the import list write them.
#include <cstdint>
#include <string>

// kHz as MHz with three decimals: 146520 is "146.520".
inline std::string MegahertzText(std::uint32_t khz) {
    return std::to_string(khz / 1000) + "." + std::to_string(1000 + khz % 1000).substr(1);
}

// Tenths of a hertz as Hz with one decimal: 885 is "88.5".
inline std::string HertzText(int tenths) {
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// Units of 10 Hz as MHz with three to five decimals: 14600625 is "146.00625", 14652000 "146.520".
inline std::string TensOfHertzText(std::uint32_t tens) {
    std::string fraction = std::to_string(100000 + tens % 100000).substr(1);
    while (fraction.size() > 3 && fraction.back() == '0') fraction.pop_back();
    return std::to_string(tens / 100000) + "." + fraction;
}

// Text enclosed in double quotes as spreadsheets read it: a double quote inside is doubled.
inline std::string QuotedText(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}
