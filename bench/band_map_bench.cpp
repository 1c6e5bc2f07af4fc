// What the band map costs its window: the map of all 160 channels worked out from the data and
// painted at a window's width, which must stay inside a 16 ms frame.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "model/band_map.h"
#include "model/channel_record.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "platform/headless/headless_host.h"
#include "platform/qt/qt_picture.h"
#include "radio/c640.h"

namespace {

struct OffscreenPlatform {
    OffscreenPlatform() { qputenv("QT_QPA_PLATFORM", "offscreen"); }
};

// Fonts need an application with a screen; the offscreen one needs no display.
struct GuiInPlace : OffscreenPlatform {
    GuiInPlace() { platform::setHost(&host); }
    platform::HeadlessHost host;
    int argc = 1;
    char name[16] = "kvbench";
    char* argv[2] = {name, nullptr};
    QGuiApplication app{argc, argv};
};

// Channels 1-150 and the scan edges all programmed: repeaters and simplex on 2 m and 70 cm,
// many on a frequency another holds, so that the labels stack.
struct MapSetup : GuiInPlace {
    MapSetup() {
        radio.ResetData();
        for (int i = 0; i < layout::kChannelCount; ++i) {
            std::uint8_t* rec = radio.ChannelRecord(data.RadioBuffer, i);
            const bool uhf = i % 3 == 0;
            const Khz receive = uhf ? 430000 + 25 * (i * 37 % 400) : 144000 + 25 * (i * 53 % 80);
            radio.EncodeBcd(rec, receive, record::kBcdDigits, 1);
            radio.EncodeOffset(rec, uhf ? 1600 : 600);
            rec[record::kFlagsByte] =
                ChannelFlags(i % 2 ? DuplexMinus : DuplexSimplex, ToneOff, false, true, false);
            SetChannelName(data.RadioBuffer, i, "CH" + std::to_string(i));
        }
    }
    ~MapSetup() { platform::setHost(nullptr); }
    DataSet data;
    C640 radio{data};
};

void BM_BandMapOf160ChannelsDrawn(benchmark::State& state) {
    MapSetup s;
    QImage image(1200, 800, QImage::Format_RGB32);
    for (auto _ : state) {
        const platform::Picture picture =
            BandMapPicture(s.radio, s.data.RadioBuffer, 1, image.width());
        QPainter painter(&image);
        platform::qt::PaintPicture(painter, picture);
    }
}
BENCHMARK(BM_BandMapOf160ChannelsDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
