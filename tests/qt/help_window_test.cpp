// The help window shows topics by context number, searches keywords and closes on Quit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBrowser>

#include "qt_env.h"

namespace {

using platform::HelpRequest;

QWidget* HelpWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "HelpWindow") return w;
    return nullptr;
}

TEST(HelpWindow, ShowsATopicSearchesKeywordsAndQuits) {
    auto& host = TestHost();
    host.showHelp(nullptr, "KVCLONE.hlp", {HelpRequest::Context, 106, ""});  // beside the program
    QWidget* window = HelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(
        window->findChild<QTextBrowser*>()->toPlainText().startsWith("The memory channel list"));

    host.showHelp(nullptr, "KVCLONE.hlp", {HelpRequest::PartialKey, 0, ""});
    EXPECT_EQ(HelpWindow(), window);  // one window, reused
    auto* keywords = window->findChild<QListWidget*>();
    window->findChild<QLineEdit*>()->setText("auto d");
    int shown = 0;
    for (int i = 0; i < keywords->count(); ++i) shown += keywords->item(i)->isHidden() ? 0 : 1;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(keywords->currentItem()->text(), "auto dial");
    emit keywords->itemActivated(keywords->currentItem());
    EXPECT_TRUE(window->findChild<QTextBrowser*>()->toPlainText().startsWith("Auto dial memories"));

    host.showHelp(nullptr, "MISSING.HLP", {HelpRequest::Contents, 0, ""});
    EXPECT_TRUE(
        window->findChild<QTextBrowser*>()->toPlainText().startsWith("Help file not found"));

    host.showHelp(nullptr, "KVCLONE.hlp", {HelpRequest::Quit, 0, ""});
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
