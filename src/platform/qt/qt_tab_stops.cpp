#include "platform/qt/qt_tab_stops.h"

#include <QApplication>
#include <QPainter>

namespace platform::qt {

TabStopDelegate::TabStopDelegate(QObject* parent, std::vector<int> stops)
    : QStyledItemDelegate(parent), stops_(std::move(stops)) {}

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    item.text.clear();
    const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget);
    const bool selected = item.state & QStyle::State_Selected;
    painter->save();
    painter->setFont(item.font);
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // Past the last stop a tab moves on by the distance of the last two.
    const int step = stops_.size() > 1 ? stops_.back() - stops_[stops_.size() - 2] : 40;
    int x = 0;
    std::size_t next = 0;
    const QStringList pieces = text.split('\t');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            while (next < stops_.size() && stops_[next] <= x) ++next;
            x = next < stops_.size() ? stops_[next] : x + step;
        }
        const QRect cell(area.left() + x, area.top(), area.width() - x, area.height());
        painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, pieces[i]);
        x += painter->fontMetrics().horizontalAdvance(pieces[i]);
    }
    painter->restore();
}

}  // namespace platform::qt
