// What one recorded change costs the undo history: with room left, and once it holds its
// 1000 steps and each new step takes the oldest one's place. The two must cost about the same
// (compare their items_per_second); a history that moved its steps would be ~1000 times slower
// when full.
#include <benchmark/benchmark.h>

#include <cstring>

#include "model/undo_history.h"

namespace {

constexpr std::size_t kBatch = UndoHistory::kMaxSteps / 2;

struct Changes {
    void Record(UndoHistory& history) {
        ++count;
        std::memcpy(block.data() + layout::kImageOffset, &count, sizeof count);
        history.Record(block.data());
    }
    UndoHistory::Block block{};
    std::size_t count = 0;
};

// A fresh history takes kBatch steps, all below the cap.
void BM_UndoStepBelowTheCap(benchmark::State& state) {
    UndoHistory history;
    Changes changes;
    for (auto _ : state) {
        history.Reset(changes.block.data(), true);
        for (std::size_t n = 0; n < kBatch; ++n) changes.Record(history);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kBatch));
}
BENCHMARK(BM_UndoStepBelowTheCap);

// A full history takes kBatch more steps, each dropping the oldest.
void BM_UndoStepAtTheCap(benchmark::State& state) {
    UndoHistory history;
    Changes changes;
    history.Reset(changes.block.data(), true);
    for (std::size_t n = 0; n < UndoHistory::kMaxSteps; ++n) changes.Record(history);
    for (auto _ : state)
        for (std::size_t n = 0; n < kBatch; ++n) changes.Record(history);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kBatch));
}
BENCHMARK(BM_UndoStepAtTheCap);

}  // namespace
