#pragma once
// The import's use of the entries read from a file's lines: where they go and how they are
// listed.
#include <cstdint>
#include <optional>
#include <vector>

#include "model/import_entry.h"

// The entry as the "Select Frequency" list shows it: receive MHz, duplex mark, tone, name and
// comment, separated by tabs.
std::string ImportListLine(const ImportEntry& entry);
