// The check marks of menu items: the headless main window answers as the Qt one does.
#include <gtest/gtest.h>

#include "platform/headless/headless_host.h"
#include "platform/headless/headless_windows.h"
#include "qt_env.h"

namespace {

// Plays one sequence of check and uncheck calls on a Qt window and on a headless one, both made
// from the same window class, and holds the two to one list of answers. The class keeps this
// menu's address, so the menu has to outlive the windows.
const platform::MenuTemplate kMenu{"CheckMenu",
                                   {{"&Options", 0, {{"&One", 501}, {"", 0, {}}, {"&Two", 502}}}}};

std::vector<bool> Play(platform::MainWindow& window) {
    const struct {
        int id;
        bool checked;
    } steps[] = {{501, true}, {502, true}, {501, false}, {501, false}, {502, true}};
    std::vector<bool> seen;
    // Both items are read after each step, to show that checking one leaves the other alone and
    // that repeating a state changes nothing. Five steps give ten answers, and the unknown id adds
    // an eleventh, false. After {502, true} the pair is true, true; after {501, false} it is
    // false, true.
    for (const auto& s : steps) {
        window.checkMenuItem(s.id, s.checked);
        seen.push_back(window.isMenuChecked(501));
        seen.push_back(window.isMenuChecked(502));
    }
    seen.push_back(window.isMenuChecked(999));  // no such item
    return seen;
}

TEST(MenuCheckContract, HeadlessAndQtAgree) {
    const platform::WindowClass windowClass{"CheckMenuWin", "MainIcon", &kMenu,
                                            [](auto&, const auto&) { return false; }};
    platform::qt::QtHost& qt = TestHost();
    ASSERT_TRUE(qt.registerWindowClass(windowClass));
    platform::MainWindow* real = qt.createMainWindow("CheckMenuWin", "Checks");
    ASSERT_NE(real, nullptr);

    platform::HeadlessHost headless;
    headless.registerWindowClass(windowClass);
    platform::MainWindow* standIn = headless.createMainWindow("CheckMenuWin", "Checks");

    const std::vector<bool> expected{true,  false, true,  true, false, true,
                                     false, true,  false, true, false};
    EXPECT_EQ(Play(*real), expected);
    EXPECT_EQ(Play(*standIn), expected);
    real->destroy();
}

}  // namespace
