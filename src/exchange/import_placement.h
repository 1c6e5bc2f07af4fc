#pragma once
// Where the chosen lines of an import go.
#include <cstdint>
#include <vector>

inline constexpr int kNoChannel = -1;

// The channels an import may fill from the 1-based Starting Memory on: with overwrite every
// channel from there to the last; without it the run of empty channels from there (scan edges
// included, as the merge counts them).
int ImportCapacity(const std::vector<bool>& usedChannels, std::int64_t start, bool overwrite);

// The channel index of each chosen line, in their order, given the channel number each names
// (its Location, 0 for none). A line that names a channel takes it when it is free (empty, or
// any with overwrite) and no earlier line took it; the others take the free channels of the
// capacity in turn. kNoChannel for a line that does not fit.
std::vector<int> PlanImportChannels(const std::vector<int>& namedChannels, std::int64_t start,
                                    const std::vector<bool>& usedChannels, bool overwrite);
