#include "platform/qt/qt_tab_order.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <algorithm>

namespace platform::qt {
namespace {

struct Item {
    QRect rect;
    QWidget* widget;
};
using Items = std::vector<Item>;

int Start(const QRect& r, Qt::Orientation across) {
    return across == Qt::Vertical ? r.top() : r.left();
}
int End(const QRect& r, Qt::Orientation across) {
    return across == Qt::Vertical ? r.top() + r.height() : r.left() + r.width();
}

// Splits the items wherever a gap of at least minGap runs through them: rows when cut across
// Qt::Vertical, columns when cut across Qt::Horizontal. Each band keeps the order of starts.
std::vector<Items> Bands(Items items, Qt::Orientation across, int minGap) {
    std::ranges::stable_sort(items, {}, [&](const Item& i) { return Start(i.rect, across); });
    std::vector<Items> bands;
    int reach = 0;
    for (const Item& item : items) {
        if (bands.empty() || Start(item.rect, across) - reach >= minGap) {
            bands.emplace_back();
            reach = End(item.rect, across);
        }
        bands.back().push_back(item);
        reach = std::max(reach, End(item.rect, across));
    }
    return bands;
}

bool HasColumns(const Items& items, int columnGap) {
    return Bands(items, Qt::Horizontal, columnGap).size() > 1;
}

void Read(Items items, int columnGap, std::vector<QWidget*>& out);

void ReadEach(const std::vector<Items>& bands, int columnGap, std::vector<QWidget*>& out) {
    for (const Items& band : bands) Read(band, columnGap, out);
}

// Rows one after the other; consecutive rows that split into the same wide columns form a
// table, which is read column by column.
void ReadRows(const std::vector<Items>& rows, int columnGap, std::vector<QWidget*>& out) {
    for (std::size_t i = 0; i < rows.size();) {
        Items table = rows[i];
        std::size_t next = i + 1;
        while (next < rows.size() && HasColumns(table, columnGap) &&
               HasColumns(rows[next], columnGap)) {
            Items joined = table;
            joined.insert(joined.end(), rows[next].begin(), rows[next].end());
            if (!HasColumns(joined, columnGap)) break;
            table = std::move(joined);
            ++next;
        }
        if (next - i > 1)
            ReadEach(Bands(table, Qt::Horizontal, columnGap), columnGap, out);
        else
            Read(table, columnGap, out);
        i = next;
    }
}

void Read(Items items, int columnGap, std::vector<QWidget*>& out) {
    if (items.size() <= 1) {
        for (const Item& i : items) out.push_back(i.widget);
        return;
    }
    if (auto rows = Bands(items, Qt::Vertical, 0); rows.size() > 1)
        return ReadRows(rows, columnGap, out);
    if (auto columns = Bands(items, Qt::Horizontal, 0); columns.size() > 1)
        return ReadEach(columns, columnGap, out);
    // Nothing cuts through: a frame (a group box) holds the others.
    QRect all;
    for (const Item& i : items) all |= i.rect;
    auto frame = std::ranges::find_if(items, [&](const Item& i) { return i.rect == all; });
    if (frame != items.end()) {
        out.push_back(frame->widget);
        items.erase(frame);
        return Read(std::move(items), columnGap, out);
    }
    // Overlapping controls: top to bottom, then left to right.
    std::ranges::stable_sort(items, [](const Item& a, const Item& b) {
        return std::pair(a.rect.top(), a.rect.left()) < std::pair(b.rect.top(), b.rect.left());
    });
    for (const Item& i : items) out.push_back(i.widget);
}

std::vector<QWidget*> ReadingOrder(const std::vector<QWidget*>& controls, int columnGap) {
    Items items;
    for (QWidget* w : controls) items.push_back({w->geometry(), w});
    std::vector<QWidget*> order;
    Read(std::move(items), columnGap, order);
    return order;
}

}  // namespace

void OrderTabsByLayout(const std::vector<QWidget*>& controls, int columnGap) {
    // Qt chains only widgets that take the focus; a label or a frame would break the chain.
    std::vector<QWidget*> order = ReadingOrder(controls, columnGap);
    std::erase_if(order, [](const QWidget* w) { return w->focusPolicy() == Qt::NoFocus; });
    for (std::size_t i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
}

void TabToTheCheckedButton(QButtonGroup& group) {
    auto update = [&group] {
        const QList<QAbstractButton*> buttons = group.buttons();
        if (buttons.isEmpty()) return;
        const QAbstractButton* stop =
            group.checkedButton() ? group.checkedButton() : buttons.front();
        for (QAbstractButton* b : buttons)
            b->setFocusPolicy(b == stop ? Qt::StrongFocus : Qt::ClickFocus);
    };
    QObject::connect(&group, &QButtonGroup::buttonToggled, &group, update);
    update();
}

}  // namespace platform::qt
