#include "model/undo_history.h"

#include <algorithm>
#include <cstring>

namespace {

// A long session keeps this many steps; the oldest go first. At 10 KB a step that is 10 MB.
constexpr std::size_t kMaxSteps = 1000;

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

// Moves the current state onto one stack and the top of the other into the block.
bool Step(std::vector<UndoHistory::Block>& from, std::vector<UndoHistory::Block>& to,
          UndoHistory::Block& current, std::uint8_t* block) {
    if (from.empty()) return false;
    to.push_back(current);
    current = from.back();
    from.pop_back();
    std::copy(current.begin(), current.end(), block);
    return true;
}

}  // namespace

void UndoHistory::Reset(const std::uint8_t* block, bool onDisk) {
    current_ = Copy(block);
    saved_ = onDisk ? std::optional<Block>(current_) : std::nullopt;
    undo_.clear();
    redo_.clear();
}

void UndoHistory::Record(const std::uint8_t* block) {
    if (SameData(block, current_.data())) return;
    if (undo_.size() == kMaxSteps) undo_.erase(undo_.begin());
    undo_.push_back(current_);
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

UndoHistory& DataHistory() {
    static UndoHistory history;
    return history;
}

void RecordDataChange() {
    DataHistory().Record(RadioBuffer);
}

bool StepDataHistory(CRadio& radio, bool (UndoHistory::*step)(std::uint8_t*)) {
    UndoHistory& history = DataHistory();
    if (!(history.*step)(RadioBuffer)) return false;
    radio.modified = history.IsSaved(RadioBuffer) ? 0 : 1;
    radio.RefreshView();
    return true;
}
