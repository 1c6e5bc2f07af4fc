#include "platform/qt/qt_help_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/qt/qt_support.h"

namespace platform::qt {
namespace {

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
    buttons->addWidget(contents);
    buttons->addWidget(search);
    buttons->addStretch();
    layout->addLayout(buttons);

    pages_ = new QStackedWidget(this);
    browser_ = new QTextBrowser(pages_);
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

    connect(contents, &QPushButton::clicked, this, [this] { render(file_.contents()); });
    connect(search, &QPushButton::clicked, this, [this] { showSearch(""); });
    connect(browser_, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { showTopic(url.path().toInt()); });
    connect(searchField_, &QLineEdit::textChanged, this, &HelpWindow::filterKeywords);
    connect(searchField_, &QLineEdit::returnPressed, this, &HelpWindow::showChosenKeyword);
    connect(keywords_, &QListWidget::itemActivated, this, &HelpWindow::showChosenKeyword);
    connect(show, &QPushButton::clicked, this, &HelpWindow::showChosenKeyword);
}

void HelpWindow::open(const std::string& path, const HelpRequest& request) {
    // Read again on every call, so a help file put in place meanwhile is found.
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
            render(file_.contents());
            break;
    }
    show();
    raise();
    activateWindow();
}

void HelpWindow::showTopic(int context) {
    if (const HelpTopic* topic = file_.find(context); topic && file_.error.empty()) {
        render(*topic);
        return;
    }
    if (!file_.error.empty()) {
        render(file_.contents());  // the topic that says why the file cannot be used
        return;
    }
    HelpTopic missing;
    missing.title = "Help topic not found";
    missing.paragraphs.push_back("The help file has no topic " + std::to_string(context) + ".");
    render(missing);
}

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
    setWindowTitle(topic.title.empty() ? "Help" : "Help - " + ToQt(topic.title));
    pages_->setCurrentIndex(kTopicPage);
}

void HelpWindow::showSearch(const QString& key) {
    keywords_->clear();
    for (const auto& topic : file_.topics)
        for (const auto& word : topic.keywords) {
            auto* item = new QListWidgetItem(ToQt(word), keywords_);
            item->setData(kKeywordTopicRole, topic.context);
        }
    keywords_->sortItems();
    searchField_->setText(key);
    filterKeywords(key);
    setWindowTitle("Help - Search");
    pages_->setCurrentIndex(kSearchPage);
    searchField_->setFocus();
}

void HelpWindow::filterKeywords(const QString& typed) {
    QListWidgetItem* first = nullptr;
    for (int i = 0; i < keywords_->count(); ++i) {
        QListWidgetItem* item = keywords_->item(i);
        const bool match = item->text().startsWith(typed.trimmed(), Qt::CaseInsensitive);
        item->setHidden(!match);
        if (match && !first) first = item;
    }
    keywords_->setCurrentItem(first);
}

void HelpWindow::showChosenKeyword() {
    if (QListWidgetItem* item = keywords_->currentItem(); item && !item->isHidden())
        showTopic(item->data(kKeywordTopicRole).toInt());
}

}  // namespace platform::qt
