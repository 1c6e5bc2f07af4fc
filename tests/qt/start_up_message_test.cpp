// The program started with a port it cannot open: the message comes over the finished main
// window, and the keyboard works in that window afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <fstream>

#include "qt_env.h"
#include "shell/program.h"

namespace {

QMainWindow* MainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(w); main && main->isVisible()) return main;
    return nullptr;
}

TEST(StartUpMessage, ComesCentredOverTheFilledMainWindowWhichThenTakesTheKeys) {
    platform::setHost(&TestHost());  // another test may have put a host of its own in place
    const std::string dir = TestTempDir();
    const std::string ini = dir + "/kvclone.ini";
    const std::string port = dir + "/no-such-port";
    std::ofstream(ini) << "[KV-640 Programmer]\nCom=1\n[Ports]\nCOM1=" << port << "\n";
    // A socket folder of its own: an earlier start in this process is no running copy.
    QDir().mkpath(QString::fromStdString(dir + "/start-up"));
    setenv("TMPDIR", (dir + "/start-up").c_str(), 1);

    std::string text, titleBehind, helpShown;
    QPoint boxCentre, windowCentre;
    bool stayedAfterEscape = false;
    // The message box as soon as it shows (its text is looked up first), then the window.
    const auto window = [&] {
        QMainWindow* main = MainWindow();
        if (!main) return QCoreApplication::exit(1);
        // Escape in the settings panel leaves the program running; F1 opens the help.
        QTest::keyClick(main->windowHandle(), Qt::Key_Escape);
        QApplication::processEvents();
        stayedAfterEscape = MainWindow() == main;
        QTest::keyClick(main->windowHandle(), Qt::Key_F1);
        if (QWidget* help = HelpWindow(); help && help->isVisible())
            helpShown = help->findChild<QTextBrowser*>()->toPlainText().toStdString();
        main->close();
    };
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QMainWindow* main = MainWindow();
        if (!(box && main) && waited.elapsed() < 5000) return;
        poll.stop();
        if (box && main) {
            text = box->text().toStdString();
            titleBehind = main->windowTitle().toStdString();
            boxCentre = box->frameGeometry().center();
            windowCentre = main->frameGeometry().center();
            box->done(QMessageBox::Ok);
        }
        QTimer::singleShot(200, window);
    });
    poll.start(20);
    EXPECT_EQ(RunProgram(), 0);
    std::remove(ini.c_str());

    EXPECT_TRUE(text.starts_with("COM1 (" + port + ") is not there.")) << text;
    EXPECT_EQ(titleBehind, "KV-640 Programmer - NONAME.kvf");  // the new data is in place
    EXPECT_LE((boxCentre - windowCentre).manhattanLength(), 20);
    EXPECT_TRUE(stayedAfterEscape);
    EXPECT_TRUE(helpShown.starts_with("KV-640 Programmer Help Contents")) << helpShown;
}

}  // namespace
