#pragma once
// Reorders the memory channels of a data block by one key. Scan edges, VFOs and call
// channels stay where they are.
#include <cstdint>
#include <optional>
#include <string>

#include "radio/radio.h"

enum class SortKey { Frequency, Name, Comment };

// The key of a name as the command line writes it: "frequency", "name" or "comment".
std::optional<SortKey> SortKeyNamed(const std::string& name);

// Sorts memory channels 1..150 of the block: programmed channels first, in order of the key,
// then the blank ones. Each channel takes its name, comment and decode tone along. Names and
// comments compare without regard to case, empty ones after the others; channels with equal
// keys keep their order.
void SortMemoryChannels(CRadio& radio, std::uint8_t* block, SortKey key);
