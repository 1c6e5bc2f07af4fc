/*
 * Shows the program's main window on a QMainWindow and turns what happens to it into messages for
 * the window class's procedure. Activation, the close button and menu choices all pass through
 * deliver, which falls silent once the window is destroyed. Closing is a question to the
 * procedure, and only destroy takes the window away. The widget may go before this object does, so
 * methods check it first and otherwise do nothing or return an empty value.
 */
#include "platform/qt/qt_main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeySequence>
#include <QLayout>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>

namespace platform::qt {
namespace {

// The desktop's keys for a common command; where a desktop has none (Windows has no key for
// Save As or Exit) the key most desktops use.
QList<QKeySequence> KeysOf(StandardKey key) {
    // Each row pairs a command with Qt's name for it and the key used when the desktop defines
    // none.
    static constexpr struct {
        StandardKey ours;
        QKeySequence::StandardKey desktops;
        const char* usual;
    } kKeys[] = {
        {StandardKey::New, QKeySequence::New, "Ctrl+N"},
        {StandardKey::Open, QKeySequence::Open, "Ctrl+O"},
        {StandardKey::Save, QKeySequence::Save, "Ctrl+S"},
        {StandardKey::SaveAs, QKeySequence::SaveAs, "Ctrl+Shift+S"},
        {StandardKey::Print, QKeySequence::Print, "Ctrl+P"},
        {StandardKey::Quit, QKeySequence::Quit, "Ctrl+Q"},
        {StandardKey::Undo, QKeySequence::Undo, "Ctrl+Z"},
        {StandardKey::Redo, QKeySequence::Redo, "Ctrl+Shift+Z"},
        {StandardKey::HelpContents, QKeySequence::HelpContents, "F1"},
    };
    for (const auto& k : kKeys) {
        if (k.ours != key) continue;
        const QList<QKeySequence> desktops = QKeySequence::keyBindings(k.desktops);
        // All of the desktop's bindings are returned, so a command can have several shortcuts at
        // once.
        return desktops.isEmpty() ? QList{QKeySequence(k.usual)} : desktops;
    }
    return {};
}

}  // namespace

// Qt's SVG icon engine renders it sharp at every size and scale.
QIcon MainIcon() {
    return QIcon(":/kvclone.svg");
}

// With CustomizeWindowHint only the listed parts of the title bar appear; the maximize button is
// left out.
MainWidget::MainWidget(QtMainWindow& window)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      window_(window) {}

// The event is always refused, so Qt never closes the window itself; close() asks the procedure
// and destroys the window if it does not object.
void MainWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (!isEnabled()) return;  // busy, as while printing: the user's close waits
    window_.close();
}

bool MainWidget::event(QEvent* event) {
    // The procedure hears of the activation before Qt handles it; the event still goes on to
    // QMainWindow.
    if (event->type() == QEvent::WindowActivate) window_.deliver(WindowSetFocus{});
    return QMainWindow::event(event);
}

QtMainWindow::QtMainWindow(WindowClass windowClass, const std::string& caption)
    : class_(std::move(windowClass)), widget_(new MainWidget(*this)) {
    widget_->setObjectName(ToQt(class_.className));
    widget_->setWindowTitle(ToQt(caption));
    widget_->setWindowIcon(MainIcon());
    client_ = new QWidget(widget_);
    client_->setObjectName("client");
    widget_->setCentralWidget(client_);
    if (class_.menu)
        for (const auto& popup : class_.menu->popups)
            addItems(widget_->menuBar()->addMenu(ToQt(popup.text)), popup.items);
}

// The widget may already be gone after destroy(); the pointer is then null and deleting it does
// nothing.
QtMainWindow::~QtMainWindow() {
    delete widget_.data();
}

// The width at which the menu bar has room for all its menus.
int QtMainWindow::minimumClientWidth() const {
    return widget_ ? widget_->menuBar()->sizeHint().width() : 0;
}

// Returns the procedure's answer, or false when the window is destroyed or has no procedure.
bool QtMainWindow::deliver(const WindowMessage& message) {
    if (destroyed_ || !class_.procedure) return false;
    return class_.procedure(*this, message);
}

// A true answer to WindowClose means that the procedure has dealt with it and the window stays;
// false destroys it.
void QtMainWindow::close() {
    if (!destroyed_ && !deliver(WindowClose{})) destroy();
}

void QtMainWindow::setCaption(const std::string& text) {
    if (widget_) widget_->setWindowTitle(ToQt(text));
}

std::string QtMainWindow::caption() const {
    return widget_ ? FromQt(widget_->windowTitle()) : "";
}

Rect QtMainWindow::frame() const {
    return widget_ ? ToRect(widget_->frameGeometry()) : Rect{};
}

Rect QtMainWindow::clientArea() const {
    return client_ ? ScreenRect(client_) : Rect{};
}

void QtMainWindow::move(int x, int y) {
    if (widget_) widget_->move(x, y);
}

void QtMainWindow::bringToFront() {
    if (!widget_) return;
    widget_->show();
    // Clears only the minimized bit, so the window's other states survive.
    widget_->setWindowState(widget_->windowState() & ~Qt::WindowMinimized);
    widget_->raise();
    widget_->activateWindow();
}

void QtMainWindow::setFocus() {
    if (widget_) widget_->activateWindow();
}

// Builds a menu level by level: an item with items of its own becomes a submenu, one with neither
// items nor text a separator. Only plain commands are recorded in actions_, so a submenu's id
// cannot be enabled or renamed later.
void QtMainWindow::addItems(QMenu* menu, const std::vector<MenuItem>& items) {
    for (const auto& item : items) {
        if (!item.items.empty()) {
            addItems(menu->addMenu(ToQt(item.text)), item.items);
        } else if (item.text.empty()) {
            menu->addSeparator();
        } else {
            // As on Windows, a key named after a tab is the item's shortcut: "&Contents\tF1".
            const QString text = ToQt(item.text);
            QAction* action = menu->addAction(text.section('\t', 0, 0));
            if (text.contains('\t')) action->setShortcut(QKeySequence(text.section('\t', 1)));
            // Comes after the key from the text and replaces it when the item names a standard
            // command.
            if (item.key != StandardKey::None) action->setShortcuts(KeysOf(item.key));
            QObject::connect(action, &QAction::triggered, menu,
                             [this, id = item.id] { deliver(WindowCommand{id}); });
            // If two items share an id, the later one is what the id finds; both still send the
            // command.
            actions_[item.id] = action;
        }
    }
}

QAction* QtMainWindow::menuAction(int id) const {
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second.data();
}

void QtMainWindow::enableItem(int id, bool enabled) {
    if (QAction* a = menuAction(id)) a->setEnabled(enabled);
}

bool QtMainWindow::isItemEnabled(int id) const {
    const QAction* a = menuAction(id);
    // An id that is not in the menu counts as enabled.
    return !a || a->isEnabled();
}

void QtMainWindow::setItemText(int id, const std::string& text) {
    if (QAction* a = menuAction(id)) a->setText(ToQt(text));
}

std::string QtMainWindow::itemText(int id) const {
    const QAction* a = menuAction(id);
    return a ? FromQt(a->text()) : "";
}

void QtMainWindow::setFixedClientSize(int width, int height) {
    if (!widget_) return;
    client_->setFixedSize(width, height);
    // The layout holds the window at the size its contents ask for, so the user cannot resize it
    // and it follows a later change of the client size.
    widget_->layout()->setSizeConstraint(QLayout::SetFixedSize);
    widget_->adjustSize();
}

void QtMainWindow::show() {
    if (!widget_) return;
    widget_->show();
    // What opens next is centred over the window: wait until the window manager has put it in
    // its place, a moment at most.
    QElapsedTimer waited;
    waited.start();
    QEventLoop wait;
    QTimer poll;
    // Looks every 10 ms and stops when the window is exposed, when it is gone, or after 2000 ms.
    QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
        if (!widget_ || widget_->windowHandle()->isExposed() || waited.elapsed() > 2000)
            wait.quit();
    });
    poll.start(10);
    // Clicks and keys stay queued during the wait, so the user cannot start a command before
    // show() returns.
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}

void QtMainWindow::setEnabled(bool enabled) {
    if (widget_) widget_->setEnabled(enabled);
}

bool QtMainWindow::isEnabled() const {
    return widget_ && widget_->isEnabled();
}

bool QtMainWindow::isVisible() const {
    return widget_ && widget_->isVisible();
}

void QtMainWindow::checkMenuItem(int id, bool checked) {
    QAction* a = menuAction(id);
    if (!a) return;
    // Only a checkable action shows a mark. From then on a click also toggles the mark before
    // WindowCommand is sent, so the procedure should set the state it wants.
    a->setCheckable(true);
    a->setChecked(checked);
}

bool QtMainWindow::isMenuChecked(int id) const {
    const QAction* a = menuAction(id);
    return a && a->isChecked();
}

void QtMainWindow::postClose() {
    // The widget is the context of the queued call, so the call is dropped if the widget is
    // deleted first.
    if (widget_)
        QMetaObject::invokeMethod(
            widget_, [this] { close(); }, Qt::QueuedConnection);
}

void QtMainWindow::destroy() {
    if (destroyed_) return;
    // Sent before the flag is set, because deliver passes nothing on afterwards.
    deliver(WindowDestroy{});
    destroyed_ = true;
    if (widget_) {
        widget_->hide();
        // Deleted from the loop, since this may run inside the widget's own closeEvent.
        widget_->deleteLater();
    }
}

}  // namespace platform::qt
