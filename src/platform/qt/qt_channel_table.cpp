#include "platform/qt/qt_channel_table.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDataStream>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIODevice>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "platform/qt/qt_help_window.h"

namespace platform::qt {

namespace {

// The drag data holds row numbers, not view positions, so it keeps its meaning if the view is
// sorted differently before the drop.
constexpr const char* kRowsMimeType = "application/x-kvclone-table-rows";

// The window's buttons and their keys; the keys work wherever the focus is in the window,
// except inside a cell being edited, whose editor keeps its own keys. Some keys have no button,
// and Clear has no key: Shift+Delete cuts, as in other programs.
struct ActionButton {
    TableAction action;
    const char* text;  // nullptr: a key only
    // The first key is also the button's tooltip, so an entry with a text needs at least one key.
    QList<QKeySequence> keys;
};
// Built when the window opens: key sequences need the running application.
std::vector<ActionButton> ActionButtons() {
    return {
        {TableAction::Copy, "&Copy", {QKeySequence::Copy}},
        {TableAction::Cut,
         "Cu&t",
         {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)}},
        {TableAction::Paste, "&Paste", {QKeySequence::Paste}},
        {TableAction::Clear, "C&lear", {}},
        {TableAction::InsertBlank, "&Insert Blank", {QKeySequence(Qt::Key_Insert)}},
        {TableAction::Delete, "&Delete", {QKeySequence(Qt::CTRL | Qt::Key_Delete)}},
        {TableAction::MoveUp, "Move &Up", {QKeySequence(Qt::CTRL | Qt::Key_Up)}},
        {TableAction::MoveDown, "Move D&own", {QKeySequence(Qt::CTRL | Qt::Key_Down)}},
        {TableAction::Help, "&Help", {QKeySequence::HelpContents}},
        {TableAction::ClearCells,
         nullptr,
         {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)}},
        {TableAction::Undo, nullptr, {QKeySequence(Qt::CTRL | Qt::Key_Z)}},
        {TableAction::Redo, nullptr, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}},
    };
}

// The table as a spreadsheet: Enter commits and moves down, Tab moves right and leaves the
// table after its last cell, and a click in the first column (or Shift+Space) takes whole rows.
class SpreadsheetView : public QTableView {
  public:
    using QTableView::QTableView;

  protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
        // Worked out before the base class runs, because the base answers EditNextItem by moving
        // the current cell, and atEnd would then judge the wrong one. In the last cell the hint
        // becomes NoHint, so the view stays put and the focus can go to the next control.
        const bool leaves = hint == QAbstractItemDelegate::EditNextItem && atEnd(true);
        QTableView::closeEditor(editor, leaves ? QAbstractItemDelegate::NoHint : hint);
        // Qt's delegate closes with SubmitModelCache on Enter; Escape gives another hint and so
        // leaves the current cell where it is.
        if (hint == QAbstractItemDelegate::SubmitModelCache) moveDown();
        if (leaves) QWidget::focusNextPrevChild(true);
    }
    // QWidget's version is called by name at either end, since QTableView's would turn the Tab
    // into one more move between cells.
    bool focusNextPrevChild(bool next) override {
        if (atEnd(next)) return QWidget::focusNextPrevChild(next);
        return QTableView::focusNextPrevChild(next);
    }
    void keyPressEvent(QKeyEvent* event) override {
        // The keypad's Enter carries KeypadModifier, which is masked out so that it counts as
        // plain; Enter with Ctrl, Shift or Alt goes on to the base class.
        const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
        if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            state() != EditingState) {
            moveDown();
        } else if (event->key() == Qt::Key_Space && event->modifiers() == Qt::ShiftModifier) {
            selectRow(currentIndex().row());
        } else {
            QTableView::keyPressEvent(event);
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        // The base class must update the selection first, as the widening to whole rows starts
        // from the cells it has selected.
        QTableView::mousePressEvent(event);
        wholeRowsFromFirstColumn(event->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        QTableView::mouseMoveEvent(event);
        if (event->buttons() & Qt::LeftButton)
            wholeRowsFromFirstColumn(event->position().toPoint());
    }

  private:
    // With 3 rows and 4 columns the forward end is row 2, column 3 and the backward end row 0,
    // column 0. Having no current cell counts as both ends, so Tab can leave an empty table.
    bool atEnd(bool next) const {
        const QModelIndex current = currentIndex();
        if (!current.isValid()) return true;
        const int lastColumn = model()->columnCount() - 1;
        return next ? current.row() == model()->rowCount() - 1 && current.column() == lastColumn
                    : current.row() == 0 && current.column() == 0;
    }
    void moveDown() {
        const QModelIndex current = currentIndex();
        if (current.isValid() && current.row() + 1 < model()->rowCount())
            setCurrentIndex(model()->index(current.row() + 1, current.column()));
    }
    // The first column heads its row: a cell selected there selects the row.
    void wholeRowsFromFirstColumn(QPoint at) {
        // Outside the cells indexAt gives an invalid index, whose column is -1, so this test also
        // covers clicks on empty space.
        if (indexAt(at).column() != 0) return;
        QItemSelection rows;
        const int lastColumn = model()->columnCount() - 1;
        // Goes through the whole selection, not just the cell under the mouse: dragging down the
        // first column from row 2 to row 4 of a five-column table selects columns 0 to 4 of all
        // three rows.
        for (const QModelIndex& index : selectionModel()->selectedIndexes())
            if (index.column() == 0)
                rows.select(model()->index(index.row(), 0),
                            model()->index(index.row(), lastColumn));
        // Select only adds, so cells selected elsewhere with Ctrl stay selected.
        selectionModel()->select(rows, QItemSelectionModel::Select);
    }
};

// The window: whatever ends it (Close, Escape, the close box) first stops the table from taking
// edits, so that the cell being typed in is left as it was, unchecked.
class TableWindow : public QDialog {
  public:
    TableWindow(QWidget* parent, std::function<void()> ending)
        : QDialog(parent), ending_(std::move(ending)) {}
    // Accept, reject and the close box all come through here. The callback has to run before
    // QDialog::done, because hiding the window takes the focus from an open editor, which then
    // commits its text; by that time post refuses it.
    void done(int result) override {
        ending_();
        QDialog::done(result);
    }

  private:
    std::function<void()> ending_;
};

}  // namespace

// Both references are kept, so the table and the content must outlive the model. The first reorder
// fills the lists; until then the model has no rows.
ChannelTableModel::ChannelTableModel(QtChannelTable& table, TableContent& content)
    : table_(table), content_(content) {
    reorder();
}

int ChannelTableModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int ChannelTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : content_.columnCount();
}

QVariant ChannelTableModel::data(const QModelIndex& index, int role) const {
    // Showing and editing use the same text, so an editor opens with what the cell displays, and
    // setData can tell whether it was altered.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return ControlTextToQt(content_.cell(rowAt(index.row()), index.column()));
}

QVariant ChannelTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // The rows are headed by their channel's label (the first column), which a screen reader
    // speaks with each cell; the view shows it in its first column instead of a header.
    if (orientation == Qt::Vertical) return ControlTextToQt(content_.cell(rowAt(section), 0));
    return ToQt(content_.heading(section));
}

Qt::ItemFlags ChannelTableModel::flags(const QModelIndex& index) const {
    // Qt asks for the flags of the invalid index when a drop falls between or below the rows;
    // without this flag only drops onto a row would be taken.
    if (!index.isValid()) return Qt::ItemIsDropEnabled;
    Qt::ItemFlags f =
        Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    if (content_.isEditable(rowAt(index.row()), index.column())) f |= Qt::ItemIsEditable;
    return f;
}

// The program decides what an edit does; the view shows it once the program has repainted.
bool ChannelTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    // The position becomes a row now, before posting, because the view may have been sorted again
    // by the time the event is handled.
    const int row = rowAt(index.row());
    const std::string text = ControlTextFromQt(value.toString());
    // Leaving a cell with its text unchanged is not an edit, so the program hears nothing of it.
    if (text == content_.cell(row, index.column())) return false;
    table_.post(CellEdited{row, index.column(), text});
    // The cell still holds its old text at this point, so success is not reported and no
    // dataChanged is sent.
    return false;
}

QStringList ChannelTableModel::mimeTypes() const {
    return {kRowsMimeType};
}

QMimeData* ChannelTableModel::mimeData(const QModelIndexList& indexes) const {
    std::vector<int> rows;
    // Qt passes one index for each selected cell, so a row can occur several times: cells in rows
    // 5, 5 and 2 become the list 2, 5.
    for (const QModelIndex& index : indexes) rows.push_back(rowAt(index.row()));
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    for (int row : rows) stream << row;
    auto* data = new QMimeData;
    data->setData(kRowsMimeType, bytes);
    return data;
}

// Rows dropped between two rows go in front of the lower one; dropped on a row, in front of
// it. The view removes nothing itself: the program moves the channels.
bool ChannelTableModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                     const QModelIndex& parent) {
    if (action != Qt::MoveAction || !data || !data->hasFormat(kRowsMimeType)) return false;
    // Qt gives a row of 0 or more for a gap between rows, a valid parent for a drop on a row, and
    // neither for the space below them, which counts as the end.
    const int position = row >= 0 ? row : parent.isValid() ? parent.row() : rowCount();
    RowsDropped drop;
    // The position is translated to a row, with the row count standing for "after the last". If
    // the view shows rows 2, 0, 3, 1, a drop at position 1 gives 0 and one below the last line
    // gives 4.
    drop.before = position >= rowCount() ? rowCount() : rowAt(position);
    QByteArray bytes = data->data(kRowsMimeType);
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    // Reads back the ints mimeData wrote, which are already rows and need no translation; both
    // sides must use the same type.
    while (!stream.atEnd()) {
        int dragged = 0;
        stream >> dragged;
        drop.rows.push_back(dragged);
    }
    table_.post(drop);
    return false;
}

int ChannelTableModel::rowAt(int position) const {
    // Out of range gives -1, here and in positionOf, so callers have a single value to test for.
    if (position < 0 || position >= static_cast<int>(order_.size())) return -1;
    return order_[static_cast<std::size_t>(position)];
}

int ChannelTableModel::positionOf(int row) const {
    if (row < 0 || row >= static_cast<int>(positionOf_.size())) return -1;
    return positionOf_[static_cast<std::size_t>(row)];
}

void ChannelTableModel::reorder() {
    order_ = ViewOrder(content_, sort_);
    // Builds the inverse of order_: an order of 2, 0, 1 gives the positions 1, 2, 0. The entries
    // of order_ are used as indexes without a check, so each must be a row below the size of the
    // list.
    positionOf_.assign(order_.size(), -1);
    for (std::size_t p = 0; p < order_.size(); ++p)
        positionOf_[static_cast<std::size_t>(order_[p])] = static_cast<int>(p);
}

void ChannelTableModel::setSort(TableSort sort) {
    sort_ = sort;
    // The selection keeps its cells as persistent indexes made when the layout is about to
    // change, so they are read after that signal.
    emit layoutAboutToBeChanged();
    const QModelIndexList persistent = persistentIndexList();
    std::vector<int> rows;
    // The rows have to be noted before reorder, since rowAt answers from the new order afterwards.
    for (const QModelIndex& index : persistent) rows.push_back(rowAt(index.row()));
    reorder();
    QModelIndexList moved;
    // Each index follows its row and keeps its column: a selected cell of row 5 that stood at
    // position 0 goes to wherever row 5 stands now. Both lists given to changePersistentIndexList
    // must match entry by entry.
    for (std::size_t i = 0; i < rows.size(); ++i)
        moved.push_back(index(positionOf(rows[i]), persistent[static_cast<qsizetype>(i)].column()));
    changePersistentIndexList(persistent, moved);
    emit layoutChanged();
}

// Only the changed rows repaint; a sorted view is sorted again, since the keys may have moved,
// and what the view's new order allows is greyed again.
void ChannelTableModel::rowsChanged(int first, int last) {
    if (sort_.column >= 0) {
        setSort(sort_);
    }
    // Positions are looked up after the sort above, so the signals name the places where the rows
    // now stand. A negative first row is raised to 0, and rows beyond the table have no position
    // and are skipped.
    for (int row = std::max(first, 0); row <= last; ++row) {
        const int position = positionOf(row);
        if (position < 0) continue;
        emit dataChanged(index(position, 0), index(position, columnCount() - 1),
                         {Qt::DisplayRole, Qt::EditRole});
    }
}

QtChannelTable::QtChannelTable(Window* owner, TableContent& content)
    : owner_(owner), content_(content) {
    dialog_ = std::make_unique<TableWindow>(OwnerWidget(owner), [this] { ending_ = true; });
    dialog_->setWindowTitle(ToQt(content.caption()));
    dialog_->setSizeGripEnabled(true);
    model_ = std::make_unique<ChannelTableModel>(*this, content);

    view_ = new SpreadsheetView(dialog_.get());
    view_->setModel(model_.get());
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    view_->setDragEnabled(true);
    view_->setAcceptDrops(true);
    view_->setDragDropMode(QAbstractItemView::DragDrop);
    view_->setDefaultDropAction(Qt::MoveAction);
    view_->setDragDropOverwriteMode(false);
    view_->setDropIndicatorShown(true);
    view_->setAlternatingRowColors(true);
    view_->verticalHeader()->setVisible(false);
    // Rows of one height, set once: the view never measures 160 rows to scroll.
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    view_->horizontalHeader()->setSectionsClickable(true);
    view_->horizontalHeader()->setSortIndicatorShown(true);
    view_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    view_->horizontalHeader()->setStretchLastSection(true);
    // A click on a heading sorts; it does not select the column, so the selection stays.
    QObject::disconnect(view_->horizontalHeader(), SIGNAL(sectionPressed(int)), view_, nullptr);
    QObject::disconnect(view_->horizontalHeader(), SIGNAL(sectionEntered(int)), view_, nullptr);
    QObject::connect(
        view_->horizontalHeader(), &QHeaderView::sectionClicked, dialog_.get(), [this](int column) {
            const TableSort next = SortAfterHeadingClick(model_->currentSort(), column);
            sortView(next.column, next.ascending);
        });
    view_->resizeColumnsToContents();
    const int minimum = view_->fontMetrics().horizontalAdvance(QStringLiteral("0000.00000"));
    for (int c = 0; c < model_->columnCount(); ++c)
        view_->setColumnWidth(c, std::max(view_->columnWidth(c), minimum));

    auto* buttons = new QHBoxLayout;
    for (const ActionButton& b : ActionButtons()) {
        const TableAction action = b.action;
        auto* shortcut = new QAction(dialog_.get());
        shortcut->setShortcuts(b.keys);
        shortcut->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QAction::triggered, dialog_.get(),
                         [this, action] { post(ActionRequested{action}); });
        dialog_->addAction(shortcut);
        actions_.push_back({action, shortcut, nullptr});
        if (!b.text) continue;
        auto* button = new QPushButton(QString::fromUtf8(b.text), dialog_.get());
        button->setAutoDefault(false);
        if (!b.keys.empty()) button->setToolTip(b.keys.front().toString(QKeySequence::NativeText));
        QObject::connect(button, &QPushButton::clicked, dialog_.get(),
                         [this, action] { post(ActionRequested{action}); });
        buttons->addWidget(button);
        actions_.back().button = button;
    }
    buttons->addStretch();
    auto* close = new QPushButton(QStringLiteral("Clo&se"), dialog_.get());
    close->setAutoDefault(false);
    // A click leaves the focus in the cell being typed in, so that closing does not check it.
    close->setFocusPolicy(Qt::TabFocus);
    QObject::connect(close, &QPushButton::clicked, dialog_.get(), &QDialog::accept);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(dialog_.get());
    layout->addWidget(view_);
    layout->addLayout(buttons);
    // Wide enough for every column and a comment of some length, as far as the screen allows.
    constexpr int kCommentRoom = 220;
    const int width = view_->horizontalHeader()->length() + kCommentRoom;
    const QRect screen = dialog_->screen()->availableGeometry();
    dialog_->resize(std::min(width, screen.width() - 40), std::min(640, screen.height() - 40));
    view_->setCurrentIndex(model_->index(0, 1));
}

// Members go in reverse order: the model first, which Qt's view lets go of by itself, then the
// dialog, which deletes the view, buttons and actions as its children.
QtChannelTable::~QtChannelTable() = default;

void QtChannelTable::exec() {
    view_->setFocus();
    ExecBesideHelp(*dialog_);  // blocks the program's windows, not the help window
}

void QtChannelTable::post(TableEvent event) {
    if (ending_) return;
    // A zero timer fires once control is back in the event loop. The dialog is its context, so an
    // event still waiting when the dialog is destroyed is dropped and never touches a dead object.
    QTimer::singleShot(0, dialog_.get(), [this, event = std::move(event)] {
        // Tested again because the window may have started to close between posting and now.
        if (!ending_) content_.onEvent(*this, event);
    });
}

std::vector<TableCell> QtChannelTable::selectedCells() const {
    std::vector<TableCell> cells;
    for (const QModelIndex& index : view_->selectionModel()->selectedIndexes())
        cells.push_back({model_->rowAt(index.row()), index.column()});
    if (cells.empty() && view_->currentIndex().isValid())
        cells.push_back(
            {model_->rowAt(view_->currentIndex().row()), view_->currentIndex().column()});
    // Overlapping ranges of the selection name a cell more than once.
    std::ranges::sort(cells);
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

void QtChannelTable::greyUnavailableActions() {
    for (const TableActionControls& a : actions_) {
        const bool available = content_.isAvailable(a.action, model_->isReordered());
        a.shortcut->setEnabled(available);
        if (a.button) a.button->setEnabled(available);
    }
}

void QtChannelTable::rowsChanged(int first, int last) {
    model_->rowsChanged(first, last);
    greyUnavailableActions();
}

void QtChannelTable::selectRows(const std::vector<int>& rows) {
    QItemSelection selection;
    // Each row gets a range of its own, as neighbouring rows can lie apart in a sorted view.
    for (int row : rows) {
        const int position = model_->positionOf(row);
        if (position < 0) continue;
        selection.select(model_->index(position, 0),
                         model_->index(position, model_->columnCount() - 1));
    }
    // If none of the rows is in the view, the old selection and current cell stay.
    if (selection.isEmpty()) return;
    // Keeps the user's column; without a current cell column() is -1 and the first column is used.
    const int column = std::max(view_->currentIndex().column(), 0);
    const QModelIndex current = model_->index(model_->positionOf(rows.front()), column);
    // NoUpdate moves the current cell without touching the selection, which the next call replaces
    // in one step.
    view_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    view_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    view_->scrollTo(current);
}

void QtChannelTable::sortView(int column, bool ascending) {
    // The model comes first, because greyUnavailableActions reads the sort from it. The arrow is
    // set by hand, since a sort can also be asked for by the program, without a click on a
    // heading.
    model_->setSort({column, ascending});
    view_->horizontalHeader()->setSortIndicator(
        column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    greyUnavailableActions();
}

// The clipboard uses the same pair of conversions as the cells, so text copied out and pasted back
// is treated like typed text.
void QtChannelTable::setClipboardText(const std::string& text) {
    QApplication::clipboard()->setText(ControlTextToQt(text));
}

std::string QtChannelTable::clipboardText() const {
    return ControlTextFromQt(QApplication::clipboard()->text());
}

void QtChannelTable::setCaption(const std::string& text) {
    dialog_->setWindowTitle(ToQt(text));
}
std::string QtChannelTable::caption() const {
    return FromQt(dialog_->windowTitle());
}
Rect QtChannelTable::frame() const {
    return ToRect(dialog_->frameGeometry());
}
Rect QtChannelTable::clientArea() const {
    return ScreenRect(dialog_.get());
}
void QtChannelTable::move(int x, int y) {
    dialog_->move(x, y);
}
void QtChannelTable::bringToFront() {
    dialog_->raise();
    dialog_->activateWindow();
}
void QtChannelTable::setFocus() {
    // The focus goes to the view and not the dialog, so that typing reaches the cells at once.
    view_->setFocus();
}

}  // namespace platform::qt
