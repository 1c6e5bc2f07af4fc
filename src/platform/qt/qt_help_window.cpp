/*
 * Shows topics of a help file in one window with two stacked pages, a text browser and a keyword
 * search. A request loads the file, then leads to a topic, to the search page or to the contents.
 * A new topic passes through go, which records the one being left, then render, which builds the
 * HTML and stores the topic in shown_, then showPage, which sets the title and the Back button.
 * Back calls render directly, so stepping back records nothing.
 */
#include "platform/qt/qt_help_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/qt_support.h"

namespace platform::qt {
namespace {

// Page numbers are positions in pages_, so they must match the order of the addWidget calls in the
// constructor: browser first, search page second.
constexpr int kTopicPage = 0;
constexpr int kSearchPage = 1;
constexpr int kKeywordTopicRole = Qt::UserRole;

}  // namespace

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window) {
    setObjectName("HelpWindow");
    resize(520, 460);
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto* contents = new QPushButton("&Contents", this);
    auto* search = new QPushButton("&Search", this);
    back_ = new QPushButton("&Back", this);
    back_->setEnabled(false);
    buttons->addWidget(contents);
    buttons->addWidget(search);
    buttons->addWidget(back_);
    buttons->addStretch();
    layout->addLayout(buttons);

    pages_ = new QStackedWidget(this);
    browser_ = new QTextBrowser(pages_);
    // The browser must not follow links itself: "topic:12" is no document it could load. The click
    // arrives through anchorClicked instead.
    browser_->setOpenLinks(false);
    pages_->addWidget(browser_);

    auto* searchPage = new QWidget(pages_);
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    auto* prompt = new QLabel("Type a &word, or select one from the list:", searchPage);
    searchField_ = new QLineEdit(searchPage);
    prompt->setBuddy(searchField_);
    keywords_ = new QListWidget(searchPage);
    auto* show = new QPushButton("Show &Topic", searchPage);
    searchLayout->addWidget(prompt);
    searchLayout->addWidget(searchField_);
    searchLayout->addWidget(keywords_);
    searchLayout->addWidget(show, 0, Qt::AlignRight);
    pages_->addWidget(searchPage);
    layout->addWidget(pages_);

    connect(contents, &QPushButton::clicked, this, [this] { go(file_.contents()); });
    connect(search, &QPushButton::clicked, this, [this] { showSearch(""); });
    connect(back_, &QPushButton::clicked, this, &HelpWindow::goBack);
    // In a link such as "topic:12" the scheme is "topic" and the path is "12", so showTopic gets
    // 12.
    connect(browser_, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { showTopic(url.path().toInt()); });
    connect(searchField_, &QLineEdit::textChanged, this, &HelpWindow::filterKeywords);
    connect(searchField_, &QLineEdit::returnPressed, this, &HelpWindow::showChosenKeyword);
    connect(keywords_, &QListWidget::itemActivated, this, &HelpWindow::showChosenKeyword);
    connect(show, &QPushButton::clicked, this, &HelpWindow::showChosenKeyword);
}

void HelpWindow::open(const std::string& path, const HelpRequest& request, const QRect& beside) {
    // Read again on every call, so a help file put in place meanwhile is found.
    if (path != path_) {
        // Both hold topics of the previous file. With shown_ empty, the next go records nothing,
        // so Back cannot lead into the other file.
        shown_.reset();
        history_.clear();
    }
    path_ = path;
    file_ = LoadHelpFile(path);
    switch (request.kind) {
        case HelpRequest::Context:
            showTopic(request.context);
            break;
        case HelpRequest::PartialKey:
            showSearch(ToQt(request.key));
            break;
        default:
            go(file_.contents());
            break;
    }
    // A window already on the screen stays where the user put it.
    if (!isVisible()) placeBeside(beside);
    show();
    raise();
    activateWindow();
}

// To the right of the other window where the screen has room, else to its left; where neither
// side has room for the whole window, narrowed into the wider side, or over the other window
// when that side is too narrow to read in. Level with its top.
void HelpWindow::placeBeside(const QRect& other) {
    if (other.isEmpty()) return;
    const QScreen* screen = QGuiApplication::screenAt(other.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    constexpr int kNarrowest = 320;
    const QRect room = screen->availableGeometry();
    const int rightRoom = room.right() - other.right();
    const int leftRoom = other.left() - room.left();
    QSize size = frameGeometry().size();
    // Example: on a screen 1920 wide, another window spanning 300 to 1499 leaves 420 on the right
    // and 300 on the left. A 520 wide help window is narrowed to 420 and then starts at 1500.
    if (size.width() > std::max(rightRoom, leftRoom) &&
        std::max(rightRoom, leftRoom) >= kNarrowest) {
        // Room is measured with the window frame, but resize takes the width without it, so only
        // the excess is subtracted.
        resize(width() - (size.width() - std::max(rightRoom, leftRoom)), height());
        size = frameGeometry().size();
    }
    int x = other.right() + 1;
    if (size.width() > rightRoom) x = other.left() - size.width();
    // Reached when the left side is too small as well: the window is set against the right edge of
    // the screen, over the other window, but never starts left of the screen.
    if (x < room.left()) x = std::max(room.left(), room.right() + 1 - size.width());
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. A window taller than the screen starts at its top.
    const int y = std::clamp(other.top(), room.top(),
                             std::max(room.top(), room.bottom() + 1 - size.height()));
    move(x, y);
}

void HelpWindow::showTopic(int context) {
    if (const HelpTopic* topic = file_.find(context); topic && file_.error.empty()) {
        go(*topic);
        return;
    }
    if (!file_.error.empty()) {
        go(file_.contents());  // the topic that says why the file cannot be used
        return;
    }
    HelpTopic missing;
    missing.title = "Help topic not found";
    missing.paragraphs.push_back("The help file has no topic " + std::to_string(context) + ".");
    go(missing);
}

void HelpWindow::go(const HelpTopic& topic) {
    // Showing the current topic again, as when Contents is pressed twice, adds no history entry.
    const bool same = shown_ && shown_->context == topic.context && shown_->title == topic.title;
    // Must come before render, which overwrites shown_.
    if (shown_ && !same) history_.push_back(*shown_);
    render(topic);
}

void HelpWindow::goBack() {
    // From the search page, Back returns to the topic it was opened over.
    if (pages_->currentIndex() == kSearchPage && shown_) {
        showPage(kTopicPage);
        return;
    }
    if (history_.empty()) return;
    // Taken out before the entry is removed, since render needs the topic after the pop.
    const HelpTopic topic = std::move(history_.back());
    history_.pop_back();
    render(topic);
}

// Title, paragraphs and link texts are escaped, so a "<" in the help file shows as a character and
// is not read as markup.
void HelpWindow::render(const HelpTopic& topic) {
    QString html = "<h2>" + ToQt(topic.title).toHtmlEscaped() + "</h2>";
    for (const auto& paragraph : topic.paragraphs)
        html += "<p>" + ToQt(paragraph).toHtmlEscaped() + "</p>";
    if (!topic.links.empty()) {
        html += "<p><b>See also</b></p><ul>";
        for (const auto& link : topic.links)
            html += QString("<li><a href=\"topic:%1\">%2</a></li>")
                        .arg(link.context)
                        .arg(ToQt(link.text).toHtmlEscaped());
        html += "</ul>";
    }
    browser_->setHtml(html);
    // Set before showPage, which reads the title from shown_ and would otherwise find the previous
    // topic or none.
    shown_ = topic;
    showPage(kTopicPage);
}

void HelpWindow::showPage(int page) {
    pages_->setCurrentIndex(page);
    if (page == kSearchPage)
        setWindowTitle("Help - Search");
    else
        setWindowTitle(shown_->title.empty() ? "Help" : "Help - " + ToQt(shown_->title));
    // On the search page Back also works with an empty history, because it then returns to the
    // topic underneath.
    back_->setEnabled(!history_.empty() || (page == kSearchPage && shown_));
}

void HelpWindow::showSearch(const QString& key) {
    keywords_->clear();
    for (const auto& topic : file_.topics)
        for (const auto& word : topic.keywords) {
            // Passing the list as parent adds the item to it and gives it ownership. A word listed
            // under two topics gets two items, each with its own context number.
            auto* item = new QListWidgetItem(ToQt(word), keywords_);
            item->setData(kKeywordTopicRole, topic.context);
        }
    keywords_->sortItems();
    searchField_->setText(key);
    // setText signals only a real change. If the field already holds this key, the rebuilt list
    // would stay unfiltered with nothing selected, so the filter is run here as well.
    filterKeywords(key);
    showPage(kSearchPage);
    searchField_->setFocus();
}

// Matches the start of a word without regard to case: "an" keeps "Antenna" but hides "Scan". An
// empty text keeps every word.
void HelpWindow::filterKeywords(const QString& typed) {
    QListWidgetItem* first = nullptr;
    for (int i = 0; i < keywords_->count(); ++i) {
        QListWidgetItem* item = keywords_->item(i);
        const bool match = item->text().startsWith(typed.trimmed(), Qt::CaseInsensitive);
        item->setHidden(!match);
        if (match && !first) first = item;
    }
    // With no match this is null, which clears the current item, so Show Topic then does nothing.
    keywords_->setCurrentItem(first);
}

void HelpWindow::showChosenKeyword() {
    if (QListWidgetItem* item = keywords_->currentItem(); item && !item->isHidden())
        showTopic(item->data(kKeywordTopicRole).toInt());
}

int ExecBesideHelp(QDialog& dialog) {
    if (dialog.parentWidget()) dialog.setWindowModality(Qt::WindowModal);
    return dialog.exec();
}

}  // namespace platform::qt
