#pragma once
// Memory > Check Channels...: the findings of the channel-plan check of RadioBuffer in a list;
// a double click on a finding opens its channel in the edit dialog, and the list is checked
// again after the edit.
#include <cstdint>

#include "platform/dialog.h"
#include "platform/window.h"
#include "radio/radio.h"

void ShowChannelCheck(CRadio& radio, platform::Window* owner);

// The findings of the radio given. Ends with 0.
std::intptr_t DLGPROCCHECKCHANNELS(CRadio& radio, platform::Dialog& dialog,
                                   const platform::Message& message);
