#pragma once
// A resizable table window of rows and columns, like a spreadsheet: the program supplies the
// cell texts and answers the user's requests (edit a cell, move rows, act on the selection);
// the window does the showing, the keyboard, the selection of many rows, dragging rows and
// sorting its view by a column. Rows are always the program's own rows: a sorted view changes
// what the user sees where, never the numbering the program is told about.
#include <string>
#include <variant>
#include <vector>

#include "platform/window.h"

namespace platform {

// The user typed a new text into a cell and left it.
struct CellEdited {
    int row = 0;
    int column = 0;
    std::string text;
};

// The user dragged rows (ascending) and dropped them in front of row `before` (the row count
// when dropped below the last row).
struct RowsDropped {
    std::vector<int> rows;
    int before = 0;
};

// Requests on the selection, from the window's buttons and keys: Clear blanks the selected
// rows, ClearCells (the Delete and Backspace keys) empties the selected cells only, Cut copies
// the selection and then empties it as ClearCells does.
enum class TableAction {
    Clear,
    InsertBlank,
    Delete,
    MoveUp,
    MoveDown,
    Copy,
    Cut,
    Paste,
    ClearCells,
    Undo,
    Redo,
    Help
};
struct ActionRequested {
    TableAction action = TableAction::Clear;
};

using TableEvent = std::variant<CellEdited, RowsDropped, ActionRequested>;

// A cell of the table, by the program's row.
struct TableCell {
    int row = 0;
    int column = 0;
    auto operator<=>(const TableCell&) const = default;
};

class ChannelTable;

// The program's side of a table: its content and its answers.
class TableContent {
  public:
    virtual ~TableContent() = default;
    virtual std::string caption() const = 0;
    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual std::string heading(int column) const = 0;
    virtual std::string cell(int row, int column) const = 0;
    // The order of a column when the view is sorted by it: texts compared byte by byte; rows
    // with an empty key (nothing to compare) come last either way.
    virtual std::string sortKey(int row, int column) const = 0;
    virtual bool isEditable(int row, int column) const = 0;
    // Whether an action can be asked for while the view shows the rows out of their own order
    // (sorted by a heading) or in it; the window greys what cannot.
    virtual bool isAvailable(TableAction, bool /*reordered*/) const { return true; }
    virtual void onEvent(ChannelTable& table, const TableEvent& event) = 0;
};

// What the program may do with an open table window.
class ChannelTable : public Window {
  public:
    // Shows rows first..last (inclusive) again after their data changed; nothing else repaints.
    virtual void rowsChanged(int first, int last) = 0;
    // The selected rows, ascending; the row of the current cell when nothing else is selected.
    std::vector<int> selectedRows() const;
    // The selected cells by row, then column; the current cell when nothing is selected.
    virtual std::vector<TableCell> selectedCells() const = 0;
    // Selects these rows and makes the first one current, scrolled into view.
    virtual void selectRows(const std::vector<int>& rows) = 0;
    // Sorts the view by a column, ascending or descending; column -1 shows the rows in order.
    virtual void sortView(int column, bool ascending) = 0;
    // The row the user sees at a position of the view, from the top.
    virtual int rowAtPosition(int position) const = 0;
    virtual void setClipboardText(const std::string& text) = 0;
    virtual std::string clipboardText() const = 0;
};

}  // namespace platform

namespace platform {

// How the view of a table is sorted: by a column (-1: the rows in order), either way.
struct TableSort {
    int column = -1;
    bool ascending = true;
};

// A click on a heading sorts by its column; a second click on it turns the order round.
TableSort SortAfterHeadingClick(TableSort current, int column);

// The rows whose every cell is selected, ascending.
std::vector<int> WholeRows(const std::vector<TableCell>& cells, int columnCount);

// The rows in the order the view shows them. Equal keys keep the rows' own order, and rows
// without a key follow the others.
std::vector<int> ViewOrder(const TableContent& content, TableSort sort);

// Whether a view order shows the rows out of their own order: sorted by a column that puts
// some row elsewhere, not by one whose keys already follow the rows.
bool IsReordered(const std::vector<int>& order);

}  // namespace platform
