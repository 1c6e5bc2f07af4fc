#pragma once
#include <cstdint>

#include "platform/dialog.h"

// Fills the panel's lists with their entries; nothing is selected until the first refresh.
void InitSettingsPanel(platform::Dialog& panel);

// True when the panel shows settings that the buffer does not hold yet.
bool PanelDiffersFrom(const std::uint8_t* buffer);
