// The program started with a port it cannot open: nothing is opened at the start, so the
// message comes with the first transfer, over the finished main window, and the keyboard works
// in that window afterwards.
#include <gtest/gtest.h>

#include <QAction>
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
#include <functional>

#include "qt_env.h"
#include "shell/program.h"

namespace {

QMainWindow* MainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(w); main && main->isVisible()) return main;
    return nullptr;
}

// The first modal window shown after the poll began, or nullptr after 5 seconds.
void WhenModal(QTimer& poll, QElapsedTimer& waited, std::function<void(QWidget*)> then) {
    waited.start();
    QObject::disconnect(&poll, nullptr, nullptr, nullptr);
    QObject::connect(&poll, &QTimer::timeout, [&poll, &waited, then] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && waited.elapsed() < 5000) return;
        poll.stop();
        then(modal);
    });
    poll.start(20);
}

TEST(StartUpMessage, ComesWithTheFirstTransferCentredOverTheMainWindowWhichThenTakesTheKeys) {
    platform::setHost(&TestHost());  // another test may have put a host of its own in place
    const std::string dir = TestTempDir();
    const std::string ini = dir + "/kvclone.ini";
    const std::string port = dir + "/no-such-port";
    std::ofstream(ini) << "[KV-640 Programmer]\nCom=1\n[Ports]\nCOM1=" << port << "\n";
    // A socket folder of its own: an earlier start in this process is no running copy.
    QDir().mkpath(QString::fromStdString(dir + "/start-up"));
    setenv("TMPDIR", (dir + "/start-up").c_str(), 1);

    std::string text, titleBehind, helpShown, afterTheBox;
    QPoint boxCentre, windowCentre;
    bool stayedAfterEscape = false;
    bool modalAtStart = true;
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
    // The port's message, then the port setup that follows it, which is cancelled.
    const auto message = [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QMainWindow* main = MainWindow();
        if (box && main) {
            text = box->text().toStdString();
            titleBehind = main->windowTitle().toStdString();
            boxCentre = box->frameGeometry().center();
            windowCentre = main->frameGeometry().center();
            box->done(QMessageBox::Ok);
        }
        WhenModal(poll, waited, [&](QWidget* setup) {
            if (setup) afterTheBox = setup->objectName().toStdString();
            if (auto* dialog = qobject_cast<QDialog*>(setup)) dialog->reject();
            QTimer::singleShot(200, window);
        });
    };
    // The started program shows nothing modal until Get Data is chosen.
    QTimer::singleShot(500, [&] {
        QMainWindow* main = MainWindow();
        if (!main) return QCoreApplication::exit(1);
        modalAtStart = QApplication::activeModalWidget() != nullptr;
        for (QAction* action : main->findChildren<QAction*>())
            if (action->text().startsWith("&Get Data"))
                QTimer::singleShot(0, action, &QAction::trigger);
        WhenModal(poll, waited, message);
    });
    EXPECT_EQ(RunProgram(), 0);
    std::remove(ini.c_str());

    EXPECT_FALSE(modalAtStart);
    EXPECT_TRUE(text.starts_with("COM1 (" + port + ") is not there.")) << text;
    EXPECT_EQ(titleBehind, "KV-640 Programmer - NONAME.kvf");  // the new data is in place
    EXPECT_LE((boxCentre - windowCentre).manhattanLength(), 20);
    EXPECT_EQ(afterTheBox, "DlgProcSetupPort");
    EXPECT_TRUE(stayedAfterEscape);
    EXPECT_TRUE(helpShown.starts_with("KV-640 Programmer Help Contents")) << helpShown;
}

}  // namespace
