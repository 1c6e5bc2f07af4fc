#include "platform/qt/qt_text_room.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>

namespace platform::qt {
namespace {

QSize TextSize(const QWidget& w, const QString& text) {
    return w.fontMetrics().size(Qt::TextShowMnemonic, text);
}

// The text plus what the style keeps around the area it draws the text in.
QSize AroundContents(const QWidget& w, const QSize& text, const QRect& contents) {
    return {text.width() + w.width() - contents.width(),
            text.height() + w.height() - contents.height()};
}

QSize ForButton(QPushButton& b) {
    QStyleOptionButton option;
    option.initFrom(&b);
    option.text = b.text();
    return AroundContents(b, TextSize(b, b.text()),
                          b.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &b));
}

// A line edit keeps two pixels of its own on each side of the text, and room for the cursor.
QSize ForEdit(QLineEdit& e) {
    QStyleOptionFrame option;
    option.initFrom(&e);
    option.lineWidth = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    const QMargins margins = e.textMargins();
    const QRect contents = e.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, &e)
                               .marginsRemoved(margins)
                               .adjusted(2, 0, -3, 0);
    return AroundContents(
        e, QSize(e.fontMetrics().horizontalAdvance(e.text()), e.fontMetrics().height()), contents);
}

// The widest item in the field beside the arrow.
QSize ForList(QComboBox& c) {
    int widest = 0;
    for (int i = 0; i < c.count(); ++i)
        widest = std::max(widest, TextSize(c, c.itemText(i)).width());
    if (widest == 0) return {};
    QStyleOptionComboBox option;
    option.initFrom(&c);
    const QRect field =
        c.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &c);
    return {widest + c.width() - field.width() + 1, 0};  // one more for the rounding of the growth
}

// A word-wrapped label may take more lines only where it has the height for them.
QSize ForLabel(QLabel& l) {
    if (l.text().isEmpty()) return {};
    const int natural = TextSize(l, l.text()).width() + 2 * l.margin() + 1;
    int low = 1, high = std::max(natural, l.width());
    if (l.heightForWidth(high) > l.height()) return {natural, l.heightForWidth(natural)};
    while (low < high) {  // the narrowest width at which the text fits the label's height
        const int mid = (low + high) / 2;
        if (l.heightForWidth(mid) <= l.height())
            high = mid;
        else
            low = mid + 1;
    }
    // Each word must fit a line of its own.
    int widest = 0;
    for (const QString& word : l.text().split(' ', Qt::SkipEmptyParts))
        widest = std::max(widest, TextSize(l, word).width() + 2 * l.margin() + 1);
    return {std::max(high, widest), 0};
}

}  // namespace

QSize RoomForText(QWidget& control) {
    if (auto* button = qobject_cast<QPushButton*>(&control)) return ForButton(*button);
    if (qobject_cast<QCheckBox*>(&control) || qobject_cast<QRadioButton*>(&control))
        return {control.sizeHint().width(), control.fontMetrics().height()};
    if (auto* edit = qobject_cast<QLineEdit*>(&control)) return ForEdit(*edit);
    if (auto* combo = qobject_cast<QComboBox*>(&control)) return ForList(*combo);
    if (auto* box = qobject_cast<QGroupBox*>(&control))
        return {box->title().isEmpty() ? 0 : box->minimumSizeHint().width(), 0};
    if (auto* label = qobject_cast<QLabel*>(&control)) return ForLabel(*label);
    return {};
}

}  // namespace platform::qt
