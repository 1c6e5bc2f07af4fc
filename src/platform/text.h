#pragma once
// Small text helpers shared by every layer.
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

bool equalsIgnoringCase(std::string_view a, std::string_view b);

// The text in lower case (ASCII letters).
std::string Lower(std::string text);
// The text without the blanks and tabs before and after it, as a view of it or a copy.
std::string_view TrimmedView(std::string_view text);
std::string Trimmed(std::string_view text);
// The text without the blanks after it, as in a slot padded with blanks.
std::string TrimmedRight(std::string text);

// Puts the texts in place of the "%s" marks of a message pattern, in order, e.g.
// formatText("%s - %s", {title, fileTitle}).
std::string formatText(std::string_view pattern, std::initializer_list<std::string_view> texts);

}  // namespace platform
