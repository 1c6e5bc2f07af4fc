#include "platform/qt/qt_single_instance.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>
#include <algorithm>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform::qt {
namespace {

// What a later copy asks (with the activation token its launcher gave it, if any) and what only
// the program answers.
constexpr char kRaise[] = "KVCLONE raise";
constexpr char kRaised[] = "KVCLONE raised\n";
constexpr int kWaitMs = 2000;
constexpr int kLongestLine = 600;

// On Wayland one program cannot bring another's window forward; the compositor does, for the
// holder of an activation token. Qt hands the token in this variable to the next activation.
constexpr char kActivationToken[] = "XDG_ACTIVATION_TOKEN";

// A token as compositors make them: a short run of printable characters without spaces.
bool IsToken(const QByteArray& token) {
    return !token.isEmpty() && token.size() < 512 &&
           std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 127; });
}

// The display this copy shows its windows on: a copy on another display is another session.
QString DisplayName() {
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty()) {
        display = qEnvironmentVariable("DISPLAY");
        display.remove(QRegularExpression("\\.\\d+$"));  // ":0.1" is a screen of display ":0"
    }
    display.replace(QRegularExpression("[^A-Za-z0-9._-]"), "_");
    return display;
}

#if defined(Q_OS_UNIX)
// A folder that only this user can enter: a real directory of the user's, closed to others.
bool IsPrivateFolder(const QString& path) {
    struct stat st {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0 &&
           S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// The user's runtime folder, else a folder of the user's own in the temporary folder; empty
// when neither is private (another user may have made that name first).
QString PrivateFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (IsPrivateFolder(runtime)) return runtime;
    const QString own = QDir::tempPath() + "/kvclone-" + QString::number(::getuid());
    ::mkdir(QFile::encodeName(own).constData(), 0700);  // fails harmlessly when it exists
    return IsPrivateFolder(own) ? own : QString();
}
#endif

void Raise(QWidget* w) {
    if (!w) return;
    w->show();
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->raise();
    w->activateWindow();
}

// Brings the main window forward and over it the open dialog, which gets the token.
void RaiseAll(QWidget* window, const QByteArray& token) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == window) modal = nullptr;
    if (modal) Raise(window);
    if (IsToken(token)) qputenv(kActivationToken, token);
    Raise(modal ? modal : window);
}

}  // namespace

QString InstanceServerName(const std::string& className) {
    const QString name = QString::fromStdString(className) + "-" + DisplayName();
#if defined(Q_OS_UNIX)
    const QString folder = PrivateFolder();
    return folder.isEmpty() ? QString() : folder + "/" + name;
#else
    // A local server name elsewhere is a name of the user's session.
    return name + "-" + qEnvironmentVariable("USERNAME");
#endif
}

bool AskRunningInstanceToRaise(const std::string& className) {
    const QString name = InstanceServerName(className);
    if (name.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(kWaitMs)) return false;
    QByteArray request = kRaise;
    if (const QByteArray token = qgetenv(kActivationToken); IsToken(token)) request += " " + token;
    socket.write(request + "\n");
    socket.waitForBytesWritten(kWaitMs);
    while (!socket.canReadLine() && socket.waitForReadyRead(kWaitMs)) {
    }
    return socket.readLine(sizeof kRaised) == kRaised;
}

void InstanceServer::listen(const std::string& className, QWidget* mainWindow) {
    const QString name = InstanceServerName(className);
    if (name.isEmpty()) return;
    // What answers at the name is not a running copy (or it would have answered): a copy that
    // crashed left its socket behind, or something else took the name.
    QLocalServer::removeServer(name);
    server_.listen(name);
    QPointer<QWidget> window = mainWindow;
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this, window] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, window] {
                if (!socket->canReadLine() && socket->bytesAvailable() < kLongestLine) return;
                const QByteArray line = socket->readLine(kLongestLine).trimmed();
                const QByteArray token = line.mid(sizeof kRaise);
                if (!line.startsWith(kRaise) ||
                    (line.size() > int{sizeof kRaise} - 1 && line[sizeof kRaise - 1] != ' '))
                    return socket->disconnectFromServer();
                RaiseAll(window, token);
                socket->write(kRaised);
                socket->disconnectFromServer();
            });
        }
    });
}

}  // namespace platform::qt
