#pragma once
// What the Qt windows share: the widget behind a platform window and text conversion.
#include <QApplication>
#include <QString>
#include <QWidget>
#include <string>

#include "platform/geometry.h"
#include "platform/qt/qt_text.h"
#include "platform/window.h"

namespace platform::qt {

// Implemented by every Qt window, so that dialogs and message boxes find their owner's widget.
class WidgetHolder {
  public:
    virtual ~WidgetHolder() = default;
    virtual QWidget* widget() const = 0;
    // Where child panels go: the main window's client area, a dialog's own widget.
    virtual QWidget* clientWidget() const { return widget(); }
    // The least width of the client area, for what else the window shows (its menu bar).
    virtual int minimumClientWidth() const { return 0; }
};

inline QWidget* WidgetOf(const Window* window) {
    auto* holder = dynamic_cast<const WidgetHolder*>(window);
    return holder ? holder->widget() : nullptr;
}

// The top-level window that owns what a window opens; without an owner, the open dialog.
inline QWidget* OwnerWidget(const Window* owner) {
    QWidget* w = WidgetOf(owner);
    return w ? w->window() : QApplication::activeModalWidget();
}

inline QString ToQt(const std::string& text) {
    return QString::fromStdString(text);
}
inline std::string FromQt(const QString& text) {
    return text.toStdString();
}

inline Rect ToRect(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
inline QRect ToQRect(const Rect& r) {
    return {r.left, r.top, r.width(), r.height()};
}

// The rectangle of a widget in screen coordinates.
inline Rect ScreenRect(const QWidget* w) {
    return ToRect(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
}

}  // namespace platform::qt
