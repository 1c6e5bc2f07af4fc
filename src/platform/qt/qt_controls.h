#pragma once
// The controls Qt has no widget for (the owner-drawn control, the up/down spinner) and the list
// box, whose selection rules differ from Qt's own list.
#include <QAbstractListModel>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QWidget>
#include <functional>

#include "platform/canvas.h"
#include "platform/message.h"

namespace platform::qt {

// A Canvas that paints with a QPainter on a widget, in the widget's pixels.
class PainterCanvas : public Canvas {
  public:
    PainterCanvas(QPainter& painter, const QRect& bounds, const QPalette& palette)
        : painter_(painter), bounds_(bounds), palette_(palette) {}
    Rect bounds() const override;
    Color systemColor(SystemColor role) const override;
    void fillRect(const Rect& r, Color c) override;
    void frameRect(const Rect& r, Color c) override;
    void drawCenteredText(const Rect& r, const std::string& text, Color c) override;
    void drawClippedCenteredText(const Rect& r, const std::string& text, Color c,
                                 const Rect& clip) override;
    void invertRect(const Rect& r) override;

  private:
    QPainter& painter_;
    QRect bounds_;
    const QPalette& palette_;
};

// The property of an owner-drawn meter that holds its percentage, for assistive technology.
inline constexpr char kMeterValue[] = "meterValue";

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

// A single-selection list as a dialog list box behaves: the current line is always the selected
// one, so no line looks current while nothing is selected; a line that goes away takes the
// selection with it instead of handing it to its neighbour; the user can select a line but not
// take the selection away.
class ListBoxWidget : public QListWidget {
  public:
    explicit ListBoxWidget(QWidget* parent);
    int selectedRow() const;  // -1 when none
    void selectRow(int row);  // out of range: no selection
    void removeRow(int row);

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

  private:
    void dropCurrentWithoutSelection();
};

// The lines of a LinesOnDemand list: a count and the procedure's function that gives a line's
// text, asked only for the lines the view draws.
class LineModel : public QAbstractListModel {
  public:
    using LineText = std::function<std::string(int)>;
    explicit LineModel(QObject* parent) : QAbstractListModel(parent) {}
    void setLines(int count, LineText lineText);
    void linesChanged();
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    int count_ = 0;
    LineText lineText_;
};

// A list of any length over a LineModel; its lines are selected as in the list box.
class LineListWidget : public QListView {
  public:
    explicit LineListWidget(QWidget* parent);
    LineModel& lines() const { return *lines_; }

  private:
    LineModel* lines_;
};

// Shows a control in inverted colours for a moment, so that a refusal is seen where the beep
// is muted. While it lasts the widget has the property "flashing".
void Flash(QWidget* widget);

}  // namespace platform::qt
