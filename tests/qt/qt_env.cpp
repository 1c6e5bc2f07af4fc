/*
 * Gives the Qt tests one shared application host and helpers that find, wait for, click and
 * photograph widgets. The first TestHost call sets the environment and then builds the host, which
 * later calls return unchanged.
 */
#include "qt_env.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>

const char* TestTempDir() {
    static QTemporaryDir dir;
    static const std::string path = dir.path().toStdString();
    return path.c_str();
}

platform::qt::QtHost& TestHost() {
    static platform::qt::QtHost* host = [] {
        // The 0 keeps a platform the caller has already chosen, while the 1s below replace
        // existing values.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // Settings and the single-instance socket stay in this process's own folder.
        setenv("KVCLONE_INI", (std::string(TestTempDir()) + "/kvclone.ini").c_str(), 1);
        setenv("TMPDIR", TestTempDir(), 1);
        setenv("XDG_RUNTIME_DIR", TestTempDir(), 1);
        // Qt keeps referring to argc and argv while the application lives, so they are static.
        static int argc = 1;
        static char name[] = "test_qt";
        static char* argv[] = {name, nullptr};
        auto* h = new platform::qt::QtHost(argc, argv);  // lives as long as the process
        platform::setHost(h);
        return h;
    }();
    return *host;
}

// A hidden help window is found too.
QWidget* HelpWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "HelpWindow") return w;
    return nullptr;
}

bool WaitFor(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more, so a condition met in the last pass still counts.
    return done();
}

void ClickLine(QListView* list, int row, Qt::KeyboardModifiers keys) {
    // Scrolling comes first because the click position is taken from where the row lies in the
    // viewport.
    list->scrollTo(list->model()->index(row, 0));
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, keys);
        QApplication::sendEvent(list->viewport(), &e);
    }
}

void SaveScreenshot(QWidget* widget, const char* name) {
    const auto dir = std::filesystem::path(KVCLONE_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(widget->grab().save(QString::fromStdString((dir / name).string())));
}
