#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "radio/radio.h"

// The set-mode settings of a data block as the settings panel shows them, then the 14 auto-dial
// memories and the selected one: each a label and its value.
using SettingsReport = std::vector<std::pair<std::string, std::string>>;
SettingsReport ReportSettings(CRadio& radio, const std::uint8_t* block);

// The report as "label: value" lines.
void PrintSettingsReport(CRadio& radio, std::ostream& out, const std::uint8_t* block);
