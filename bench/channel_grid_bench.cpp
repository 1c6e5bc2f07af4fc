// What the channel grid costs the window: the cells of a full screen when it opens or scrolls,
// a sort of the view by a heading, and one edited cell with its commit.
#include <benchmark/benchmark.h>

#include "memory/channel_grid.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "platform/headless/headless_channel_table.h"
#include "platform/headless/headless_host.h"
#include "radio/c640.h"

namespace {

// The host is in place before the radio, which reads its settings from it.
struct HostInPlace {
    HostInPlace() { platform::setHost(&host); }
    platform::HeadlessHost host;
};

struct GridSetup : HostInPlace {
    GridSetup() {
        radio.ResetData();
        for (int i = 2; i < 150; ++i) {
            radio.EncodeBcd(radio.ChannelRecord(data.RadioBuffer, i), 146000 + 5 * (i * 37 % 149),
                            6, 1);
            radio.SetChannelUsed(data.RadioBuffer, i, 1);
        }
        data.CopyRadioToTransfer();
    }
    ~GridSetup() { platform::setHost(nullptr); }
    DataSet data;
    C640 radio{data};
    ChannelGrid grid{radio};
};

// Every cell of 40 rows: more than a screen shows.
void BM_GridScreenOfCells(benchmark::State& state) {
    GridSetup s;
    for (auto _ : state)
        for (int row = 0; row < 40; ++row)
            for (int column = 0; column < kGridColumnCount; ++column)
                benchmark::DoNotOptimize(s.grid.cell(row, column));
}
BENCHMARK(BM_GridScreenOfCells);

void BM_GridSortByReceive(benchmark::State& state) {
    GridSetup s;
    for (auto _ : state) benchmark::DoNotOptimize(platform::ViewOrder(s.grid, {ColReceive, true}));
}
BENCHMARK(BM_GridSortByReceive);

void BM_GridEditOneCell(benchmark::State& state) {
    GridSetup s;
    platform::HeadlessChannelTable table(nullptr, s.grid);
    bool flip = false;
    for (auto _ : state) {
        table.edit(5, ColComment, (flip = !flip) ? "Club net" : "Repeater");
        table.repaints.clear();
    }
}
BENCHMARK(BM_GridEditOneCell);

}  // namespace
