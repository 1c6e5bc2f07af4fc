#include "platform/qt/qt_single_instance.h"

#include <QApplication>
#include <QLocalSocket>
#include <QPointer>
#include <QWidget>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace platform::qt {
namespace {

constexpr char kRaise[] = "raise\n";
constexpr int kWaitMs = 2000;

QString UserId() {
#if defined(Q_OS_UNIX)
    return QString::number(getuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

void Raise(QWidget* w) {
    if (!w) return;
    w->show();
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->raise();
    w->activateWindow();
}

}  // namespace

QString InstanceServerName(const std::string& className) {
    return QString::fromStdString(className) + "-" + UserId();
}

bool AskRunningInstanceToRaise(const std::string& className) {
    QLocalSocket socket;
    socket.connectToServer(InstanceServerName(className));
    if (!socket.waitForConnected(kWaitMs)) return false;
    socket.write(kRaise);
    socket.waitForBytesWritten(kWaitMs);
    socket.waitForReadyRead(kWaitMs);  // the answer only tells that the request arrived
    return true;
}

void InstanceServer::listen(const std::string& className, QWidget* mainWindow) {
    const QString name = InstanceServerName(className);
    QLocalServer::removeServer(name);  // a copy that crashed leaves its socket behind
    server_.listen(name);
    QPointer<QWidget> window = mainWindow;
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this, window] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, window] {
                if (!socket->readAll().contains("raise")) return;
                Raise(window);
                if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window)
                    Raise(modal);
                socket->write("ok\n");
                socket->disconnectFromServer();
            });
        }
    });
}

}  // namespace platform::qt
