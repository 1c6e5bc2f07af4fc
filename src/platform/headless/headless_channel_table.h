#pragma once
// A table window without a screen: it keeps the selection, the sorted view and the clipboard in
// memory, and its user actions reach the program as the real window's do.
#include <utility>
#include <vector>

#include "platform/channel_table.h"

namespace platform {

class HeadlessChannelTable : public ChannelTable {
  public:
    HeadlessChannelTable(Window* owner, TableContent& content);

    // --- the user ---
    void edit(int row, int column, const std::string& text);
    void drag(std::vector<int> rows, int before);
    void press(TableAction action);  // a greyed action does nothing
    void selectCells(std::vector<TableCell> cells);
    void clickHeading(int column);

    // --- what the program did ---
    std::vector<std::pair<int, int>> repaints;  // rowsChanged ranges, in order
    std::string cellAt(int position, int column) const;
    TableContent& content() { return content_; }

    // ChannelTable
    void rowsChanged(int first, int last) override;
    std::vector<TableCell> selectedCells() const override { return selected_; }
    void selectRows(const std::vector<int>& rows) override;
    void sortView(int column, bool ascending) override;
    int rowAtPosition(int position) const override;
    void setClipboardText(const std::string& text) override { clipboard_ = text; }
    std::string clipboardText() const override { return clipboard_; }

    // Window
    Window* parent() const override { return owner_; }
    void setCaption(const std::string& text) override { caption_ = text; }
    std::string caption() const override { return caption_; }
    Rect frame() const override { return {}; }
    Rect clientArea() const override { return {}; }
    void move(int, int) override {}
    void bringToFront() override {}
    void setFocus() override {}

  private:
    Window* owner_;
    TableContent& content_;
    std::string caption_;
    std::vector<TableCell> selected_;
    TableSort sort_;
    std::vector<int> order_;
    std::string clipboard_;
};

}  // namespace platform
