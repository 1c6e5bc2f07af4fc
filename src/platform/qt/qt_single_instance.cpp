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
// the program answers. A file to open goes as its path in base64, one word whatever it holds.
constexpr char kRaise[] = "KVCLONE raise";
constexpr char kRaised[] = "KVCLONE raised\n";
constexpr char kOpen[] = "KVCLONE open";
constexpr char kOpening[] = "KVCLONE opening\n";
constexpr int kWaitMs = 2000;
constexpr int kLongestLine = 8 * 4096;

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

namespace {

// The running copy's answer to one request; empty when no copy of the program answers.
QByteArray Ask(const QString& name, QByteArray request) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(kWaitMs)) return {};
    if (const QByteArray token = qgetenv(kActivationToken); IsToken(token)) request += " " + token;
    socket.write(request + "\n");
    socket.waitForBytesWritten(kWaitMs);
    while (!socket.canReadLine() && socket.waitForReadyRead(kWaitMs)) {
    }
    return socket.readLine(sizeof kOpening);
}

// A request and the line after its first word: the token, or the path and the token.
bool IsRequest(const QByteArray& line, const char* request, QByteArray& rest) {
    const QByteArray head = request;
    if (!line.startsWith(head) || (line.size() > head.size() && line[head.size()] != ' '))
        return false;
    rest = line.mid(head.size() + 1);
    return true;
}

}  // namespace

RunningCopy AskRunningInstance(const std::string& className, const std::string& fileToOpen) {
    const QString name = InstanceServerName(className);
    if (name.isEmpty()) return RunningCopy::None;
    if (!fileToOpen.empty()) {
        const QByteArray path = QByteArray::fromStdString(fileToOpen).toBase64();
        const QByteArray answer = Ask(name, QByteArray(kOpen) + " " + path);
        if (answer == kOpening) return RunningCopy::OpeningFile;
        if (answer == kRaised) return RunningCopy::FileRefused;
    }
    // A copy that does not know of files still comes forward.
    if (Ask(name, kRaise) != kRaised) return RunningCopy::None;
    return fileToOpen.empty() ? RunningCopy::Raised : RunningCopy::FileRefused;
}

bool AskRunningInstanceToRaise(const std::string& className) {
    return AskRunningInstance(className, "") == RunningCopy::Raised;
}

void InstanceServer::listen(const std::string& className, QWidget* mainWindow,
                            std::function<void(const std::string&)> openFile) {
    const QString name = InstanceServerName(className);
    if (name.isEmpty()) return;
    // What answers at the name is not a running copy (or it would have answered): a copy that
    // crashed left its socket behind, or something else took the name.
    QLocalServer::removeServer(name);
    server_.listen(name);
    openFile_ = std::move(openFile);
    QPointer<QWidget> window = mainWindow;
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this, window] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, window] {
                if (!socket->canReadLine() && socket->bytesAvailable() < kLongestLine) return;
                answer(*socket, window, socket->readLine(kLongestLine).trimmed());
                socket->disconnectFromServer();
            });
        }
    });
}

// The main window takes a file only when the user could open one there with File > Open: not
// while a dialog is open or a clone or a print keeps the window busy.
void InstanceServer::answer(QLocalSocket& socket, QWidget* window, const QByteArray& line) {
    QByteArray rest;
    if (IsRequest(line, kRaise, rest)) {
        RaiseAll(window, rest);
        socket.write(kRaised);
        return;
    }
    if (!window || !IsRequest(line, kOpen, rest)) return;
    const QList<QByteArray> words = rest.split(' ');  // the path, then the token if any
    const QByteArray path = QByteArray::fromBase64(words.front());
    RaiseAll(window, words.size() == 2 ? words.back() : QByteArray());
    if (path.isEmpty() || !window->isEnabled() || QApplication::activeModalWidget()) {
        socket.write(kRaised);
        return;
    }
    socket.write(kOpening);
    socket.flush();
    // Opened from the message loop, once the later copy has its answer: the question about
    // unsaved changes may keep the user a while.
    QMetaObject::invokeMethod(
        &server_, [this, path = path.toStdString()] { openFile_(path); }, Qt::QueuedConnection);
}

}  // namespace platform::qt
