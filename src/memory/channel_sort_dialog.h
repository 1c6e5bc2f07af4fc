#pragma once
// Memory > Sort Channels: the dialog that chooses the key, and the sort committed as one change.
#include <cstdint>

#include "platform/dialog.h"
#include "platform/message.h"
#include "radio/radio.h"

// Ends with the chosen key (a SortKey value) after OK, -1 after Cancel or closing.
std::intptr_t DLGPROCSORTCHANNELS(CRadio& radio, platform::Dialog& dialog,
                                  const platform::Message& message);

// Asks for the key and sorts the memory channels of RadioBuffer through TransferBuffer.
void SortChannels(CRadio& radio, platform::Window* owner);
