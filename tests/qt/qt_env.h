#pragma once
// The one Qt host of the test process: made once, on the offscreen platform, with its settings
// file in a temporary folder so that no user settings are touched.
#include "platform/qt/qt_host.h"

platform::qt::QtHost& TestHost();
// A folder of its own for this test process, removed at exit.
const char* TestTempDir();
