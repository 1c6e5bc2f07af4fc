#include "platform/qt/qt_picture_window.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "platform/qt/qt_picture.h"
#include "platform/qt/qt_text.h"

namespace platform::qt {

namespace {

constexpr int kFollowIntervalMs = 300;  // how often the window asks whether its data changed
constexpr double kKeyPanShare = 0.1;
constexpr int kWheelStep = 120;  // the angle of one notch of a mouse wheel
constexpr int kMinimumWidth = 200;
constexpr QSize kFirstSize{1000, 560};

// The room the window manager's frame takes around a window that has been shown.
QMargins FrameOf(const QWidget& window) {
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// Over the middle of its owner as far as the screen allows: the window, its frame (taken to be
// the owner's) included, lies within the screen's available area.
void PlaceOnScreen(QWidget& window, const QWidget* owner) {
    const QScreen* screen = owner ? owner->screen() : window.screen();
    const QRect room = screen->availableGeometry();
    const QMargins frame = owner ? FrameOf(*owner) : QMargins();
    const QSize size = kFirstSize.boundedTo(room.size().shrunkBy(frame));
    window.resize(size);
    QRect placed({}, size.grownBy(frame));
    placed.moveCenter(owner ? owner->frameGeometry().center() : room.center());
    placed.moveRight(std::min(placed.right(), room.right()));
    placed.moveBottom(std::min(placed.bottom(), room.bottom()));
    placed.moveLeft(std::max(placed.left(), room.left()));
    placed.moveTop(std::max(placed.top(), room.top()));
    window.move(placed.topLeft());  // a window's position is its frame's
}

}  // namespace

// The surface the picture is painted on; it passes the user's gestures to its window.
class PictureView : public QWidget {
  public:
    explicit PictureView(QtPictureWindow& window) : window_(window) {
        // Lets the view take the keyboard focus by click, Tab or wheel; without it the keys below
        // would not arrive.
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
    }

  protected:
    // The scroll area keeps the view as wide as its window: a new width is a new picture.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // Height is left out because redraw itself sets the view's minimum height, and reacting to
        // that would ask for the same picture again.
        if (event->size().width() != event->oldSize().width()) window_.redraw();
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        PaintPicture(painter, window_.shown());
    }

    void wheelEvent(QWheelEvent* event) override {
        const QPoint delta = event->angleDelta();
        // Shift with the wheel pans, as does a sideways wheel or touchpad movement; a plain turn
        // zooms.
        const bool sideways = event->modifiers() & Qt::ShiftModifier || delta.x() != 0;
        if (sideways) {
            const int notches = delta.x() != 0 ? delta.x() : delta.y();
            // Negated so that a turn down with Shift matches the Right key: an angle of -120 gives
            // 120 / 120 * 0.1 = 0.1. Smaller angles from a touchpad pan by less.
            window_.send(PanRequested{-double(notches) / kWheelStep * kKeyPanShare});
        } else if (delta.y() != 0) {
            // The direction alone counts, one step for an event, and the pointer's x goes along as
            // the place to zoom at.
            window_.send(
                ZoomRequested{delta.y() > 0 ? 1 : -1, static_cast<int>(event->position().x())});
        }
        event->accept();
    }

    void keyPressEvent(QKeyEvent* event) override {
        // The keys have no pointer position, so they zoom at the middle of the view.
        const int middle = width() / 2;
        switch (event->key()) {
            case Qt::Key_Plus:
            // Plus shares its key with the equals sign on many keyboards, so zooming in works
            // there without Shift.
            case Qt::Key_Equal:
                return window_.send(ZoomRequested{1, middle});
            case Qt::Key_Minus:
                return window_.send(ZoomRequested{-1, middle});
            case Qt::Key_Left:
                return window_.send(PanRequested{-kKeyPanShare});
            case Qt::Key_Right:
                return window_.send(PanRequested{kKeyPanShare});
            case Qt::Key_Home:
            case Qt::Key_0:
                return window_.send(ViewResetRequested{});
            default:
                QWidget::keyPressEvent(event);
        }
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        if (const HotSpot* spot = window_.shown().hotSpotAt(at.x(), at.y()))
            window_.send(ItemOpened{spot->item});
    }

    bool event(QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return QWidget::event(event);
        auto* help = static_cast<QHelpEvent*>(event);
        const HotSpot* spot = window_.shown().hotSpotAt(help->pos().x(), help->pos().y());
        // Given the spot's rectangle, Qt hides the tip once the pointer leaves it, so a
        // neighbouring spot can show its own.
        if (spot)
            QToolTip::showText(help->globalPos(), ControlTextToQt(spot->tooltip), this,
                               ToQRect(spot->rect));
        else
            QToolTip::hideText();
        return true;
    }

  private:
    QtPictureWindow& window_;
};

QtPictureWindow::QtPictureWindow(Window* owner, std::unique_ptr<PictureContent> content)
    // A dialog's kind of window, as X11 marks only dialogs and tools as kept over their owner;
    // one that may still be maximised.
    : QWidget(OwnerWidget(owner),
              Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      owner_(owner),
      content_(std::move(content)),
      scroll_(new QScrollArea(this)),
      view_(new PictureView(*this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ToQt(content_->caption()));
    view_->setAccessibleName(ToQt(content_->caption() + " picture"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
    scroll_->setWidgetResizable(true);
    scroll_->setWidget(view_);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setAccessibleName(ToQt(content_->caption()));
    auto* follow = new QTimer(this);
    connect(follow, &QTimer::timeout, this, [this] {
        if (content_->changed()) redraw();
    });
    follow->start(kFollowIntervalMs);
    PlaceOnScreen(*this, parentWidget());
}

QtPictureWindow::~QtPictureWindow() = default;

// Escape closes the window, as it closes a dialog; the view passes on the keys it does not take.
void QtPictureWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void QtPictureWindow::send(const PictureEvent& event) {
    content_->onEvent(*this, event);
}

void QtPictureWindow::redraw() {
    // A view 150 wide still gets a picture for 200, cut off at the right, as there is no
    // horizontal scroll bar.
    picture_ = content_->picture(std::max(kMinimumWidth, view_->width()));
    // A picture taller than the window makes the scroll area show its vertical bar. If that
    // narrows the view, resizeEvent draws again for the new width.
    view_->setMinimumHeight(picture_.height);
    view_->update();
}

void QtPictureWindow::setCaption(const std::string& text) {
    setWindowTitle(ToQt(text));
}
std::string QtPictureWindow::caption() const {
    return FromQt(windowTitle());
}
Rect QtPictureWindow::frame() const {
    return ToRect(frameGeometry());
}
Rect QtPictureWindow::clientArea() const {
    return ScreenRect(this);
}
void QtPictureWindow::move(int x, int y) {
    // Qualified, since a plain move would call this override again without end.
    QWidget::move(x, y);
}
void QtPictureWindow::bringToFront() {
    show();
    raise();
    activateWindow();
}
void QtPictureWindow::setFocus() {
    // The view handles the keys, so it gets the focus rather than the window.
    view_->setFocus();
}

}  // namespace platform::qt
