// kvclone-cli read and write: the program's own transfer dialogs, played on the console. OK is
// clicked at once, the dialog's timer ticks in real time, and its progress bar is drawn as a
// line of text on standard error. Ctrl-C stands for Cancel, and a line that stays silent too
// long ends the transfer, as nobody is there to press it.
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <regex>
#include <utility>

#include "cli_host.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "model/write_checks.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/headless/dialog_runner.h"
#include "platform/host.h"
#include "platform/qt/console_serial.h"
#include "platform/text_encoding.h"
#include "radio/radio.h"
#include "resources/dialogs.h"
#include "subcommands.h"
#include "transfer/checked_send.h"
#include "transfer/clone_port.h"
#include "transfer/safety_options.h"
#include "transfer/transfer_dialogs.h"
#include "transfer/transfer_sequences.h"

namespace {

struct TransferOptions {
    std::string port;         // COM1..COM9 as the settings map them, or a device path
    int retries = 0;          // questions answered with Retry before one is answered with Cancel
    int timeoutSeconds = 10;  // silence of the line, after the start, that ends the transfer
    bool force = false;       // write even when the checks before a write find problems
    bool verify = false;      // after a write, read the radio back and compare
    std::string file;         // the radio file read into, or written from
};

constexpr int kBarColumns = 40;

// A progress bar one character a pixel: the blue fill becomes '#', the text is kept.
class TextCanvas : public platform::Canvas {
  public:
    platform::Rect bounds() const override { return {0, 0, kBarColumns + 2, 3}; }
    void fillRect(const platform::Rect& r, platform::Color c) override {
        if (c.blue == 255 && c.red == 0) filled_ = r.right - 1;
    }
    void frameRect(const platform::Rect&, platform::Color) override {}
    void drawCenteredText(const platform::Rect&, const std::string& text,
                          platform::Color) override {
        text_ = text;
    }
    void drawClippedCenteredText(const platform::Rect&, const std::string& text, platform::Color,
                                 const platform::Rect&) override {
        text_ = text;
    }
    void invertRect(const platform::Rect&) override {}

    std::string line() const {
        return "[" + std::string(filled_, '#') + std::string(kBarColumns - filled_, '.') + "] " +
               text_;
    }

  private:
    int filled_ = 0;
    std::string text_;
};

// Ctrl-C is the console's Cancel button, honoured at every moment: it ends the command in the
// next pause of any wait, the start sequence's cable check included. A second one ends the
// program there and then.
volatile std::sig_atomic_t interrupted = 0;
void OnInterrupt(int) {
    if (interrupted) std::_Exit(1);
    interrupted = 1;
}

void EndIfInterrupted(ClonePort& port) {
    if (!interrupted) return;
    port.ClosePort();  // drops DTR and RTS and gives the device back
    std::cerr << "\nCancelled\n";
    std::exit(1);
}

// The window waits for its user's Cancel; nobody watches the console, so a line silent for the
// time given ends the transfer, with the message that fits its direction.
struct Silence {
    const char* text;
    const char* caption;
    std::int64_t limitMs;
};

CliHost& Console() {
    return static_cast<CliHost&>(platform::host());
}

void PrintTexts(const platform::HeadlessDialog& dialog) {
    std::cerr << dialog.caption() << '\n';
    for (const auto& c : dialog.resource().controls) {
        if (c.kind != platform::ControlKind::Label) continue;
        const bool shown = c.id < 0 || dialog.control(c.id).visible;
        if (shown) std::cerr << "  " << (c.id < 0 ? c.text : dialog.text(c.id)) << '\n';
    }
}

// OK as the user clicks it. The silence of the line counts from the click, and again from the
// end of the start sequence that OK runs, or from the last byte that came or went.
class OkButton {
  public:
    OkButton(platform::HeadlessDialog& dialog, const platform::qt::Moved& moved)
        : dialog_(dialog), moved_(moved) {}
    void click() {
        clickedAt_ = platform::clock().milliseconds();
        starting_ = true;
        Console().click(dialog_, platform::IDOK);
        starting_ = false;
        clickedAt_ = platform::clock().milliseconds();
    }
    std::int64_t silentMs() const {
        return platform::clock().milliseconds() -
               std::max(clickedAt_, moved_.any);
    }
    // While the start sequence runs: whether the line has answered at all since the click.
    bool starting() const { return starting_; }
    bool heardSinceClick() const { return moved_.in >= clickedAt_; }
    platform::HeadlessDialog& dialog() { return dialog_; }

  private:
    platform::HeadlessDialog& dialog_;
    const platform::qt::Moved& moved_;
    std::int64_t clickedAt_ = 0;
    bool starting_ = false;
};

// Runs in every pause of the console's waits: Ctrl-C, and the cable check of a start sequence.
// That sequence waits out a deadline for every echo it misses (a cable on another port costs
// minutes over its pings), so the console ends it with the cable message once nothing has come
// back for the time given. A radio that echoes but does not answer is the sequence's own
// business, as in the window.
class StartWatch {
  public:
    explicit StartWatch(ClonePort& port) : port_(port) {}
    StartWatch(const StartWatch&) = delete;
    StartWatch& operator=(const StartWatch&) = delete;
    ~StartWatch() { platform::setEventPump({}); }  // the pump calls this watch

    // What the console's ports note of the line, for the silence the watch counts.
    platform::qt::Moved& moved() { return moved_; }

    void watch(OkButton* ok, std::int64_t limitMs) {
        ok_ = ok;
        limitMs_ = limitMs;
    }
    void onPause() {
        EndIfInterrupted(port_);
        if (!ok_ || !ok_->starting() || ok_->heardSinceClick() || ok_->silentMs() < limitMs_)
            return;
        OkButton& ok = *std::exchange(ok_, nullptr);
        Console().messageBox(&ok.dialog(), kCableMissing, kStartCaption, platform::Icon::None,
                             platform::Buttons::Ok);
        Console().click(ok.dialog(), platform::IDCANCEL);
    }

  private:
    ClonePort& port_;
    platform::qt::Moved moved_;
    OkButton* ok_ = nullptr;
    std::int64_t limitMs_ = 0;
};

// Draws the bar whenever the dialog asks for it to be repainted.
void PlayTransfer(platform::HeadlessDialog& dialog, const Silence& silence, StartWatch& watch) {
    CliHost& host = Console();
    PrintTexts(dialog);
    std::cerr << "(Ctrl-C cancels)\n";
    int drawn = -1;
    auto drawBar = [&] {
        const int redraws = dialog.control(IdcProgressBar).redraws;
        if (redraws == drawn) return;
        drawn = redraws;
        TextCanvas canvas;
        dialog.deliver(platform::DrawItem{IdcProgressBar, &canvas});
        host.showProgress(canvas.line());
    };
    OkButton ok(dialog, watch.moved());
    watch.watch(&ok, silence.limitMs);
    ok.click();
    drawBar();
    platform::RunUntilEnded(host, dialog, [&] {
        drawBar();
        if (dialog.ended()) return;
        if (ok.silentMs() >= silence.limitMs) {
            host.messageBox(&dialog, silence.text, silence.caption, platform::Icon::None,
                            platform::Buttons::Ok);
            return host.click(dialog, platform::IDCANCEL);
        }
        // OK on again: after a Retry the user starts over, after a start that stopped with a
        // message the user gives up.
        if (!dialog.isEnabled(platform::IDOK)) return;
        if (host.restartsOwed == 0) return host.click(dialog, platform::IDCANCEL);
        --host.restartsOwed;
        watch.watch(&ok, silence.limitMs);
        ok.click();
    });
    watch.watch(nullptr, 0);
    std::cerr << '\n';
}

void PlayCompletion(platform::HeadlessDialog& dialog) {
    PrintTexts(dialog);
    Console().click(dialog, platform::IDOK);
}

// PORT is COM1..COM9 as the settings map it, or a device path, which COM1 stands for.
bool OpenCommandPort(ClonePort& clonePort, const std::string& port) {
    std::smatch com;
    const bool named = std::regex_match(port, com, std::regex("COM([1-9])", std::regex::icase));
    clonePort.PortNumber = named ? std::stoi(com[1]) : 1;
    if (!named) Console().mapPort(clonePort.PortNumber, port);
    if (clonePort.OpenPort(nullptr, kCloneLineSettings)) return true;
    if (!named) std::cerr << "(COM1 stands for " << port << ")\n";
    return false;
}

// The transfer dialogs are played with the silence that fits their direction.
void PlayTransfers(const TransferOptions& options, const char* silentText,
                   const char* silentCaption, StartWatch& watch) {
    const Silence silence{silentText, silentCaption, std::int64_t{options.timeoutSeconds} * 1000};
    Console().whenShown("DlgWrite",
                        [silence, &watch](auto& dialog) { PlayTransfer(dialog, silence, watch); });
}

bool Prepare(const TransferOptions& options, ClonePort& port, const char* silentText,
             const char* silentCaption, StartWatch& watch) {
    platform::qt::StartConsoleSerial(watch.moved(), [&watch] { watch.onPause(); });
    PlayTransfers(options, silentText, silentCaption, watch);
    Console().retries = options.retries;
    Console().whenShown("DlgWriteDone", PlayCompletion);
    return OpenCommandPort(port, options.port);
}

// The checks before a write, printed; a problem refuses the write unless it is forced.
bool ChecksAllowWrite(CRadio& radio, bool force) {
    if (!SafetyEnabled(radio, SafetyOption::CheckBeforeWrite)) return true;
    const std::vector<std::string> problems = CheckBeforeWrite(radio, radio.data.RadioBuffer);
    for (const std::string& problem : problems) std::cerr << "Problem: " << problem << '\n';
    if (problems.empty() || force) return true;
    std::cerr << "Not sent: the data has problems (--force sends it anyway)\n";
    return false;
}

// The radio read back at once, as the cable is still in place, and compared with what was
// sent: every difference on standard output.
bool Verify(CRadio& radio, ClonePort& port, const TransferOptions& options, StartWatch& watch) {
    std::cerr << "Verify: reading the radio back\n";
    PlayTransfers(options, kReceiveTimeout, kQuestionCaption, watch);
    const std::vector<std::uint8_t> sent(radio.data.RadioBuffer, radio.data.RadioBuffer + layout::kBlockSize);
    const auto found =
        ReadBackAndCompare(radio, InTransferDialog(radio, port, nullptr), nullptr, sent.data());
    if (!found) return false;
    for (const ImageDifference& d : *found)
        std::cout << platform::ProgramTextToUtf8(DifferenceLine(d)) << '\n';
    if (found->empty()) {
        std::cerr << "Verified: the radio holds exactly the data that was sent.\n";
        return true;
    }
    const std::string channels = DifferingChannels(*found);
    std::cerr << "Verify failed: the radio does not hold the data that was sent"
              << (channels.empty() ? "" : " (differing: " + channels + ")") << '\n';
    return false;
}

// Reads the radio into a new radio file.
int CmdRead(CRadio& radio, const TransferOptions& options, ClonePort& port) {
    std::signal(SIGINT, OnInterrupt);
    StartWatch watch(port);
    if (!Prepare(options, port, kReceiveTimeout, kQuestionCaption, watch)) return 1;
    const bool read =
        ReceiveIntoRadioBuffer(radio, InTransferDialog(radio, port, nullptr), nullptr);
    port.ClosePort();
    if (!read) return 1;
    EndIfInterrupted(port);
    radio.BuildChannelSummary(radio.data.RadioBuffer);
    const int status = SaveRadioFile(radio, radio.data.RadioBuffer, options.file);
    EndIfInterrupted(port);  // pressed while the file was saved: the save is whole, but it counts
    return status;
}

// Writes a radio file into the radio: refused (1) when the checks find a problem, unless forced;
// with verify, a read-back that differs from the file fails (1) too.
int CmdWrite(CRadio& radio, const TransferOptions& options, ClonePort& port) {
    std::signal(SIGINT, OnInterrupt);
    if (!ReadIntoRadioBuffer(radio, options.file)) return 1;
    if (!ChecksAllowWrite(radio, options.force)) return 1;
    StartWatch watch(port);
    if (!Prepare(options, port, kNoRadioResponse, kStartCaption, watch)) return 1;
    const bool written = SendRadioBuffer(radio, InTransferDialog(radio, port, nullptr));
    EndIfInterrupted(port);
    const bool verified = !written || !options.verify || Verify(radio, port, options, watch);
    if (written) ShowWriteDone(radio, nullptr);  // after the read-back, which needs the cable
    port.ClosePort();
    EndIfInterrupted(port);
    return written && verified ? 0 : 1;
}

// The options of the line, the same for read and write.
void AddLineOptions(CLI::App& transfer, TransferOptions& options) {
    transfer.add_option("--port", options.port, "COM1..COM9 as the settings map them, or a device")
        ->required();
    transfer.add_option("--retries", options.retries,
                        "answer Retry to this many questions, then Cancel (default 0)");
    transfer
        .add_option("--timeout", options.timeoutSeconds,
                    "give up when nothing has come or gone for this many seconds once the "
                    "transfer has started (default 10)")
        ->check(CLI::PositiveNumber);
}

}  // namespace

void AddTransferCommands(Subcommands& commands) {
    ClonePort& port = commands.clonePort();
    auto options = std::make_shared<TransferOptions>();
    auto* read = commands.add("read", "read the radio into a new radio file",
                              [options, &port](CRadio& radio) { return CmdRead(radio, *options, port); });
    auto* write = commands.add("write", "write a radio file into the radio",
                               [options, &port](CRadio& radio) { return CmdWrite(radio, *options, port); });
    for (auto* transfer : {read, write}) AddLineOptions(*transfer, *options);
    read->add_option("OUT", options->file, "radio file to write")->required();
    write->add_option("IN", options->file, "radio file to send")->required();
    write->add_flag("--force", options->force,
                    "send even when the checks before a write find problems");
    write->add_flag("--verify", options->verify,
                    "read the radio back after the write and compare it with IN");
}
