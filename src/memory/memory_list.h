#pragma once
// The dialog "DlgListMemory": every channel of TransferBuffer as one line, committed to
// RadioBuffer only by OK.
#include <cstdint>

#include "platform/dialog.h"
#include "platform/message.h"
#include "radio/radio.h"

std::intptr_t DLGPROCLISTMEMORY(CRadio& radio, platform::Dialog& dialog,
                                const platform::Message& message);
