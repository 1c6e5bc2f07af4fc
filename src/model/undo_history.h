#pragma once
// The history of the data set for Undo and Redo: whole data blocks, since one is only about
// 10 KB. Every change that reaches RadioBuffer is recorded after the fact; the history keeps
// the state before it.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/image_map.h"

// The last steps of a history, oldest first, in a ring of a fixed number of places: once it is
// full a new step takes the place of the oldest, and no other step moves.
class StepRing {
  public:
    using Block = std::array<std::uint8_t, layout::kBlockSize>;
    explicit StepRing(std::size_t capacity) : capacity_(capacity) {}

    bool empty() const { return count_ == 0; }
    // Adds the newest step; true when the oldest had to go to make room.
    bool push(const Block& block);
    // Takes the newest step out; the ring must not be empty.
    Block pop();
    // Forgets every step; their places are kept for the next ones.
    void clear() {
        first_ = 0;
        count_ = 0;
    }

  private:
    std::size_t place(std::size_t k) const { return (first_ + k) % capacity_; }

    std::size_t capacity_;
    // Grows to the capacity as steps come, never beyond; a step is never moved or copied again.
    std::vector<std::unique_ptr<Block>> places_;
    std::size_t first_ = 0;  // the place of the oldest step
    std::size_t count_ = 0;
};

class UndoHistory {
  public:
    using Block = StepRing::Block;
    // A long session keeps this many steps; the oldest go first. At 10 KB a step that is 10 MB.
    static constexpr std::size_t kMaxSteps = 1000;

    // Forgets every step: the block is where the history starts. When it is also what the file
    // on disk holds (a new or opened data set), undoing back to it clears the modified flag.
    void Reset(const std::uint8_t* block, bool onDisk);
    // Remembers the state before a change that has reached the block, and forgets what could be
    // redone. Nothing is recorded when the data did not change.
    void Record(const std::uint8_t* block);
    // The block has just been saved: it is what the file holds from now on.
    void MarkSaved(const std::uint8_t* block);

    bool CanUndo() const { return !undo_.empty(); }
    // True when a step has been forgotten to keep the last kMaxSteps since the history started.
    bool DroppedOldest() const { return droppedOldest_; }
    bool CanRedo() const { return !redo_.empty(); }
    // Put the previous (next) state into the block; false when there is none.
    bool Undo(std::uint8_t* block);
    bool Redo(std::uint8_t* block);
    // True when the block holds what the file on disk holds.
    bool IsSaved(const std::uint8_t* block) const;

  private:
    Block current_{};
    std::optional<Block> saved_;
    StepRing undo_{kMaxSteps};
    StepRing redo_{kMaxSteps};
    bool droppedOldest_ = false;
};
