// kvclone-cli read and write: the program's transfers, run on the console by the transfer
// driver. OK is pressed at once, the transfer timer ticks in real time, and the progress is
// drawn as a bar of text on standard error. Ctrl-C stands for Cancel, and a line that stays
// silent too long ends the transfer, as nobody is there to press it.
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
#include "platform/clock.h"
#include "platform/host.h"
#include "platform/qt/console_serial.h"
#include "platform/text_encoding.h"
#include "radio/radio.h"
#include "subcommands.h"
#include "transfer/cable_test.h"
#include "transfer/checked_send.h"
#include "transfer/clone_port.h"
#include "transfer/safety_options.h"
#include "transfer/transfer_dialogs.h"
#include "transfer/transfer_driver.h"
#include "transfer/transfer_sequences.h"
#include "transfer/transfer_steps.h"

namespace {

struct TransferOptions {
    std::string port;         // COM1..COM9 as the settings map them, or a device path
    int retries = 0;          // questions answered with Retry before one is answered with Cancel
    int timeoutSeconds = 10;  // silence of the line, after the start, that ends the transfer
    bool force = false;       // write even when the checks before a write find problems
    bool verify = false;      // after a write, read the radio back and compare
    std::string file;         // the radio file read into, or written from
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

Silence SilenceOf(TransferDirection direction, const TransferOptions& options) {
    const std::int64_t limitMs = std::int64_t{options.timeoutSeconds} * 1000;
    if (direction == TransferDirection::Read) return {kReceiveTimeout, kQuestionCaption, limitMs};
    return {kNoRadioResponse, kStartCaption, limitMs};
}

CliHost& Console() {
    return static_cast<CliHost&>(platform::host());
}

// The progress bar as a line of text, a '#' for every fortieth done: "[####......] 10%". It
// is drawn again whenever its percentage changes.
class TextBar {
  public:
    void draw(const TransferProgress& progress) {
        if (std::exchange(shown_, progress.percent) == progress.percent) return;
        const int filled = (progress.percent * kColumns + 50) / 100;
        Console().showProgress("[" + std::string(filled, '#') +
                               std::string(kColumns - filled, '.') + "] " + progress.text());
    }

  private:
    static constexpr int kColumns = 40;
    int shown_ = -1;  // the percentage drawn last; none yet
};

void PrintTexts(const TransferTexts& texts) {
    std::cerr << texts.caption << '\n';
    for (const std::string& line : texts.lines) std::cerr << "  " << line << '\n';
}

// Runs in every pause of the console's waits: Ctrl-C, the start sequence's cable check
// included. That check ends by itself once the cable has given nothing back for the time given.
class StartWatch {
  public:
    explicit StartWatch(ClonePort& port) : port_(port) {}
    StartWatch(const StartWatch&) = delete;
    StartWatch& operator=(const StartWatch&) = delete;
    ~StartWatch() { platform::setEventPump({}); }  // the pump calls this watch

    // What the console's ports note of the line, for the silence the console counts.
    platform::qt::Moved& moved() { return moved_; }
    void onPause() { EndIfInterrupted(port_); }

  private:
    ClonePort& port_;
    platform::qt::Moved moved_;
};

// OK as the user presses it. The silence of the line counts from the press, and again from the
// end of the start sequence that OK runs, or from the last byte that came or went; the start
// sequence's cable check is bounded by the same time.
class OkButton {
  public:
    OkButton(TransferDriver& driver, StartWatch& watch, std::int64_t limitMs)
        : driver_(driver), watch_(watch), limitMs_(limitMs) {
        driver_.session().cableCheckMs = limitMs;
    }
    OkButton(const OkButton&) = delete;
    OkButton& operator=(const OkButton&) = delete;

    void press() {
        pressedAt_ = platform::clock().milliseconds();
        driver_.start();
        pressedAt_ = platform::clock().milliseconds();
    }
    bool silentTooLong() const {
        const std::int64_t now = platform::clock().milliseconds();
        return now - std::max(pressedAt_, watch_.moved().any) >= limitMs_;
    }

  private:
    TransferDriver& driver_;
    StartWatch& watch_;
    std::int64_t limitMs_;
    std::int64_t pressedAt_ = 0;
};

// What the console does after every round in place of the user, who would press Cancel or OK:
// a line silent too long ends the transfer; after a Retry the user starts over with OK, after a
// start that stopped with a message the user gives up.
void ActForTheUser(CloneSession& session, OkButton& ok, const Silence& silence) {
    if (session.ended()) return;
    if (ok.silentTooLong()) return FailTransfer(session, silence.text, silence.caption);
    if (!session.startOffered) return;
    CliHost& host = Console();
    if (host.restartsOwed == 0) return EndTransfer(session, {TransferVerdict::Outcome::Cancelled});
    --host.restartsOwed;
    ok.press();
}

TransferVerdict PlayTransfer(CRadio& radio, ClonePort& port, std::uint8_t* image,
                             TransferDirection direction, const Silence& silence,
                             StartWatch& watch) {
    TransferDriver driver(radio, port, image, direction);
    CloneSession& session = driver.session();
    if (session.ended()) {
        std::cerr << session.verdict->diagnosis << '\n';
        return *session.verdict;
    }
    PrintTexts(InstructionTexts(direction));
    std::cerr << "(Ctrl-C cancels)\n";
    TextBar bar;
    OkButton ok(driver, watch, silence.limitMs);
    ok.press();
    bar.draw(ProgressOf(session));
    const TransferVerdict verdict = driver.run([&] {
        bar.draw(ProgressOf(session));
        ActForTheUser(session, ok, silence);
    });
    std::cerr << '\n';
    if (!verdict.diagnosis.empty()) std::cerr << verdict.diagnosis << '\n';
    return verdict;
}

// The console's transfers, each ended by the silence that fits its direction.
TransferRun OnConsole(CRadio& radio, ClonePort& port, const TransferOptions& options,
                      StartWatch& watch) {
    return [&radio, &port, &options, &watch](TransferDirection direction, std::uint8_t* image) {
        return PlayTransfer(radio, port, image, direction, SilenceOf(direction, options), watch);
    };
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

bool Prepare(const TransferOptions& options, ClonePort& port, StartWatch& watch) {
    platform::qt::StartConsoleSerial(watch.moved(), [&watch] { watch.onPause(); });
    Console().retries = options.retries;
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
bool Verify(CRadio& radio, const TransferRun& run) {
    std::cerr << "Verify: reading the radio back\n";
    const std::vector<std::uint8_t> sent(radio.data.RadioBuffer,
                                         radio.data.RadioBuffer + layout::kBlockSize);
    const auto found = ReadBackAndCompare(radio, run, nullptr, sent.data());
    if (!found) return false;
    for (const ImageDifference& d : *found)
        std::cout << platform::ProgramLineToUtf8(DifferenceLine(d)) << '\n';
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
    if (!Prepare(options, port, watch)) return 1;
    const bool read =
        ReceiveIntoRadioBuffer(radio, OnConsole(radio, port, options, watch), nullptr);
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
    if (!Prepare(options, port, watch)) return 1;
    const TransferRun run = OnConsole(radio, port, options, watch);
    const bool written = SendRadioBuffer(radio, run);
    EndIfInterrupted(port);
    const bool verified = !written || !options.verify || Verify(radio, run);
    if (written) PrintTexts(WriteDoneTexts());  // after the read-back, which needs the cable
    port.ClosePort();
    EndIfInterrupted(port);
    return written && verified ? 0 : 1;
}

// Sends the model query and says whether the cable echoed it and the radio answered: 0 only
// when both did.
int CmdCableTest(CRadio& radio, const TransferOptions& options, ClonePort& port) {
    std::signal(SIGINT, OnInterrupt);
    StartWatch watch(port);
    if (!Prepare(options, port, watch)) return 1;
    const LinkCheck check =
        TestCableOn(radio, port, nullptr, std::int64_t{options.timeoutSeconds} * 1000);
    port.ClosePort();
    EndIfInterrupted(port);
    std::cout << CableTestText(check) << '\n';
    return check == LinkCheck::Answers ? 0 : 1;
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
    auto* read =
        commands.add("read", "read the radio into a new radio file",
                     [options, &port](CRadio& radio) { return CmdRead(radio, *options, port); });
    auto* write =
        commands.add("write", "write a radio file into the radio",
                     [options, &port](CRadio& radio) { return CmdWrite(radio, *options, port); });
    for (auto* transfer : {read, write}) AddLineOptions(*transfer, *options);
    auto* cableTest = commands.add(
        "cable-test", "say whether the cable echoes and a radio in clone mode answers",
        [options, &port](CRadio& radio) { return CmdCableTest(radio, *options, port); });
    cableTest
        ->add_option("--port", options->port, "COM1..COM9 as the settings map them, or a device")
        ->required();
    cableTest
        ->add_option("--timeout", options->timeoutSeconds,
                     "give up when the test has taken this many seconds (default 10)")
        ->check(CLI::PositiveNumber);
    read->add_option("OUT", options->file, "radio file to write")->required();
    write->add_option("IN", options->file, "radio file to send")->required();
    write->add_flag("--force", options->force,
                    "send even when the checks before a write find problems");
    write->add_flag("--verify", options->verify,
                    "read the radio back after the write and compare it with IN");
}
