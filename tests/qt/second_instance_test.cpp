// A second copy of the program, started while the first runs, stops with status 255.
#include <gtest/gtest.h>

#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/qt/qt_single_instance.h"
#include "qt_env.h"

namespace {

TEST(SecondInstance, ExitsWith255WhileTheFirstRuns) {
    TestHost();
    QTemporaryDir dir;  // the copies' own settings file and socket folder
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("KVCLONE_INI", dir.filePath("kvclone.ini"));
    env.insert("TMPDIR", dir.path());

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(KVCLONE_BINARY_DIR "/kvclone", {});
    ASSERT_TRUE(first.waitForStarted());
    // Wait until the first copy listens; the socket lies in the folder named by TMPDIR.
    const QString server = dir.filePath(platform::qt::InstanceServerName("KV640MainWin"));
    bool listening = false;
    for (int i = 0; i < 100 && !listening; ++i) {
        QLocalSocket probe;
        probe.connectToServer(server);
        listening = probe.waitForConnected(100);
        if (!listening) first.waitForFinished(50);
    }
    ASSERT_TRUE(listening);

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(KVCLONE_BINARY_DIR "/kvclone", {});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 255);
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished();
}

}  // namespace
