/*
 * Holds the drawing surface and the controls that Qt has no exact match for. An owner-drawn widget
 * wraps its painter in a PainterCanvas for each paint and passes it to a callback; the spinner
 * likewise reports through a callback. Of the two lists, ListBoxWidget holds its items and lets no
 * line be current without a selection, while LineListWidget fetches its texts from LineModel on
 * demand. Flash swaps a widget's colours for a moment.
 */
#include "platform/qt/qt_controls.h"

#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/qt_color.h"
#include "platform/qt/qt_support.h"

namespace platform::qt {

Rect PainterCanvas::bounds() const {
    return ToRect(bounds_);
}

Color PainterCanvas::systemColor(SystemColor role) const {
    static constexpr std::pair<SystemColor, QPalette::ColorRole> kRoles[] = {
        {SystemColor::Window, QPalette::Base},
        {SystemColor::WindowText, QPalette::Text},
        {SystemColor::Highlight, QPalette::Highlight},
        {SystemColor::HighlightText, QPalette::HighlightedText},
    };
    for (auto [mine, qt] : kRoles)
        if (mine == role) {
            // The Active group is asked for explicitly, so the colours do not change when the
            // window loses the focus.
            const QColor c = palette_.color(QPalette::Active, qt);
            return {static_cast<unsigned char>(c.red()), static_cast<unsigned char>(c.green()),
                    static_cast<unsigned char>(c.blue())};
        }
    return Canvas::systemColor(role);
}

void PainterCanvas::fillRect(const Rect& r, Color c) {
    painter_.fillRect(ToQRect(r), ToQColor(c));
}

void PainterCanvas::frameRect(const Rect& r, Color c) {
    // One pixel inside the rectangle, as a frame drawn with a brush of that colour is.
    painter_.save();
    painter_.setPen(ToQColor(c));
    painter_.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the size given: for a 10 by 5 rectangle this
    // passes 9 by 4 and paints exactly 10 by 5.
    painter_.drawRect(r.left, r.top, r.width() - 1, r.height() - 1);
    painter_.restore();
}

void PainterCanvas::drawCenteredText(const Rect& r, const std::string& text, Color c) {
    painter_.save();
    painter_.setPen(ToQColor(c));
    painter_.drawText(ToQRect(r), Qt::AlignCenter, ToQt(text));
    painter_.restore();
}

void PainterCanvas::drawClippedCenteredText(const Rect& r, const std::string& text, Color c,
                                            const Rect& clip) {
    painter_.save();
    // The text is centred in r, not in the clip, so two calls with the same r and adjoining clips,
    // say 0 to 40 and 40 to 100, make one text in two colours.
    painter_.setClipRect(ToQRect(clip));
    drawCenteredText(r, text, c);
    painter_.restore();
}

void PainterCanvas::invertRect(const Rect& r) {
    painter_.save();
    // Difference with white turns each channel x into 255 - x: 200 becomes 55, and a second call
    // brings back 200.
    painter_.setCompositionMode(QPainter::CompositionMode_Difference);
    painter_.fillRect(ToQRect(r), Qt::white);
    painter_.restore();
}

void OwnerDrawWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Painter and canvas live only for this paint event, so the callback must not keep the canvas.
    PainterCanvas canvas(painter, rect(), palette());
    draw_(canvas);
}

SpinnerWidget::SpinnerWidget(QWidget* parent, std::function<void(ScrollCode)> scroll)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (auto [arrow, code] : {std::pair{Qt::UpArrow, ScrollCode::LineUp},
                               std::pair{Qt::DownArrow, ScrollCode::LineDown}}) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        // A button held down sends clicked again and again, so the callback runs once for each
        // repeat.
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        // Ignored size hints let the two buttons share whatever height the spinner is given.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        button->setObjectName(code == ScrollCode::LineUp ? "up" : "down");
        // The callback is copied into the lambda, because the constructor's parameter is gone when
        // a click arrives.
        QObject::connect(button, &QToolButton::clicked, this,
                         [scroll, code = code] { scroll(code); });
        layout->addWidget(button);
    }
}

ListBoxWidget::ListBoxWidget(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setUniformItemSizes(true);
}

int ListBoxWidget::selectedRow() const {
    // Asks the selection and not the current line; -1 means that nothing is selected.
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ListBoxWidget::selectRow(int row) {
    // Any row outside the list, not just -1, clears the selection.
    if (row < 0 || row >= count()) {
        clearSelection();
        dropCurrentWithoutSelection();
        return;
    }
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(row));
}

void ListBoxWidget::removeRow(int row) {
    if (row < 0 || row >= count()) return;
    // Qt would move the current line, and with it the selection, to the next line.
    if (row == currentRow() || row == selectedRow()) selectRow(-1);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete takeItem(row);
}

void ListBoxWidget::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);  // makes the first line current when none is
    dropCurrentWithoutSelection();
}

void ListBoxWidget::selectionChanged(const QItemSelection& selected,
                                     const QItemSelection& deselected) {
    QListWidget::selectionChanged(selected, deselected);
    dropCurrentWithoutSelection();
}

QItemSelectionModel::SelectionFlags ListBoxWidget::selectionCommand(const QModelIndex& index,
                                                                    const QEvent* event) const {
    // Ctrl+click and Ctrl+Space would take the selection away from the line of a list that
    // holds one selected line; a list of many selected lines lets them toggle it.
    const auto flags = QListWidget::selectionCommand(index, event);
    // Ctrl+click on the selected line arrives as a toggle and becomes ClearAndSelect, so the line
    // stays selected.
    if (selectionMode() == QAbstractItemView::SingleSelection && index.isValid() &&
        (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)))
        return QItemSelectionModel::ClearAndSelect;
    return flags;
}

void ListBoxWidget::dropCurrentWithoutSelection() {
    if (!selectionModel()->hasSelection() && currentIndex().isValid())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void LineModel::setLines(int count, LineText lineText) {
    // A reset makes the views forget their selection; when only the texts differ, linesChanged
    // keeps it.
    beginResetModel();
    count_ = std::max(count, 0);
    lineText_ = std::move(lineText);
    endResetModel();
}

void LineModel::linesChanged() {
    if (count_ > 0) emit dataChanged(index(0), index(count_ - 1), {Qt::DisplayRole});
}

int LineModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count_;
}

QVariant LineModel::data(const QModelIndex& index, int role) const {
    // The tooltip shows a line too long for the list whole, its tabs as gaps.
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || !index.isValid() ||
        index.row() >= count_ || !lineText_)
        return {};
    // The text is fetched on every request and not stored, so whatever lineText_ refers to must
    // last as long as the lines are shown.
    const QString text = ControlTextToQt(lineText_(index.row()));
    return role == Qt::ToolTipRole ? QString(text).replace('\t', QStringLiteral("   ")) : text;
}

LineListWidget::LineListWidget(QWidget* parent) : QListView(parent), lines_(new LineModel(this)) {
    setModel(lines_);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setUniformItemSizes(true);  // rows are never measured one by one
}

void Flash(QWidget* widget) {
    // A second flash within the 150 ms would take the inverted palette for the normal one and
    // leave the widget inverted.
    if (widget->property("flashing").toBool()) return;
    const QPalette normal = widget->palette();
    QPalette inverted = normal;
    for (auto [a, b] : {std::pair{QPalette::Base, QPalette::Text},
                        std::pair{QPalette::Window, QPalette::WindowText},
                        std::pair{QPalette::Button, QPalette::ButtonText}}) {
        inverted.setColor(a, normal.color(b));
        inverted.setColor(b, normal.color(a));
    }
    widget->setProperty("flashing", true);
    widget->setPalette(inverted);
    // With the widget as context the timer is dropped if the widget is destroyed first, so the
    // captured pointer is not used afterwards.
    QTimer::singleShot(150, widget, [widget, normal] {
        widget->setPalette(normal);
        widget->setProperty("flashing", false);
    });
}

}  // namespace platform::qt
