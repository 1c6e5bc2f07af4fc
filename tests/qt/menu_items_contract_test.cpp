// Greyed and renamed menu items: the headless main window does what the Qt one does, shortcut
// included.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

#include "platform/headless/headless_host.h"
#include "platform/headless/headless_windows.h"
#include "platform/qt/qt_main_window.h"
#include "qt_env.h"
#include "resources/menu.h"

namespace {

using namespace platform;

// Runs one list of steps against the main window of each platform, so that greying, re-enabling
// and renaming an item have the same effect on both. The two contract tests register a window
// class whose procedure counts commands, wrap the window and a way to press the shortcut in a
// Subject, and hand it to CheckContract with the counter. That counter is the shared state: a
// press raises it through the window procedure, and the checks read it by reference. The last test
// stands apart and examines the keys of the program's own menu.
constexpr int kItem = 7;
const MenuTemplate kMenu{"TestMenu", {{"&Edit", 0, {{"&Undo\tCtrl+Z", kItem}}}}};

// One main window and the way a user reaches its item by the shortcut.
struct Subject {
    MainWindow* window = nullptr;
    // Has to return only after the command has been handled, because the count is read straight
    // afterwards.
    std::function<void()> pressShortcut;
};

// The counter must start at 0 and be the one the window's procedure writes to. Over the four
// presses it reads 1, 1, 2, 3: the press on the greyed item adds nothing.
void CheckContract(const Subject& s, const int& commands) {
    EXPECT_TRUE(s.window->isItemEnabled(kItem));
    s.pressShortcut();
    EXPECT_EQ(commands, 1);
    s.window->enableItem(kItem, false);
    EXPECT_FALSE(s.window->isItemEnabled(kItem));
    s.pressShortcut();
    EXPECT_EQ(commands, 1);
    s.window->enableItem(kItem, true);
    EXPECT_TRUE(s.window->isItemEnabled(kItem));
    s.pressShortcut();
    EXPECT_EQ(commands, 2);
    // The text comes back without the tab and the key behind it: "&Undo\tCtrl+Z" reads as "&Undo".
    EXPECT_EQ(s.window->itemText(kItem), "&Undo");
    s.window->setItemText(kItem, "&Undo (only the last 1000 changes are kept)");
    EXPECT_EQ(s.window->itemText(kItem), "&Undo (only the last 1000 changes are kept)");
    s.pressShortcut();  // a new text keeps the shortcut
    EXPECT_EQ(commands, 3);
    s.window->setItemText(kItem, "&Undo");
}

// The procedure holds a reference, so the counter must outlive every message sent to the window.
WindowProc Counting(int& commands) {
    return [&commands](MainWindow&, const WindowMessage& m) {
        if (!std::holds_alternative<WindowCommand>(m)) return false;
        // Adds 1 for kItem and 0 for another id, so a wrong command shows up as a count that is
        // too low.
        commands += std::get<WindowCommand>(m).id == kItem;
        return true;
    };
}

TEST(MenuItemsContract, Headless) {
    HeadlessHost host;
    int commands = 0;
    host.registerWindowClass({"MenuItemsTestWin", "", &kMenu, Counting(commands)});
    host.createMainWindow("MenuItemsTestWin", "Menu");
    HeadlessMainWindow* window = host.mainWindow();
    // No key is pressed here; chooseItem takes the place of the shortcut, so it too must do
    // nothing while the item is greyed.
    CheckContract({window, [window] { window->chooseItem(kItem); }}, commands);
}

TEST(MenuItemsContract, Qt) {
    int commands = 0;
    TestHost().registerWindowClass({"MenuItemsTestWin", "", &kMenu, Counting(commands)});
    auto* window =
        static_cast<qt::QtMainWindow*>(TestHost().createMainWindow("MenuItemsTestWin", "Menu"));
    QWidget* widget = window->widget();
    widget->show();
    widget->activateWindow();
    // Qt fires a window's shortcuts only while that window is active, so a key sent earlier could
    // be lost.
    ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == widget; }));
    QAction* item = widget->findChild<QMenuBar*>()->actions().front()->menu()->actions().front();
    CheckContract({window,
                   [widget] {
                       QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
                       QApplication::processEvents();
                   }},
                  commands);
    window->enableItem(kItem, false);
    EXPECT_FALSE(item->isEnabled());  // shown greyed
    window->destroy();
}

// The program's menu shows the desktop's own keys for the common commands, each key on one item;
// a command the desktop has no key for takes the key most desktops use.
TEST(MenuItemsContract, TheProgramsMenuTakesTheDesktopsStandardKeys) {
    TestHost().registerWindowClass(
        {"StandardKeysWin", "", &MenuMM, [](MainWindow&, const WindowMessage&) { return true; }});
    auto* window =
        static_cast<qt::QtMainWindow*>(TestHost().createMainWindow("StandardKeysWin", "Keys"));
    std::map<QString, QList<QKeySequence>> shortcuts;
    std::map<QString, int> itemsOfKey;
    for (QAction* a : window->widget()->findChildren<QAction*>()) {
        shortcuts[a->text()] = a->shortcuts();
        // Counts items for each key, so a key given to two items ends at 2 and fails the last
        // check.
        for (const QKeySequence& key : a->shortcuts()) ++itemsOfKey[key.toString()];
    }
    const struct {
        const char* item;
        QKeySequence::StandardKey key;
        const char* onThisDesktop;
    } cases[] = {
        {"&New", QKeySequence::New, "Ctrl+N"},
        {"&Open...", QKeySequence::Open, "Ctrl+O"},
        {"&Save", QKeySequence::Save, "Ctrl+S"},
        {"Save &as...", QKeySequence::SaveAs, "Ctrl+Shift+S"},
        {"&Print...", QKeySequence::Print, "Ctrl+P"},
        {"E&xit", QKeySequence::Quit, "Ctrl+Q"},
        {"&Undo", QKeySequence::Undo, "Ctrl+Z"},
        {"&Redo", QKeySequence::Redo, "Ctrl+Shift+Z"},
        {"&Contents", QKeySequence::HelpContents, "F1"},
    };
    for (const auto& c : cases) {
        const QList<QKeySequence> desktops = QKeySequence::keyBindings(c.key);
        // A text missing from the menu yields an empty list here and fails, since the expected
        // list has at least one key. The comparison includes the order of the keys.
        EXPECT_EQ(shortcuts[c.item],
                  desktops.isEmpty() ? QList{QKeySequence(c.onThisDesktop)} : desktops)
            << c.item;
        EXPECT_TRUE(shortcuts[c.item].contains(QKeySequence(c.onThisDesktop)))
            << c.item << " " << QKeySequence::listToString(shortcuts[c.item]).toStdString();
    }
    for (const auto& [key, items] : itemsOfKey) EXPECT_EQ(items, 1) << key.toStdString();
    window->destroy();
}

}  // namespace
