#pragma once
// The picture window on Qt: a top-level window that scrolls a view of the picture drawn for its
// width, shows the hot spots' tooltips, turns the wheel, the keys and double clicks into the
// program's events, and asks its content on a timer whether to draw again.
#include <QWidget>
#include <memory>

#include "platform/picture_window.h"
#include "platform/qt/qt_support.h"

class QScrollArea;

namespace platform::qt {

class PictureView;

class QtPictureWindow : public QWidget, public PictureWindow, public WidgetHolder {
  public:
    QtPictureWindow(Window* owner, std::unique_ptr<PictureContent> content);
    ~QtPictureWindow() override;

    void send(const PictureEvent& event);
    const Picture& shown() const { return picture_; }

    // PictureWindow
    void redraw() override;

    // Window
    Window* parent() const override { return owner_; }
    void setCaption(const std::string& text) override;
    std::string caption() const override;
    Rect frame() const override;
    Rect clientArea() const override;
    void move(int x, int y) override;
    void bringToFront() override;
    void setFocus() override;

    // WidgetHolder
    QWidget* widget() const override { return const_cast<QtPictureWindow*>(this); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    Window* owner_;
    std::unique_ptr<PictureContent> content_;
    QScrollArea* scroll_;
    PictureView* view_;
    Picture picture_;
};

}  // namespace platform::qt
