#pragma once

// Runs the program on the installed platform host: 0 after a normal run, -1 when it stops
// early (another copy runs, or a window cannot be made).
int RunProgram();
