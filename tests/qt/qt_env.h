#pragma once
// The one Qt host of the test process: made once, on the offscreen platform, with its settings
// file in a temporary folder so that no user settings are touched.
#include <QWidget>
#include <functional>

#include "platform/qt/qt_host.h"

platform::qt::QtHost& TestHost();
// A folder of its own for this test process, removed at exit.
const char* TestTempDir();
// The program's help window, once a help call has made it; nullptr before.
QWidget* HelpWindow();
// Runs the event loop until done() holds or the time is up; returns done().
bool WaitFor(const std::function<bool()>& done, int milliseconds = 3000);
