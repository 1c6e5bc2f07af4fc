#pragma once
// The help window: one per process, reused by every help call. It shows a topic of a help file
// by context number, follows its links, and searches the topics' keywords.
#include <QWidget>

#include "platform/help_file.h"
#include "platform/host.h"

class QLineEdit;
class QListWidget;
class QStackedWidget;
class QTextBrowser;

namespace platform::qt {

class HelpWindow : public QWidget {
  public:
    HelpWindow();
    // Shows what the request asks for from the file (a full path); Quit is the caller's.
    void open(const std::string& path, const HelpRequest& request);
    void showTopic(int context);

  private:
    void showSearch(const QString& key);
    void filterKeywords(const QString& typed);
    void showChosenKeyword();
    void render(const HelpTopic& topic);

    std::string path_;
    HelpFile file_;
    QStackedWidget* pages_;
    QTextBrowser* browser_;
    QLineEdit* searchField_;
    QListWidget* keywords_;
};

}  // namespace platform::qt
