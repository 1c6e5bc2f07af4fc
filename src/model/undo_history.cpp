#include "model/undo_history.h"

#include <algorithm>
#include <cstring>

namespace {

// The channel summary is rebuilt from the image whenever it is needed, so two blocks that
// differ only there hold the same data.
bool SameData(const std::uint8_t* a, const std::uint8_t* b) {
    constexpr int kSummaryEnd = layout::kImageOffset;
    return std::memcmp(a, b, layout::kSummaryOffset) == 0 &&
           std::memcmp(a + kSummaryEnd, b + kSummaryEnd, layout::kBlockSize - kSummaryEnd) == 0;
}

UndoHistory::Block Copy(const std::uint8_t* block) {
    UndoHistory::Block copy;
    std::copy_n(block, copy.size(), copy.begin());
    return copy;
}

// Moves the current state onto one ring and the newest step of the other into the block. The
// two rings together never hold more than one of them can, so nothing is dropped here.
bool Step(StepRing& from, StepRing& to, UndoHistory::Block& current, std::uint8_t* block) {
    if (from.empty()) return false;
    to.push(current);
    current = from.pop();
    std::copy(current.begin(), current.end(), block);
    return true;
}

}  // namespace

bool StepRing::push(const Block& block) {
    const bool full = count_ == capacity_;
    if (count_ == places_.size() && !full) {
        // Still growing: the ring has not turned since it was last cleared, so the new place is
        // the next one.
        places_.push_back(std::make_unique<Block>(block));
        ++count_;
        return false;
    }
    *places_[place(full ? 0 : count_)] = block;
    if (full)
        first_ = place(1);
    else
        ++count_;
    return full;
}

StepRing::Block StepRing::pop() {
    --count_;
    return *places_[place(count_)];
}

void UndoHistory::Reset(const std::uint8_t* block, bool onDisk) {
    current_ = Copy(block);
    saved_ = onDisk ? std::optional<Block>(current_) : std::nullopt;
    undo_.clear();
    redo_.clear();
    droppedOldest_ = false;
}

void UndoHistory::Record(const std::uint8_t* block) {
    if (SameData(block, current_.data())) return;
    if (undo_.push(current_)) droppedOldest_ = true;
    redo_.clear();
    current_ = Copy(block);
}

void UndoHistory::MarkSaved(const std::uint8_t* block) {
    saved_ = Copy(block);
}

bool UndoHistory::Undo(std::uint8_t* block) {
    return Step(undo_, redo_, current_, block);
}

bool UndoHistory::Redo(std::uint8_t* block) {
    return Step(redo_, undo_, current_, block);
}

bool UndoHistory::IsSaved(const std::uint8_t* block) const {
    return saved_ && SameData(block, saved_->data());
}
