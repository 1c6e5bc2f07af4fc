#pragma once
// The import's use of the entries read from a file's lines: where they go and how they are
// listed.
#include <cstdint>
#include <optional>
#include <vector>

#include "model/import_entry.h"

// The channel index of each entry chosen for import, in their order, from the 1-based Starting
// Memory on: an entry that names a channel of the radio takes it, unless an earlier entry took it;
// the others take the free channels in turn from the start on. Nothing when they do not fit.
std::optional<std::vector<int>> PlanImportChannels(const std::vector<const ImportEntry*>& entries,
                                                   std::int64_t start, int channelCount);

// The entry as the "Select Frequency" list shows it: receive MHz, duplex mark, tone, name and
// comment, separated by tabs.
std::string ImportListLine(const ImportEntry& entry);
