#pragma once
// The dialog "DlgEditMemory": one memory channel, scan edge, VFO or call channel, edited in
// TransferBuffer.
#include <cstdint>

#include "memory/edit_memory_state.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/window.h"
#include "radio/radio.h"

// Runs "DlgEditMemory" on TransferBuffer for a channel, VFO or call channel index; returns the
// dialog result (negative when cancelled).
std::intptr_t RunEditMemoryDialog(CRadio& radio, platform::Window* owner, int index);

std::intptr_t DLGPROCEDITMEMORY(EditMemoryState& state, platform::Dialog& dialog,
                                const platform::Message& message);
// The procedure with an edit state of its own, for one run of the dialog.
platform::DialogProc EditMemoryProcedure(CRadio& radio);

// The record an index of the edit dialog stands for in TransferBuffer: a channel of the table,
// a VFO or a call channel; nullptr for an index that names nothing.
std::uint8_t* EditedRecord(CRadio& radio, int index);
