#pragma once
#include <string>

// Runs the program on the installed platform host: 0 after a normal run or after bringing the
// running copy to the front, -1 when it stops early (a file was not opened because another copy
// runs, or a window cannot be made). A file named is opened once the window
// shows, as File > Open would open it.
int RunProgram(const std::string& fileToOpen = "");
