#pragma once
// Small text helpers shared by every layer.
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

bool equalsIgnoringCase(std::string_view a, std::string_view b);

// Puts the texts in place of the "%s" marks of a message pattern, in order, e.g.
// formatText("%s - %s", {title, fileTitle}).
std::string formatText(std::string_view pattern, std::initializer_list<std::string_view> texts);

}  // namespace platform
