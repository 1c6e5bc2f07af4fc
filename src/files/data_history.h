#pragma once
// Undo and Redo of the data: a whole earlier or later data set into RadioBuffer, shown in the
// panel. Back at what the file holds, the data counts as unchanged again.
#include <cstdint>

#include "model/undo_history.h"
#include "radio/radio.h"

// False when there was no step to take.
bool StepDataHistory(CRadio& radio, bool (UndoHistory::*step)(std::uint8_t*));
