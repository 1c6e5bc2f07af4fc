#pragma once
// List lines whose tabs move the text on to fixed columns, as a list with tab stops shows them.
#include <QStyledItemDelegate>
#include <vector>

namespace platform::qt {

class TabStopDelegate : public QStyledItemDelegate {
  public:
    // Tab positions in pixels from the line's left edge, ascending.
    TabStopDelegate(QObject* parent, std::vector<int> stops);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    // Where each tab-separated piece starts, and last where the line ends.
    std::vector<int> positions(const QStringList& pieces, const QFontMetrics& metrics) const;

    std::vector<int> stops_;
};

}  // namespace platform::qt
