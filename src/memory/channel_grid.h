#pragma once
// The channel grid: the 160 channels as a table, one row per channel index, edited in place
// with the edit dialog's rules and messages. Every change is committed at once, the way a
// spreadsheet keeps what was typed when the cell is left; all of them pass through
// ChannelGrid::change.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/undo_history.h"
#include "platform/channel_table.h"
#include "radio/radio.h"

enum GridColumn : int {
    ColChannel,
    ColReceive,
    ColDuplex,
    ColOffset,
    ColTransmit,
    ColToneMode,
    ColEncodeTone,
    ColDecodeTone,
    ColSkip,
    ColModulation,
    ColName,
    ColComment,
    kGridColumnCount,
};

class ChannelGrid : public platform::TableContent {
  public:
    explicit ChannelGrid(CRadio& radio) : radio_(radio) {}

    std::string caption() const override { return "Channel Grid"; }
    int rowCount() const override;
    int columnCount() const override { return kGridColumnCount; }
    std::string heading(int column) const override;
    std::string cell(int row, int column) const override;
    std::string sortKey(int row, int column) const override;
    bool isEditable(int row, int column) const override;
    bool isAvailable(platform::TableAction action, bool reordered) const override;
    void onEvent(platform::ChannelTable& table, const platform::TableEvent& event) override;

    // The cells as tab-separated lines for the clipboard: whole rows under a line of the grid's
    // headings, any other block of cells (the same columns in every row) as its values alone.
    // Nothing when the cells make no block.
    std::optional<std::string> copyText(const std::vector<platform::TableCell>& cells) const;

    // The one way the grid changes the data: the change is made on TransferBuffer, fresh from
    // RadioBuffer, and committed to RadioBuffer at once unless it leaves memory channel 1
    // blank. Only the rows that changed are shown again. False when nothing was committed.
    bool change(platform::ChannelTable& table, const std::function<bool()>& apply);

  private:
    void editCell(platform::ChannelTable& table, const platform::CellEdited& edit);
    bool applyCell(platform::ChannelTable& table, int row, int column, const std::string& text);
    std::optional<platform::TableCell> blankEdit(int row, int column, std::string& text) const;
    bool clearCell(platform::ChannelTable& table, platform::TableCell cell);
    void clearCells(platform::ChannelTable& table);
    std::vector<int> headerColumns(const std::vector<std::string>& fields) const;
    bool pasteCell(platform::ChannelTable& table, platform::TableCell cell,
                   const std::string& text);
    // The selected cells onto the clipboard; false, after telling why, when they cannot go.
    bool copy(platform::ChannelTable& table);
    void paste(platform::ChannelTable& table);
    void stepHistory(platform::ChannelTable& table, bool (UndoHistory::*step)(std::uint8_t*));
    void act(platform::ChannelTable& table, platform::TableAction action);
    void moveRows(platform::ChannelTable& table, const std::vector<int>& rows, int before);
    void moveBy(platform::ChannelTable& table, int step);
    void insertBlank(platform::ChannelTable& table);
    void deleteRows(platform::ChannelTable& table);
    // Tells why a change is refused, or beeps without a message; always false.
    bool refused(platform::ChannelTable& table, const std::string& message = "");

    CRadio& radio_;
};

// Memory > Grid...: the grid over the main window, until the user closes it.
void ShowChannelGrid(CRadio& radio, platform::Window* owner);
