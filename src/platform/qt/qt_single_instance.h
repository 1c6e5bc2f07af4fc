#pragma once
// One running copy per user and display: the first copy listens on a local socket in the
// user's private runtime folder, named from the window class and the display; a later copy
// asks it to come to the front and then stops. The running copy answers with a greeting of its
// own, so that a socket of anything else at that name does not stop the program from starting.
#include <QLocalServer>
#include <QString>
#include <string>

namespace platform::qt {

// The socket's full name; empty when the user has no private folder to keep it in, and then
// every copy runs on its own.
QString InstanceServerName(const std::string& className);

// True when a running copy answered with its greeting and was asked to raise its windows.
bool AskRunningInstanceToRaise(const std::string& className);

// Listens for later copies; each one that calls raises the main window and its open dialog.
class InstanceServer {
  public:
    void listen(const std::string& className, QWidget* mainWindow);

  private:
    QLocalServer server_;
};

}  // namespace platform::qt
