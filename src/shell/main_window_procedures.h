/*
 * Message procedures of the main window and its settings panel; true or nonzero means that the
 * message was handled.
 */
#pragma once
#include <cstdint>

#include "platform/dialog.h"
#include "platform/main_window.h"
#include "platform/message.h"
#include "shell/program_state.h"

bool WNDPROCMAIN(ProgramState& program, platform::MainWindow& window,
                 const platform::WindowMessage& message);
std::intptr_t DLGPROCMAIN(CRadio& radio, platform::Dialog& dialog,
                          const platform::Message& message);
