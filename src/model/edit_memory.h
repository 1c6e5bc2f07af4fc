#pragma once
#include <cstdint>

#include "platform/window.h"

// Runs "DlgEditMemory" on TransferBuffer for a channel, VFO or call channel index; returns the
// dialog result (negative when cancelled).
std::intptr_t RunEditMemoryDialog(platform::Window* owner, int index);
