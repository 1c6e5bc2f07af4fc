// One copy of the program per user and display, found through a socket in the user's private
// folder that only the program itself answers on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include "platform/qt/qt_single_instance.h"
#include "qt_env.h"

namespace {

const std::string kClass = "KV640MainWin";

class SingleInstanceTest : public ::testing::Test {
  protected:
    SingleInstanceTest() {
        TestHost();
        QDir(dir.path()).mkdir("runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(dir.path()).mkdir("tmp");
        // The same surroundings for this process, which finds the sockets, and the copies.
        qputenv("XDG_RUNTIME_DIR", runtime().toUtf8());
        qputenv("TMPDIR", dir.filePath("tmp").toUtf8());
        qputenv("KVCLONE_INI", dir.filePath("kvclone.ini").toUtf8());
    }
    ~SingleInstanceTest() override {
        for (QProcess* copy : {&first, &second}) {
            copy->kill();
            copy->waitForFinished();
        }
    }
    QString runtime() const { return dir.filePath("runtime"); }

    void start(QProcess& copy, const char* display) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("DISPLAY", display);
        env.remove("WAYLAND_DISPLAY");
        copy.setProcessEnvironment(env);
        copy.start(KVCLONE_BINARY_DIR "/kvclone", {});
        ASSERT_TRUE(copy.waitForStarted());
    }
    // True once a copy of the program answers for the display.
    static bool answers(const char* display) {
        qputenv("DISPLAY", display);
        qunsetenv("WAYLAND_DISPLAY");
        for (int i = 0; i < 100; ++i) {
            if (platform::qt::AskRunningInstanceToRaise(kClass)) return true;
            QThread::msleep(50);
        }
        return false;
    }
    static QString serverFor(const char* display) {
        qputenv("DISPLAY", display);
        qunsetenv("WAYLAND_DISPLAY");
        return platform::qt::InstanceServerName(kClass);
    }

    QTemporaryDir dir;
    QProcess first;
    QProcess second;
};

// Bringing the running copy forward is what the user asked for: the second copy succeeds.
TEST_F(SingleInstanceTest, ASecondCopyOnTheSameDisplayRaisesTheFirstAndSucceeds) {
    start(first, ":97");
    ASSERT_TRUE(answers(":97"));
    start(second, ":97.0");
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
}

// On Wayland the compositor brings a window forward for the holder of an activation token: the
// running copy takes the one the second copy's launcher gave it, and nothing that is not one.
TEST_F(SingleInstanceTest, TheRunningCopyTakesTheSecondCopysActivationToken) {
    QWidget window;
    platform::qt::InstanceServer server;
    qputenv("DISPLAY", ":96");
    server.listen("TokenTestWin", &window);
    const struct {
        QByteArray request;
        QByteArray token;  // what the running copy's next activation uses
    } cases[] = {
        {"KVCLONE raise kvclone-1234_abc\n", "kvclone-1234_abc"},
        {"KVCLONE raise\n", ""},
        {"KVCLONE raise two words\n", ""},
        {"KVCLONE raise \x1b[2J\n", ""},
        {"KVCLONE raisetoken\n", ""},
    };
    for (const auto& c : cases) {
        qunsetenv("XDG_ACTIVATION_TOKEN");
        QLocalSocket socket;
        socket.connectToServer(platform::qt::InstanceServerName("TokenTestWin"));
        ASSERT_TRUE(socket.waitForConnected(2000));
        socket.write(c.request);
        socket.flush();
        WaitFor([&] { return socket.state() != QLocalSocket::ConnectedState; }, 2000);
        EXPECT_EQ(qgetenv("XDG_ACTIVATION_TOKEN"), c.token) << c.request.toStdString();
    }
    qunsetenv("XDG_ACTIVATION_TOKEN");
}

TEST_F(SingleInstanceTest, ACopyOnAnotherDisplayRunsBesideTheFirst) {
    start(first, ":97");
    ASSERT_TRUE(answers(":97"));
    start(second, ":98");
    EXPECT_TRUE(answers(":98"));
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(second.state(), QProcess::Running);
}

// Something that listens at the name but is not the program does not stop it from starting.
TEST_F(SingleInstanceTest, ASocketThatDoesNotGreetIsNotARunningCopy) {
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(serverFor(":97")));
    start(first, ":97");
    EXPECT_TRUE(answers(":97"));
    EXPECT_EQ(first.state(), QProcess::Running);
}

// The socket lies in a folder only the user can enter: the runtime folder when it is private,
// else a folder of the user's own; none at all when that name is taken by a folder open to all.
TEST_F(SingleInstanceTest, TheSocketLiesInAPrivateFolder) {
    enum class Folder { Runtime, Own, None };
    const struct {
        bool runtimeGiven;
        mode_t runtimeMode;
        bool ownTakenOpenToAll;
        Folder expected;
    } cases[] = {
        {true, 0700, false, Folder::Runtime},
        {true, 0755, false, Folder::Own},
        {false, 0700, false, Folder::Own},
        {true, 0755, true, Folder::None},
    };
    const QString own = dir.filePath("tmp") + "/kvclone-" + QString::number(::getuid());
    for (const auto& c : cases) {
        ::chmod(QFile::encodeName(runtime()).constData(), c.runtimeMode);
        if (c.runtimeGiven)
            qputenv("XDG_RUNTIME_DIR", runtime().toUtf8());
        else
            qunsetenv("XDG_RUNTIME_DIR");
        QDir().rmdir(own);
        if (c.ownTakenOpenToAll) {
            QDir().mkdir(own);
            ::chmod(QFile::encodeName(own).constData(), 0777);
        }
        const QString name = serverFor(":97");
        if (c.expected == Folder::None) {
            EXPECT_TRUE(name.isEmpty()) << name.toStdString();
            continue;
        }
        const QString folder = c.expected == Folder::Runtime ? runtime() : own;
        EXPECT_EQ(QFileInfo(name).absolutePath(), folder) << name.toStdString();
        EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, 0) << folder.toStdString();
        EXPECT_NE(name, serverFor(":98"));
    }
}

}  // namespace
