// The real program started in this process on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

#include "qt_env.h"
#include "shell/program.h"

namespace {

// One top-level menu reduced to plain strings, so that it can be compared after the window and its
// actions are gone.
struct MenuShape {
    std::string title;
    std::vector<std::string> items;  // "-" for a separator, "name >" for a submenu, "name [x]"
                                     // for an item with its check mark
};

// Walks the bar from left to right and each popup from top to bottom, so order counts in the
// comparison. Every entry of the bar must have a popup. The texts keep their "&" mnemonics, and a
// submenu is marked but its own items are not listed.
std::vector<MenuShape> ShapeOf(QMenuBar* bar) {
    std::vector<MenuShape> shape;
    for (QAction* popup : bar->actions()) {
        MenuShape m{popup->text().toStdString(), {}};
        // The first match wins: separator, then submenu, then check mark. A checked item "&Undo"
        // would give "&Undo [x]", an unchecked one just "&Undo".
        for (QAction* item : popup->menu()->actions())
            m.items.push_back(item->isSeparator() ? "-"
                              : item->menu()      ? item->text().toStdString() + " >"
                              : item->isChecked() ? item->text().toStdString() + " [x]"
                                                  : item->text().toStdString());
        shape.push_back(m);
    }
    return shape;
}

TEST(ProgramStart, ShowsTheMainWindowWithItsMenuAtAFixedSize) {
    TestHost();
    // Filled in by the timer while the program runs. Once RunProgram has returned, the pointer is
    // only compared with null and the copied values are checked.
    QMainWindow* found = nullptr;
    std::vector<MenuShape> menus;
    QSize size, minimum, maximum;
    std::string title, className;
    bool panelInside = false;
    int panelOrigin = 0, panelOverhang = 0;
    bool maximizeButton = true;
    // Set before RunProgram, which blocks: the timer fires inside its event loop, 200 ms on, when
    // the window should be up.
    QTimer::singleShot(200, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* main = qobject_cast<QMainWindow*>(w); main && main->isVisible()) found = main;
        if (!found) {
            // Without a window there is nothing to close, so the loop is ended here and the test
            // fails instead of hanging.
            QCoreApplication::exit(1);
            return;
        }
        menus = ShapeOf(found->menuBar());
        title = found->windowTitle().toStdString();
        className = found->objectName().toStdString();
        if (auto* panel = found->findChild<QWidget*>("DlgMain")) {
            panelInside = panel->window() == found && panel->isVisible();
            // Both offsets are taken in the main window's coordinates. With the central widget at
            // y = 22, a panel at y = 21 gives -1.
            panelOrigin = panel->mapTo(found, QPoint(0, 0)).y() - found->centralWidget()->y();
            panelOverhang = panel->height() - found->centralWidget()->height();
        }
        size = found->size();
        minimum = found->minimumSize();
        maximum = found->maximumSize();
        maximizeButton = found->windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
        // Ends the program as a user would, which lets RunProgram return 0. Everything must be
        // read before this.
        found->close();
    });
    EXPECT_EQ(RunProgram(), 0);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(title, "KV-640 Programmer - NONAME.kvf");
    EXPECT_EQ(className, "KV640MainWin");
    // Minimum and maximum both equal to the actual size mean that the window cannot be resized.
    EXPECT_EQ(size, minimum);
    EXPECT_EQ(size, maximum);
    EXPECT_FALSE(maximizeButton);
    // The panel fills the client area below the menu, its thin border just outside it.
    EXPECT_TRUE(panelInside);
    EXPECT_EQ(panelOrigin, -1);
    // One pixel of border above and one below make the panel 2 higher than the central widget.
    EXPECT_EQ(panelOverhang, 2);

    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"&File",
         {"&New", "&Open...", "Open &Backup...", "&Save", "Save &as...", "Compare &With...", "-",
          "&Import", "&Export", "&Merge...", "-", "&Print...", "Print Pre&view...", "-", "E&xit"}},
        {"&Edit", {"&Undo", "&Redo"}},
        {"&Radio",
         {"&Get Data From...", "&Send Data To...", "&Comm Port Setup...", "&Test Cable..."}},
        {"&Memory",
         {"&View...", "&Sort Channels...", "&Grid...", "Band &Map...", "C&heck Channels...", "-",
          "V&FO >", "&Call >"}},
        {"&Options",
         {"&Auto Dial...", "-", "&Check Data Before Sending [x]", "&Verify After Sending [x]",
          "Keep &Backups of Radio Data [x]", "-", "Band Plan &Region >"}},
        {"&Help", {"&Contents", "&Search for Help on...", "&How to Use Help", "-", "&About..."}},
    };
    // Stops here on a different count, since the loop indexes both lists alike.
    ASSERT_EQ(menus.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(menus[i].title, expected[i].first);
        EXPECT_EQ(menus[i].items, expected[i].second) << menus[i].title;
    }
}

}  // namespace
