// kvclone-cli read and write: the program's own transfer dialogs, played on the console. OK is
// clicked at once, the dialog's timer ticks in real time, and its progress bar is drawn as a
// line of text on standard error.
#include <csignal>
#include <iostream>
#include <regex>

#include "cli_host.h"
#include "commands.h"
#include "files/radio_file_writer.h"
#include "model/image_map.h"
#include "platform/canvas.h"
#include "platform/headless/dialog_runner.h"
#include "platform/host.h"
#include "radio/radio.h"
#include "resources/dialogs.h"
#include "transfer/serial_port.h"
#include "transfer/transfer_dialogs.h"

namespace {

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

// Ctrl-C is the console's Cancel button; a second one ends the program at once.
volatile std::sig_atomic_t cancelAsked = 0;
void OnInterrupt(int) {
    cancelAsked = 1;
    std::signal(SIGINT, SIG_DFL);
}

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

// Draws the bar whenever the dialog asks for it to be repainted.
void PlayTransfer(platform::HeadlessDialog& dialog) {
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
    cancelAsked = 0;
    std::signal(SIGINT, OnInterrupt);
    host.click(dialog, platform::IDOK);
    drawBar();
    platform::RunUntilEnded(host, dialog, [&] {
        drawBar();
        if (cancelAsked) return host.click(dialog, platform::IDCANCEL);
        // OK on again: after a Retry the user starts over, after a start that stopped with a
        // message the user gives up.
        if (dialog.ended() || !dialog.isEnabled(platform::IDOK)) return;
        if (host.restartsOwed == 0) return host.click(dialog, platform::IDCANCEL);
        --host.restartsOwed;
        host.click(dialog, platform::IDOK);
    });
    std::signal(SIGINT, SIG_DFL);
    std::cerr << '\n';
}

void PlayCompletion(platform::HeadlessDialog& dialog) {
    PrintTexts(dialog);
    Console().click(dialog, platform::IDOK);
}

// PORT is COM1..COM9 as the settings map it, or a device path, which COM1 stands for.
bool OpenCommandPort(const std::string& port) {
    std::smatch com;
    const bool named = std::regex_match(port, com, std::regex("COM([1-9])", std::regex::icase));
    PortNumber = named ? std::stoi(com[1]) : 1;
    if (!named) Console().mapPort(PortNumber, port);
    if (OpenPort(nullptr, kCloneLineSettings)) return true;
    if (!named) std::cerr << "(COM1 stands for " << port << ")\n";
    return false;
}

bool Prepare(const std::string& port, int retries) {
    Console().retries = retries;
    Console().whenShown("DlgWrite", PlayTransfer);
    Console().whenShown("DlgWriteDone", PlayCompletion);
    return OpenCommandPort(port);
}

}  // namespace

int CmdRead(const std::string& port, const std::string& out, int retries) {
    CRadio& radio = theRadio();
    if (!Prepare(port, retries)) return 1;
    radio.ResetData();
    const bool read = ReceiveIntoRadioBuffer(radio, nullptr);
    ClosePort();
    if (!read) return 1;
    radio.BuildChannelSummary(RadioBuffer);
    return WriteRadioFile(radio, nullptr, RadioBuffer, out, RadioFileForm::Standard) ? 0 : 1;
}

int CmdWrite(const std::string& port, const std::string& in, int retries) {
    CRadio& radio = theRadio();
    if (!radio.ReadRadioFile(nullptr, TransferBuffer, in)) return 1;
    CopyTransferToRadio();
    if (!Prepare(port, retries)) return 1;
    const bool written = SendRadioBuffer(radio, nullptr);
    ClosePort();
    return written ? 0 : 1;
}
