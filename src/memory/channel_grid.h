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

    // Why a change is refused: the reason ("" beeps) and, for a value refused by a cell, the cell
    // and the text, which the message names: "Channel 12, Encode Tone: ...".
    struct Refusal {
        std::string reason;
        std::optional<platform::TableCell> cell;
        std::string text;
        bool namesText = false;  // the reason names the text itself
    };
    // What applying a change came to: nothing when it was made.
    using Outcome = std::optional<Refusal>;

    // The one way the grid changes the data: the change is made on TransferBuffer, fresh from
    // RadioBuffer, and committed to RadioBuffer at once unless it is refused or leaves memory
    // channel 1 blank. A refused change is told once TransferBuffer is back as stored, so that
    // the grid never shows what was not stored. Only the rows that changed are shown again.
    // False when nothing was committed.
    bool change(platform::ChannelTable& table, const std::function<Outcome()>& apply);

  private:
    void editCell(platform::ChannelTable& table, const platform::CellEdited& edit);
    // One cell's text into TransferBuffer by the edit dialog's rules, or why the radio cannot
    // hold it. A value is refused, never rounded or cut.
    Outcome applyCell(int row, int column, const std::string& text);
    std::string message(const Refusal& refusal) const;
    std::optional<platform::TableCell> blankEdit(int row, int column, std::string& text) const;
    Outcome clearCell(platform::TableCell cell);
    void clearCells(platform::ChannelTable& table);
    std::vector<int> headerColumns(const std::vector<std::string>& fields) const;
    Outcome pasteCell(platform::TableCell cell, const std::string& text);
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
