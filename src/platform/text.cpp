/*
 * Compares, lower-cases, trims and fills in text byte by byte, keeping no state between calls.
 * Trimmed copies what TrimmedView finds, while TrimmedView points into the caller's text, which
 * must outlive the view.
 */
#include "platform/text.h"

#include <algorithm>
#include <cctype>

namespace platform {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The unsigned parameters matter: std::tolower is undefined for the negative values a plain
    // char can hold above 0x7F.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string_view TrimmedView(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string Trimmed(std::string_view text) {
    return std::string(TrimmedView(text));
}

std::string TrimmedRight(std::string text) {
    const auto end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

std::string formatText(std::string_view pattern, std::initializer_list<std::string_view> texts) {
    std::string out;
    auto next = texts.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Once the texts run out, further marks stay as written. Inserted text is not scanned
        // again, so a "%s" inside it is kept.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's' &&
            next != texts.end()) {
            out += *next++;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace platform
