// One copy of the program per user and display, found through a socket in the user's private
// folder that only the program itself answers on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include "files/radio_file_writer.h"
#include "platform/qt/qt_single_instance.h"
#include "qt_env.h"
#include "radio_fixtures.h"
#include "shell/program.h"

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

    void start(QProcess& copy, const char* display, const QStringList& arguments = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("DISPLAY", display);
        env.remove("WAYLAND_DISPLAY");
        copy.setProcessEnvironment(env);
        copy.setWorkingDirectory(dir.path());
        copy.start(KVCLONE_BINARY_DIR "/kvclone", arguments);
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
    server.listen("TokenTestWin", &window, [](const std::string&) {});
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

// Started from the file manager on a radio file, a second copy hands the file to the running
// copy (this process), which opens it and names it in its caption; the second copy succeeds.
TEST_F(SingleInstanceTest, ASecondCopyStartedOnAFileHasTheRunningCopyOpenIt) {
    {
        DataSet data;
        const auto radio = RadioOnTestHost(data);
        radio->ResetData();
        ASSERT_EQ(WriteRadioFile(*radio, nullptr, data.RadioBuffer,
                                 dir.filePath("other.kvf").toStdString(), RadioFileForm::Standard),
                  1);
    }
    qputenv("DISPLAY", ":95");
    qunsetenv("WAYLAND_DISPLAY");
    std::string caption;
    QTimer::singleShot(0, [&] {
        start(second, ":95", {"other.kvf"});  // relative to where it was started
        QObject::connect(&second, &QProcess::finished, [&] {
            QMainWindow* main = nullptr;
            WaitFor([&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible()) main = m;
                return main && main->windowTitle().contains("other.kvf");
            });
            if (main) caption = main->windowTitle().toStdString();
            if (main) main->close();
        });
    });
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(caption, "KV-640 Programmer - other.kvf");
}

// The running copy takes a file only when the user could open one there: not while its window
// is busy with a clone or a print. Any path goes over, spaces and line ends too.
TEST_F(SingleInstanceTest, TheRunningCopyTakesAFileOnlyWhenItIsFree) {
    QWidget window;
    std::vector<std::string> opened;
    platform::qt::InstanceServer server;
    qputenv("DISPLAY", ":96");
    server.listen("FileTestWin", &window, [&](const std::string& path) { opened.push_back(path); });
    const std::string path = "/data/a b/\nodd\n.kvf";
    const struct {
        bool free;
        std::string file;
        platform::RunningCopy expected;
    } cases[] = {
        {true, path, platform::RunningCopy::OpeningFile},
        {false, path, platform::RunningCopy::FileRefused},
        {true, "", platform::RunningCopy::Raised},
    };
    for (const auto& c : cases) {
        window.setEnabled(c.free);
        opened.clear();
        // The running copy answers from this process's loop, so the asking copy runs beside it.
        platform::RunningCopy answer = platform::RunningCopy::None;
        QThread* asking = QThread::create(
            [&] { answer = platform::qt::AskRunningInstance("FileTestWin", c.file); });
        asking->start();
        WaitFor([&] { return asking->isFinished(); }, 5000);
        QApplication::processEvents();
        EXPECT_EQ(answer, c.expected) << c.free << " " << c.file;
        EXPECT_EQ(opened, c.expected == platform::RunningCopy::OpeningFile
                              ? std::vector<std::string>{path}
                              : std::vector<std::string>{});
        asking->wait();
        delete asking;
    }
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
