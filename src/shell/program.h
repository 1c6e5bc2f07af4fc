#pragma once
#include <string>

// Runs the program on the installed platform host: 0 after a normal run or after bringing the
// running copy to the front (which opens the file named, when there is one), -1 when it stops
// early (the running copy cannot take the file now, or a window cannot be made). A file named
// is opened once the window shows, as File > Open would open it.
int RunProgram(const std::string& fileToOpen = "");
