#pragma once
// The help window: one per process, reused by every help call. It shows a topic of a help file
// by context number, follows its links, goes back along the topics shown, and searches the
// topics' keywords. Like a help program of its own, it stays usable while a dialog is open.
#include <QDialog>
#include <QWidget>
#include <optional>
#include <vector>

#include "platform/help_file.h"
#include "platform/host.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTextBrowser;

namespace platform::qt {

class HelpWindow : public QWidget {
  public:
    HelpWindow();
    // Shows what the request asks for from the file (a full path); Quit is the caller's. A
    // window that is not on the screen yet opens beside the given one (screen coordinates).
    void open(const std::string& path, const HelpRequest& request, const QRect& beside);
    void showTopic(int context);

  private:
    void placeBeside(const QRect& other);
    void showSearch(const QString& key);
    void filterKeywords(const QString& typed);
    void showChosenKeyword();
    void goBack();
    void go(const HelpTopic& topic);  // shows a topic; Back returns to the one shown before
    void render(const HelpTopic& topic);
    void showPage(int page);

    std::string path_;
    HelpFile file_;
    std::optional<HelpTopic> shown_;
    std::vector<HelpTopic> history_;  // what Back shows, the latest last
    QPushButton* back_;
    QStackedWidget* pages_;
    QTextBrowser* browser_;
    QLineEdit* searchField_;
    QListWidget* keywords_;
};

// Runs a dialog modal to its owner's windows only, as a dialog on Windows is, so that the help
// window stays usable beside it. A dialog without an owner blocks the whole program.
int ExecBesideHelp(QDialog& dialog);

}  // namespace platform::qt
