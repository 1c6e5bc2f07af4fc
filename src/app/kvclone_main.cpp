// kvclone: the desktop program. "kvclone FILE" opens a radio file at start, which is how the
// desktop's file manager hands it a double-clicked *.kvf.
#include <iostream>
#include <string>
#include <string_view>

#include "platform/qt/qt_host.h"
#include "resources/version_block.h"
#include "shell/program.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: kvclone [OPTION]... [FILE]\n"
    "Program the memory of the Kavo KV-640 dual-band FM radio: clone it over the serial\n"
    "cloning cable, edit its channels and settings, and keep them in radio files.\n"
    "\n"
    "  FILE        a radio file (*.kvf) to open at start, as File > Open opens it\n"
    "  -h, --help  show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "Qt's own options (for example -platform NAME or -style NAME) are taken as well.\n"
    "Only one copy runs per user and display: a second one brings the running one to the front\n"
    "and ends; given a FILE, the running one opens it, as File > Open does.\n";

enum class Early { None, Help, Version };

// --help and --version answer before any window system is asked for, so that they work
// without a display (the manual page is made from them at build time).
Early EarlyOption(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;
        if (arg == "-h" || arg == "--help") return Early::Help;
        if (arg == "--version") return Early::Version;
    }
    return Early::None;
}

int BadUsage(const std::string& text) {
    std::cerr << "kvclone: " << text << "\nTry 'kvclone --help' for more information.\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    switch (EarlyOption(argc, argv)) {
        case Early::Help:
            std::cout << kUsage;
            return 0;
        case Early::Version:
            std::cout << VersionLine("kvclone") << '\n';
            return 0;
        case Early::None:
            break;
    }
    // Qt takes its own options out of the arguments; what is left is ours.
    platform::qt::QtHost host(argc, argv);
    std::string file;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            return BadUsage("unknown option '" + arg + "'");
        } else if (!file.empty()) {
            return BadUsage("only one file can be opened");
        } else {
            file = arg;
        }
    }
    platform::setHost(&host);
    return RunProgram(file);
}
