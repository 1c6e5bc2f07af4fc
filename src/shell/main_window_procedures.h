#pragma once
#include <cstdint>

#include "platform/dialog.h"
#include "platform/main_window.h"
#include "platform/message.h"

bool WNDPROCMAIN(platform::MainWindow& window, const platform::WindowMessage& message);
std::intptr_t DLGPROCMAIN(platform::Dialog& dialog, const platform::Message& message);
