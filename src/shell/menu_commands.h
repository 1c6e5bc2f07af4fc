#pragma once
#include "platform/main_window.h"
#include "radio/radio.h"
#include "shell/program_state.h"

// 1 when the command id is one of the program's commands (whatever the action's outcome),
// 0 otherwise.
int DispatchCommand(CRadio& radio, ProgramState& program, platform::MainWindow& window, int id);

// Greys Undo and Redo when there is nothing to undo or redo, and marks the caption while the
// data has changes not saved.
void ShowDataState(const CRadio& radio, platform::MainWindow& window);

// Edits one VFO (index -1..-5) in the edit dialog and commits a real change.
void EditVfo(CRadio& radio, platform::Window* owner, int index);
