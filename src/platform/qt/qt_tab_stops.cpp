/*
 * Draws and measures item view rows whose text holds tabs, setting each tab-separated piece at a
 * pixel stop. Both sizeHint and paint split the text at its tabs and take the offsets from
 * positions, so measured and painted columns follow one rule.
 */
#include "platform/qt/qt_tab_stops.h"

#include <QApplication>
#include <QPainter>

namespace platform::qt {

TabStopDelegate::TabStopDelegate(QObject* parent, std::vector<int> stops)
    : QStyledItemDelegate(parent), stops_(std::move(stops)) {}

// Returns one offset per piece plus the end of the line, so the result is never empty. With stops
// 50 and 120, a piece ending at 130 sends the next one to 200.
std::vector<int> TabStopDelegate::positions(const QStringList& pieces,
                                            const QFontMetrics& metrics) const {
    // Past the last stop a tab moves on by the distance of the last two.
    const int step = stops_.size() > 1 ? stops_.back() - stops_[stops_.size() - 2] : 40;
    std::vector<int> at;
    int x = 0;
    std::size_t next = 0;
    for (const QString& piece : pieces) {
        if (!at.empty()) {
            while (next < stops_.size() && stops_[next] <= x) ++next;
            x = next < stops_.size() ? stops_[next] : x + step;
        }
        at.push_back(x);
        x += metrics.horizontalAdvance(piece);
    }
    at.push_back(x);  // where the line ends
    return at;
}

QSize TabStopDelegate::sizeHint(const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QStringList pieces = index.data().toString().split('\t');
    size.setWidth(positions(pieces, option.fontMetrics).back() + 2 * option.fontMetrics.height());
    return size;
}

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QStringList pieces = item.text.split('\t');
    // With the text cleared, the style draws the rest of the item, such as its background, and the
    // pieces go on top.
    item.text.clear();
    const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget);
    const bool selected = item.state & QStyle::State_Selected;
    painter->save();
    painter->setFont(item.font);
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const std::vector<int> at = positions(pieces, QFontMetrics(item.font));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const int x = at[static_cast<std::size_t>(i)];
        // A piece starting beyond the right edge gets width 0 rather than a negative one.
        const QRect cell(area.left() + x, area.top(), std::max(0, area.width() - x), area.height());
        painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, pieces[i]);
    }
    painter->restore();
}

}  // namespace platform::qt
