// "Select Frequency" with a million lines on the real widgets (offscreen): how long from opening
// the dialog until it is drawn and ready to use, how many bytes each line takes while it is open
// and at the peak of reading, and how much of that is still held once it has closed.
//   build/kvbench_select [--benchmark_repetitions=N]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "exchange/import_dialogs.h"
#include "exchange/import_settings.h"
#include "exchange/stored_channel.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_host.h"
#include "radio/c640.h"
#include "resources/dialogs.h"

namespace {

constexpr int kLines = 1'000'000;

// A kilobyte figure of /proc/self/status ("VmRSS", "VmHWM").
double StatusKb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(key + ":")) return std::stod(line.substr(key.size() + 1));
    return 0;
}

// The peak is measured from here on.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::string WriteRepeaterFile() {
    const auto path = std::filesystem::temp_directory_path() / "kvbench_select.csv";
    std::ofstream out(path, std::ios::binary);
    out << "Output Frequency,Input Frequency,CTCSS Tones,Call Sign,Location\r\n";
    for (int i = 0; i < kLines; ++i) {
        const int rx = (i % 4 == 0) ? 442000 + 5 * (i % 1600) : 145000 + 5 * (i % 400);
        const int tx = rx + ((i % 4 == 0) ? 5000 : (i % 3 == 0 ? -600 : 600));
        out << rx / 1000 << '.' << rx % 1000 / 100 << rx % 100 / 10 << rx % 10 << ',' << tx / 1000
            << '.' << tx % 1000 / 100 << tx % 100 / 10 << tx % 10 << ',' << 67 + i % 50 << ".0,W"
            << i % 10 << "ABC,\"Town " << i << ", State\"\r\n";
    }
    return path.string();
}

void OpenImportFile(ImportSettings& s, const std::string& path) {
    s.path = path;
    s.fileName = "kvbench_select.csv";
    s.fieldSeparator = ',';
    s.textSeparator = '"';
    s.firstLineHeaders = true;
    s.file.open(path, false);
    s.fieldMap = {1, 2, 0, 0, 0, 0, 3, 0, 4, 5};
}

// A radio with new data, its working copy filled, on the program's host.
struct NewData {
    NewData() {
        radio.ResetData();
        data.CopyRadioToTransfer();
    }
    DataSet data;
    C640 radio{data};
};

void BM_SelectFrequencyMillionLines(benchmark::State& state) {
    NewData fresh;
    auto& host = static_cast<platform::qt::QtHost&>(platform::host());
    const std::string path = WriteRepeaterFile();
    ImportSettings settings;
    double held = 0, peak = 0, after = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double baseline = StatusKb("VmRSS");
        OpenImportFile(settings, path);
        ResetPeak();
        state.ResumeTiming();
        double open = 0;
        {
            ImportSession session(fresh.radio, settings);
            ImportSelection selection(session);
            platform::Dialog* dialog = host.createModeless(
                nullptr, DlgSelectList,
                [&selection](platform::Dialog& d, const platform::Message& m) {
                    return DLGPROCSELECTLIST(selection, d, m);
                },
                0);
            QApplication::processEvents();  // shown and drawn: ready to use
            state.PauseTiming();
            open = StatusKb("VmRSS");
            peak = StatusKb("VmHWM") - baseline;
            host.destroyModeless(dialog);
            QApplication::processEvents();
        }
        settings.file.close();
        after = StatusKb("VmRSS") - baseline;
        held = open - baseline;
        state.ResumeTiming();
    }
    std::filesystem::remove(path);
    state.counters["bytes_per_line_open"] = held * 1024 / kLines;
    state.counters["bytes_per_line_peak"] = peak * 1024 / kLines;
    state.counters["kb_kept_after_close"] = after;
}
// One iteration a run: memory a run gave back to the allocator would hide what the next one takes.
BENCHMARK(BM_SelectFrequencyMillionLines)->Unit(benchmark::kMillisecond)->Iterations(1);

// The readers alone on the same lines: what of the dialog's time is reading the file.
void BM_ReadMillionLines(benchmark::State& state) {
    NewData fresh;
    const std::string path = WriteRepeaterFile();
    ImportSettings s;
    for (auto _ : state) {
        state.PauseTiming();
        OpenImportFile(s, path);
        state.ResumeTiming();
        std::string_view line;
        s.file.readLine(line);
        while (s.file.readLine(line))
            benchmark::DoNotOptimize(ReadImportLine(fresh.radio, line, s));
        s.file.close();
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadMillionLines)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const auto folder = std::filesystem::temp_directory_path() / "kvbench_select";
    std::filesystem::create_directories(folder);
    setenv("KVCLONE_INI", (folder / "kvclone.ini").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    platform::qt::QtHost host(argc, argv);
    platform::setHost(&host);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::setHost(nullptr);
    return 0;
}
