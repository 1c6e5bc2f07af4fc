/*
 * Plays the user's and the window's parts of a table held in memory. User actions are checked
 * against the TableContent, which then hears of them as events, usually after the selection has
 * been set to match. What is on view is order_, a list from position to content row; it comes from
 * ViewOrder and is made anew whenever the sort or the rows change.
 */
#include "platform/headless/headless_channel_table.h"

#include <algorithm>

namespace platform {

HeadlessChannelTable::HeadlessChannelTable(Window* owner, TableContent& content)
    : owner_(owner), content_(content), caption_(content.caption()) {
    order_ = ViewOrder(content_, sort_);
}

// The cell is selected before the event goes out, so content that asks for the selection meanwhile
// finds the edited cell. A cell that is not editable leaves the old selection alone.
void HeadlessChannelTable::edit(int row, int column, const std::string& text) {
    if (!content_.isEditable(row, column)) return;
    selectCells({{row, column}});
    content_.onEvent(*this, CellEdited{row, column, text});
}

void HeadlessChannelTable::drag(std::vector<int> rows, int before) {
    std::ranges::sort(rows);
    selectRows(rows);
    content_.onEvent(*this, RowsDropped{rows, before});
}

void HeadlessChannelTable::press(TableAction action) {
    if (content_.isAvailable(action, IsReordered(order_)))
        content_.onEvent(*this, ActionRequested{action});
}

void HeadlessChannelTable::selectCells(std::vector<TableCell> cells) {
    std::erase_if(cells, [&](const TableCell& c) {
        return c.row < 0 || c.row >= content_.rowCount() || c.column < 0 ||
               c.column >= content_.columnCount();
    });
    // Sorting brings equal cells together, which unique needs, as it drops only neighbouring
    // repeats.
    std::ranges::sort(cells);
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    selected_ = std::move(cells);
}

void HeadlessChannelTable::clickHeading(int column) {
    const TableSort next = SortAfterHeadingClick(sort_, column);
    sortView(next.column, next.ascending);
}

std::string HeadlessChannelTable::cellAt(int position, int column) const {
    return content_.cell(rowAtPosition(position), column);
}

// A sorted view is sorted again when rows change, as the real window's is.
void HeadlessChannelTable::rowsChanged(int first, int last) {
    repaints.emplace_back(first, last);
    order_ = ViewOrder(content_, sort_);
}

void HeadlessChannelTable::selectRows(const std::vector<int>& rows) {
    std::vector<TableCell> cells;
    for (int row : rows)
        for (int column = 0; column < content_.columnCount(); ++column)
            cells.push_back({row, column});
    selectCells(std::move(cells));
}

void HeadlessChannelTable::sortView(int column, bool ascending) {
    sort_ = {column, ascending};
    order_ = ViewOrder(content_, sort_);
}

int HeadlessChannelTable::rowAtPosition(int position) const {
    // With three rows on view, positions 0 to 2 give a row and 3 gives -1.
    if (position < 0 || position >= static_cast<int>(order_.size())) return -1;
    return order_[static_cast<std::size_t>(position)];
}

}  // namespace platform
