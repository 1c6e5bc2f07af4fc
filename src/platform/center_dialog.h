#pragma once
// The program's placement of its dialogs, shared by the dialogs of every subsystem. It needs
// nothing but the window interface, so it sits below all of them.
#include "platform/window.h"

// Centres a dialog over its parent's client area, never above or left of the screen origin.
void CenterDialog(platform::Window& dialog);
