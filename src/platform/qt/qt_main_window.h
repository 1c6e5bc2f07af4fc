#pragma once
// The program's main window on a QMainWindow: the menu from its template, a client area that
// holds the child panels, and the window messages its class procedure receives.
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <map>

#include "platform/main_window.h"
#include "platform/qt/qt_support.h"

namespace platform::qt {

class QtMainWindow;

class MainWidget : public QMainWindow {
  public:
    explicit MainWidget(QtMainWindow& window);

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    QtMainWindow& window_;
};

class QtMainWindow : public MainWindow, public WidgetHolder {
  public:
    QtMainWindow(WindowClass windowClass, const std::string& caption);
    ~QtMainWindow() override;

    bool deliver(const WindowMessage& message);
    // The title-bar close and postClose: the procedure decides, by default the window goes.
    void close();

    QWidget* widget() const override { return widget_; }
    QWidget* clientWidget() const override { return client_; }
    int minimumClientWidth() const override;

    Window* parent() const override { return nullptr; }
    void setCaption(const std::string& text) override;
    std::string caption() const override;
    Rect frame() const override;
    Rect clientArea() const override;
    void move(int x, int y) override;
    void bringToFront() override;
    void setFocus() override;

    const std::string& className() const override { return class_.className; }
    void setFixedClientSize(int width, int height) override;
    void show() override;
    bool isVisible() const override;
    void postClose() override;
    void setEnabled(bool enabled) override;
    bool isEnabled() const override;
    void destroy() override;
    const MenuTemplate& menu() const override { return *class_.menu; }
    void enableItem(int id, bool enabled) override;
    bool isItemEnabled(int id) const override;
    void setItemText(int id, const std::string& text) override;
    std::string itemText(int id) const override;
    void checkMenuItem(int id, bool checked) override;
    bool isMenuChecked(int id) const override;

  private:
    void addItems(QMenu* menu, const std::vector<MenuItem>& items);
    QAction* menuAction(int id) const;  // nullptr for an id no menu item has

    WindowClass class_;
    QPointer<MainWidget> widget_;
    QPointer<QWidget> client_;
    bool destroyed_ = false;
    std::map<int, QPointer<QAction>> actions_;  // the menu items by command id
};

// The program's icon, the SVG of packaging/ built into the program.
QIcon MainIcon();

}  // namespace platform::qt
