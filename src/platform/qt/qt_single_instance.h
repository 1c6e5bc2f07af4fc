#pragma once
// One running copy per user and display: the first copy listens on a local socket in the
// user's private runtime folder, named from the window class and the display; a later copy
// asks it to come to the front, and to open the file it was started on, and then stops. The running
// copy answers with a greeting of its own, so that a socket of anything else at that name does not
// stop the program from starting.
#include <QLocalServer>
#include <QString>
#include <functional>
#include <string>

#include "platform/host.h"

class QLocalSocket;

namespace platform::qt {

// The socket's full name; empty when the user has no private folder to keep it in, and then
// every copy runs on its own.
QString InstanceServerName(const std::string& className);

// Asks the running copy, if one answers with its greeting, to raise its windows and to open
// fileToOpen (a full path) when one is named.
RunningCopy AskRunningInstance(const std::string& className, const std::string& fileToOpen);
// True when a running copy answered with its greeting and was asked to raise its windows.
bool AskRunningInstanceToRaise(const std::string& className);

// Listens for later copies; each one that calls raises the main window and its open dialog, and
// the file a copy names is handed to openFile.
class InstanceServer {
  public:
    void listen(const std::string& className, QWidget* mainWindow,
                std::function<void(const std::string&)> openFile);

  private:
    void answer(QLocalSocket& socket, QWidget* window, const QByteArray& line);

    QLocalServer server_;
    std::function<void(const std::string&)> openFile_;
};

}  // namespace platform::qt
