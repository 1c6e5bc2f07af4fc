#pragma once
#include <cstdint>
#include <ostream>

// Prints the set-mode settings of a data block as the settings panel shows them, then the 14
// auto-dial memories and the selected one.
void PrintSettingsReport(std::ostream& out, const std::uint8_t* block);
