#pragma once
#include "platform/dialog.h"

// Fills the panel's lists with their entries; nothing is selected until the first refresh.
void InitSettingsPanel(platform::Dialog& panel);
