#pragma once
// The history of the data set for Undo and Redo: whole data blocks, since one is only about
// 10 KB. Every change that reaches RadioBuffer is recorded after the fact; the history keeps
// the state before it.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/image_map.h"
#include "radio/radio.h"

class UndoHistory {
  public:
    using Block = std::array<std::uint8_t, layout::kBlockSize>;

    // Forgets every step: the block is where the history starts. When it is also what the file
    // on disk holds (a new or opened data set), undoing back to it clears the modified flag.
    void Reset(const std::uint8_t* block, bool onDisk);
    // Remembers the state before a change that has reached the block, and forgets what could be
    // redone. Nothing is recorded when the data did not change.
    void Record(const std::uint8_t* block);
    // The block has just been saved: it is what the file holds from now on.
    void MarkSaved(const std::uint8_t* block);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // Put the previous (next) state into the block; false when there is none.
    bool Undo(std::uint8_t* block);
    bool Redo(std::uint8_t* block);
    // True when the block holds what the file on disk holds.
    bool IsSaved(const std::uint8_t* block) const;

  private:
    Block current_{};
    std::optional<Block> saved_;
    std::vector<Block> undo_;
    std::vector<Block> redo_;
};

// The history of RadioBuffer.
UndoHistory& DataHistory();

// Records a change that has reached RadioBuffer. Commits through CommitTransferIfChanged and
// the settings panel's commit record themselves, and the menu dispatcher records after every
// command; anything else that writes RadioBuffer (a modeless window, say) calls this once after
// its change.
void RecordDataChange();

// Undo and Redo of the data: a whole earlier or later data set into RadioBuffer, shown in the
// panel. Back at what the file holds, the data counts as unchanged again. False when there was
// no step to take.
bool StepDataHistory(CRadio& radio, bool (UndoHistory::*step)(std::uint8_t*));
