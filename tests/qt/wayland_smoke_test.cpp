// The program under a real Wayland compositor: weston, headless, started by the test. The
// program's windows open on it and close again, each dialog transient for the window it belongs
// to (so that the compositor places it over its owner), and nothing is printed on standard error.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <cstdlib>

#include "platform/qt/qt_single_instance.h"
#include "qt_env.h"
#include "shell/program.h"

namespace {

constexpr char kChildVariable[] = "KVCLONE_WAYLAND_CHILD";
constexpr char kSocket[] = "kvclone-smoke";

// The menu items whose dialogs are opened, by their words without "&" and "...".
const char* const kItems[] = {"View",  "Sort Channels", "VHF", "Auto Dial", "Comm Port Setup",
                              "About", "Open"};

QAction* Item(QMenuBar* bar, const QString& words) {
    for (QMenu* menu : bar->findChildren<QMenu*>())
        for (QAction* a : menu->actions())
            if (QString(a->text()).remove('&').remove("...").section('\t', 0, 0) == words) return a;
    return nullptr;
}

// Runs in the child process on the compositor: opens each dialog from the menu, checks that it
// is transient for the main window and exposed, closes it, then closes the program.
TEST(WaylandChild, OpensAndClosesTheMainWindowAndItsDialogs) {
    if (!std::getenv(kChildVariable)) GTEST_SKIP() << "run by WaylandSmoke in its own process";
    TestHost();
    std::vector<std::string> faults;
    std::size_t next = 0;
    QTimer step;
    QObject::connect(&step, &QTimer::timeout, [&] {
        QMainWindow* main = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible()) main = m;
        if (!main || !main->windowHandle()->isExposed()) return;
        if (QWidget* open = QApplication::activeModalWidget()) {
            if (!open->windowHandle() || !open->windowHandle()->isExposed()) return;
            if (open->windowHandle()->transientParent() != main->windowHandle())
                faults.push_back(open->windowTitle().toStdString() + " is not transient");
            open->close();
            return;
        }
        if (next == std::size(kItems)) {
            step.stop();
            main->close();
            return;
        }
        QAction* item = Item(main->menuBar(), kItems[next++]);
        if (!item) {
            faults.push_back(std::string("no menu item ") + kItems[next - 1]);
            return;
        }
        QTimer::singleShot(0, item, &QAction::trigger);
    });
    step.start(100);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(next, std::size(kItems));
    EXPECT_EQ(faults, std::vector<std::string>{});
}

class WaylandSmoke : public ::testing::Test {
  protected:
    void SetUp() override {
        TestHost();
        const QString weston = QStandardPaths::findExecutable("weston");
        if (weston.isEmpty())
            GTEST_SKIP() << "weston is not installed (scripts/setup.sh installs it)";
        runtime = dir.filePath("runtime");
        QDir().mkpath(runtime);
        ::chmod(QFile::encodeName(runtime).constData(), 0700);
        env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime);
        env.insert("WAYLAND_DISPLAY", kSocket);
        env.insert("QT_QPA_PLATFORM", "wayland");
        env.insert("KVCLONE_INI", dir.filePath("kvclone.ini"));
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        env.insert("XDG_DATA_HOME", dir.filePath("data"));
        env.remove("DISPLAY");
        // Headless weston has no seat, and Qt 6.4's Wayland text input then crashes as a line
        // edit draws its cursor; a desktop always has one. No input method is needed here.
        env.insert("QT_IM_MODULE", "none");
        compositor.setProcessEnvironment(env);
        compositor.start(weston, {"--backend=headless-backend.so", QString("--socket=") + kSocket,
                                  "--idle-time=0", "--width=1280", "--height=1024"});
        const QString socket = runtime + "/" + kSocket;
        if (!compositor.waitForStarted() ||
            !WaitFor(
                [&] {
                    return QFileInfo::exists(socket) || compositor.state() == QProcess::NotRunning;
                },
                10000) ||
            compositor.state() != QProcess::Running)
            GTEST_SKIP() << "weston cannot start here: "
                         << compositor.readAllStandardError().right(400).toStdString();
    }
    void TearDown() override {
        for (QProcess* p : {&program, &compositor}) {
            p->terminate();
            if (!p->waitForFinished(5000)) p->kill();
        }
    }

    QTemporaryDir dir;
    QString runtime;
    QProcessEnvironment env;
    QProcess compositor;
    QProcess program;
};

TEST_F(WaylandSmoke, TheProgramsWindowsOpenAndCloseQuietly) {
    QProcessEnvironment child = env;
    child.insert(kChildVariable, "1");
    // A full path: the test process keeps a runtime folder of its own.
    child.insert("WAYLAND_DISPLAY", runtime + "/" + kSocket);
    program.setProcessEnvironment(child);
    program.start(QCoreApplication::applicationFilePath(),
                  {"--gtest_filter=WaylandChild.*", "--gtest_brief=1"});
    ASSERT_TRUE(program.waitForFinished(60000));
    const QByteArray out = program.readAllStandardOutput();
    EXPECT_EQ(program.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("1 test")) << out.toStdString();
    EXPECT_EQ(program.readAllStandardError().toStdString(), "");
}

// The real program starts on the compositor, and a second copy brings it forward and ends with
// success, both without a word on standard error.
TEST_F(WaylandSmoke, TheRealProgramStartsAndASecondCopyRaisesIt) {
    program.setProcessEnvironment(env);
    program.start(KVCLONE_BINARY_DIR "/kvclone", {});
    ASSERT_TRUE(program.waitForStarted());
    const QByteArray ownRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    qputenv("WAYLAND_DISPLAY", kSocket);
    QProcess second;
    QProcessEnvironment secondEnv = env;
    secondEnv.insert("XDG_ACTIVATION_TOKEN", "kvclone-smoke-token");
    second.setProcessEnvironment(secondEnv);
    ASSERT_TRUE(
        WaitFor([&] { return QFileInfo::exists(platform::qt::InstanceServerName("KV640MainWin")); },
                10000));
    second.start(KVCLONE_BINARY_DIR "/kvclone", {});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.readAllStandardError().toStdString(), "");
    EXPECT_EQ(program.state(), QProcess::Running);
    program.terminate();
    program.waitForFinished(5000);
    EXPECT_EQ(program.readAllStandardError().toStdString(), "");
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("XDG_RUNTIME_DIR", ownRuntime);
}

}  // namespace
