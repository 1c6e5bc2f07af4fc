#pragma once
// One running copy per user: the first copy listens on a local socket named from the window
// class and the user; a later copy asks it to come to the front and then stops.
#include <QLocalServer>
#include <QString>
#include <string>

namespace platform::qt {

QString InstanceServerName(const std::string& className);

// True when a running copy answered and was asked to raise its windows.
bool AskRunningInstanceToRaise(const std::string& className);

// Listens for later copies; each one that calls raises the main window and its open dialog.
class InstanceServer {
  public:
    void listen(const std::string& className, QWidget* mainWindow);

  private:
    QLocalServer server_;
};

}  // namespace platform::qt
