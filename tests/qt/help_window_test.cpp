// The help window shows topics by context number, searches keywords and closes on Quit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

#include "qt_env.h"

namespace {

using platform::HelpRequest;

// Drives one help window through showHelp requests and reads the outcome from its widgets.
// Requests build on each other: a topic, a keyword search, a missing file and Quit all act on the
// window that the first request opened. The second test walks back through the pages shown, so it
// starts with Quit to leave behind what earlier requests put there.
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
    // The filter hides lines instead of removing them, so the loop counts those that are not
    // hidden. The one left also becomes current without a click.
    window->findChild<QLineEdit*>()->setText("auto d");
    int shown = 0;
    for (int i = 0; i < keywords->count(); ++i) shown += keywords->item(i)->isHidden() ? 0 : 1;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(keywords->currentItem()->text(), "auto dial");
    // The signal is emitted directly, in place of a double click or Enter on the line.
    emit keywords->itemActivated(keywords->currentItem());
    EXPECT_TRUE(window->findChild<QTextBrowser*>()->toPlainText().startsWith("Auto dial memories"));

    host.showHelp(nullptr, "MISSING.HLP", {HelpRequest::Contents, 0, ""});
    EXPECT_TRUE(
        window->findChild<QTextBrowser*>()->toPlainText().startsWith("Help file not found"));

    host.showHelp(nullptr, "KVCLONE.hlp", {HelpRequest::Quit, 0, ""});
    EXPECT_FALSE(window->isVisible());
}

TEST(HelpWindow, BackReturnsAlongTheTopicsShown) {
    auto& host = TestHost();
    host.showHelp(nullptr, "KVCLONE.hlp", {HelpRequest::Quit, 0, ""});
    host.showHelp(nullptr, "KVCLONE.hlp", {HelpRequest::Context, 106, ""});
    QWidget* window = HelpWindow();
    ASSERT_NE(window, nullptr);
    auto* browser = window->findChild<QTextBrowser*>();
    QPushButton* back = nullptr;
    QPushButton* contents = nullptr;
    for (auto* button : window->findChildren<QPushButton*>()) {
        if (button->text() == "&Back") back = button;
        if (button->text() == "&Contents") contents = button;
    }
    ASSERT_NE(back, nullptr);
    ASSERT_NE(contents, nullptr);
    // Emitted as if a link in topic 106 were clicked. The way is then 106, 107, contents, search.
    emit browser->anchorClicked(QUrl("topic:107"));  // a link
    contents->click();
    host.showHelp(nullptr, "KVCLONE.hlp", {HelpRequest::PartialKey, 0, "auto"});  // search page
    // The title is taken before the first click, so four pages need three clicks. Back goes grey
    // on the first page, which ends the loop; a page left from earlier would show up as a fifth
    // title.
    std::vector<std::string> way{window->windowTitle().toStdString()};
    while (back->isEnabled()) {
        back->click();
        way.push_back(window->windowTitle().toStdString());
    }
    EXPECT_EQ(way, (std::vector<std::string>{
                       "Help - Search", "Help - KV-640 Programmer Help Contents",
                       "Help - Editing a memory channel", "Help - The memory channel list"}));
    host.showHelp(nullptr, "KVCLONE.hlp", {HelpRequest::Quit, 0, ""});
}

}  // namespace
