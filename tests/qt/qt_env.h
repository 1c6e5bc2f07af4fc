#pragma once
// The one Qt host of the test process: made once, on the offscreen platform, with its settings
// file in a temporary folder so that no user settings are touched.
#include <QListWidget>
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
// A mouse click on a line of a list, with the keys given held down.
void ClickLine(QListView* list, int row, Qt::KeyboardModifiers keys = Qt::NoModifier);
// Saves a picture of the widget as build/screenshots/<name>, for a person to look at.
void SaveScreenshot(QWidget* widget, const char* name);
