/*
 * Works out sorted views and row selections for a table. A heading click yields a new sort,
 * ViewOrder turns that into a list of row numbers by view position, and IsReordered tests the list
 * against plain counting order.
 */
#include "platform/channel_table.h"

#include <algorithm>
#include <numeric>

namespace platform {

TableSort SortAfterHeadingClick(TableSort current, int column) {
    if (current.column == column) return {column, !current.ascending};
    return {column, true};
}

// Comparing with the last row alone is enough because selectedCells() comes ordered by row.
std::vector<int> ChannelTable::selectedRows() const {
    std::vector<int> rows;
    for (const TableCell& c : selectedCells())
        if (rows.empty() || rows.back() != c.row) rows.push_back(c.row);
    return rows;
}

// Needs cells sorted by row and without duplicates, since it compares only run lengths: with 3
// columns, a run of 3 counts and one of 2 does not.
std::vector<int> WholeRows(const std::vector<TableCell>& cells, int columnCount) {
    std::vector<int> rows;
    for (std::size_t i = 0; i < cells.size();) {
        std::size_t j = i;
        while (j < cells.size() && cells[j].row == cells[i].row) ++j;
        if (static_cast<int>(j - i) >= columnCount) rows.push_back(cells[i].row);
        i = j;
    }
    return rows;
}

std::vector<int> ViewOrder(const TableContent& content, TableSort sort) {
    std::vector<int> order(static_cast<std::size_t>(std::max(content.rowCount(), 0)));
    std::iota(order.begin(), order.end(), 0);
    if (sort.column < 0 || sort.column >= content.columnCount()) return order;
    std::vector<std::string> keys;
    keys.reserve(order.size());
    for (int row : order) keys.push_back(content.sortKey(row, sort.column));
    // Descending swaps the operands instead of reversing the result, so ties stay in row order and
    // empty keys stay last.
    std::ranges::stable_sort(order, [&](int a, int b) {
        const auto& ka = keys[static_cast<std::size_t>(a)];
        const auto& kb = keys[static_cast<std::size_t>(b)];
        if (ka.empty() || kb.empty()) return kb.empty() && !ka.empty();
        return sort.ascending ? ka < kb : kb < ka;
    });
    return order;
}

bool IsReordered(const std::vector<int>& order) {
    for (std::size_t p = 0; p < order.size(); ++p)
        if (order[p] != static_cast<int>(p)) return true;
    return false;
}

}  // namespace platform
