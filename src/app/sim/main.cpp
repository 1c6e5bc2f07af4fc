// kvradio-sim: a virtual KV-640 on a pseudo-terminal, for trying a clone without a radio.
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstring>
#include <iostream>
#include <memory>
#include <vector>

#include "image_file.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "model/radio_file_header.h"
#include "platform/headless/headless_host.h"
#include "pseudo_terminal.h"
#include "radio/c640.h"
#include "resources/version_block.h"
#include "wire.h"

namespace {

// The handler may only write a volatile sig_atomic_t. Serve gets it by reference and reads it
// again on each turn of its loop, so a stop takes effect between two steps.
volatile std::sig_atomic_t stopRequested = 0;

void OnStopSignal(int) {
    stopRequested = 1;
}

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;  // no SA_RESTART: a waiting poll returns at once
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// Hands back 1 so that main can report and return in one statement. Callers that need another
// result ignore it: an unknown fault ends with 2, and a failed save does not end the program.
int Fail(const std::string& text) {
    std::cerr << "kvradio-sim: " << text << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"A virtual KV-640 radio with its cloning cable, on a pseudo-terminal"};
    app.set_version_flag("--version", VersionLine("kvradio-sim"));
    std::string imagePath, linkPath;
    std::vector<std::string> faultNames;
    bool save = false, fast = false, once = false, quiet = false;
    app.add_option("--image", imagePath, "radio file whose image the radio holds")
        ->check(CLI::ExistingFile);
    app.add_flag("--save", save, "write an image the PC sends back to the --image file")
        ->needs(app.get_option("--image"));
    app.add_option("--link", linkPath, "make this path a symbolic link to the device");
    app.add_flag("--fast", fast, "send and read as fast as the terminal allows");
    app.add_option(
        "--fault", faultNames,
        "no-echo, radio-off, no-reply, stop-after=N, corrupt=N, bad-end, reject, split-result, "
        "noise, change-stored=N (the image byte at offset N is stored changed)");
    app.add_flag("--once", once, "stop after one read or write");
    app.add_flag("--quiet", quiet, "log nothing on standard error");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for --help and --version; app.exit prints what is due and gives 0 for
        // those. Any other code becomes 2, the same status as for an unknown fault.
        return app.exit(e) == 0 ? 0 : 2;
    }
    sim::Faults faults;
    for (const auto& name : faultNames)
        if (!sim::AddFault(name, faults)) {
            Fail("unknown fault: " + name);
            return 2;
        }

    // Set before the radio is used, because loading a file may report through the host. These
    // messages reach standard error even with --quiet, which only leaves side.log unset.
    platform::HeadlessHost host;
    host.onMessage = [](const platform::ShownMessage& m) { std::cerr << m.text << '\n'; };
    platform::setHost(&host);
    const auto data = std::make_unique<DataSet>();
    C640 radio(*data);

    std::uint8_t* block = data->RadioBuffer;  // the radio's data, with its image
    if (imagePath.empty()) {
        WriteNewHeader(block);
        radio.LoadDefaultImage(ImageOf(block));
    } else if (std::string error; !LoadRadioFile(radio, imagePath, block, error)) {
        // An empty error means that the radio has already shown the reason, so only the status is
        // left to give.
        return error.empty() ? 1 : Fail(error);
    }

    PseudoTerminal terminal;
    if (!terminal.open()) return Fail(terminal.error());
    if (!linkPath.empty() && !terminal.makeLink(linkPath)) return Fail(terminal.error());
    // Printed once the link exists, and flushed by endl, so a script reading it through a pipe can
    // open either path at once.
    std::cout << terminal.devicePath() << std::endl;
    // From here on a signal makes Serve return instead of killing the process, so main unwinds and
    // the terminal's destructor can remove the link.
    CatchStopSignals();

    sim::RadioSide side(ImageOf(block), faults);
    if (!quiet)
        side.log = [](const std::string& text) {
            std::cerr << "kvradio-sim: " << text << std::endl;
        };
    side.onImageTaken = [&] {
        // The block follows each image taken, with or without --save, because SaveRadioFile writes
        // the whole block and not just the image.
        std::memcpy(ImageOf(block), side.image().data(), layout::kImageSize);
        std::string error;
        if (save && !SaveRadioFile(imagePath, block, error)) Fail(error);
    };
    Serve(terminal, side, {fast, once}, stopRequested);
    return 0;
}
