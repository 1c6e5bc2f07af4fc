#pragma once
// The table window on Qt's model/view: a QTableView over a model that reads the program's
// cells, sorts its view by a heading and turns edits, drops and keys into the program's events.
#include <QAbstractTableModel>
#include <QDialog>
#include <memory>
#include <vector>

#include "platform/channel_table.h"
#include "platform/qt/qt_support.h"

class QAction;
class QPushButton;
class QTableView;

namespace platform::qt {

class QtChannelTable;

class ChannelTableModel : public QAbstractTableModel {
  public:
    ChannelTableModel(QtChannelTable& table, TableContent& content);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    int rowAt(int position) const;
    int positionOf(int row) const;
    TableSort currentSort() const { return sort_; }
    bool isReordered() const { return IsReordered(order_); }
    // Orders the view anew, keeping the selection and the current cell on their rows.
    void setSort(TableSort sort);
    void rowsChanged(int first, int last);

  private:
    void reorder();
    QtChannelTable& table_;
    TableContent& content_;
    TableSort sort_;
    std::vector<int> order_;       // position -> row
    std::vector<int> positionOf_;  // row -> position
};

class QtChannelTable : public ChannelTable, public WidgetHolder {
  public:
    QtChannelTable(Window* owner, TableContent& content);
    ~QtChannelTable() override;

    // Shows the window and returns when the user has closed it.
    void exec();
    QTableView* view() const { return view_; }
    ChannelTableModel& model() { return *model_; }
    // Hands an event to the program once the current Qt event is over, so that a message box
    // never opens inside an editor's commit or a drop.
    void post(TableEvent event);

    // ChannelTable
    void rowsChanged(int first, int last) override;
    std::vector<TableCell> selectedCells() const override;
    void selectRows(const std::vector<int>& rows) override;
    void sortView(int column, bool ascending) override;
    int rowAtPosition(int position) const override { return model_->rowAt(position); }
    void setClipboardText(const std::string& text) override;
    std::string clipboardText() const override;

    // WidgetHolder
    QWidget* widget() const override { return dialog_.get(); }

    // Window
    Window* parent() const override { return owner_; }
    void setCaption(const std::string& text) override;
    std::string caption() const override;
    Rect frame() const override;
    Rect clientArea() const override;
    void move(int x, int y) override;
    void bringToFront() override;
    void setFocus() override;

  private:
    struct TableActionControls {
        TableAction action;
        QAction* shortcut;
        QPushButton* button;  // nullptr for a key without a button
    };
    void greyUnavailableActions();

    Window* owner_;
    TableContent& content_;
    std::vector<TableActionControls> actions_;
    bool ending_ = false;  // the window is closing: it takes no more edits
    std::unique_ptr<QDialog> dialog_;
    QTableView* view_ = nullptr;
    std::unique_ptr<ChannelTableModel> model_;
};

}  // namespace platform::qt
