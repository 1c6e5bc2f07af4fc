#pragma once
// The two controls Qt has no widget for: the owner-drawn control and the up/down spinner.
#include <QPainter>
#include <QWidget>
#include <functional>

#include "platform/canvas.h"
#include "platform/message.h"

namespace platform::qt {

// A Canvas that paints with a QPainter on a widget, in the widget's pixels.
class PainterCanvas : public Canvas {
  public:
    PainterCanvas(QPainter& painter, const QRect& bounds) : painter_(painter), bounds_(bounds) {}
    Rect bounds() const override;
    void fillRect(const Rect& r, Color c) override;
    void frameRect(const Rect& r, Color c) override;
    void drawCenteredText(const Rect& r, const std::string& text, Color c) override;
    void drawClippedCenteredText(const Rect& r, const std::string& text, Color c,
                                 const Rect& clip) override;
    void invertRect(const Rect& r) override;

  private:
    QPainter& painter_;
    QRect bounds_;
};

// Painted by the dialog procedure: every paint delivers DrawItem with a canvas on the widget.
class OwnerDrawWidget : public QWidget {
  public:
    using Draw = std::function<void(Canvas&)>;
    OwnerDrawWidget(QWidget* parent, Draw draw) : QWidget(parent), draw_(std::move(draw)) {}

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Draw draw_;
};

// Two small arrow buttons, one above the other, that report line scrolls while held down.
class SpinnerWidget : public QWidget {
  public:
    SpinnerWidget(QWidget* parent, std::function<void(ScrollCode)> scroll);
};

}  // namespace platform::qt
