#pragma once
#include <string>

// Runs the program on the installed platform host: 0 after a normal run, -1 when it stops
// early (another copy runs, or a window cannot be made). A file named is opened once the window
// shows, as File > Open would open it.
int RunProgram(const std::string& fileToOpen = "");
