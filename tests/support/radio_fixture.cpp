/*
 * Puts a test's host and a private data folder under the program for the length of a test, and
 * gives the tests a main window and a hex listing.
 */
#include "support/radio_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "model/image_map.h"
#include "resources/menu.h"
#include "shell/main_window_procedures.h"

namespace {

std::filesystem::path DataFolder() {
    return std::filesystem::temp_directory_path() /
           ("kvclone-test-data-" + std::to_string(::getpid()));
}

}  // namespace

InstalledHost::InstalledHost(platform::Host& host) {
    ::setenv("XDG_DATA_HOME", DataFolder().c_str(), 1);
    platform::setHost(&host);
}

InstalledHost::~InstalledHost() {
    // The folder's name depends only on the process id, so the next test in this process uses the
    // same one; removing it lets that test start empty.
    std::filesystem::remove_all(DataFolder());
    platform::setHost(nullptr);
}

RadioTest::RadioTest() {
    radio->windows.panelOperations = &settingsPanel;
}

platform::MainWindow* RadioTest::OpenMainWindow() {
    ui.registerWindowClass({"KV640MainWin", "MainIcon", &MenuMM,
                            [this](platform::MainWindow& w, const platform::WindowMessage& m) {
                                return WNDPROCMAIN(program, w, m);
                            }});
    platform::MainWindow* window = ui.createMainWindow("KV640MainWin", "KV-640 Programmer");
    radio->windows.main = window;
    return window;
}

std::string RadioTest::Hex(const std::uint8_t* bytes, int count) {
    std::string out;
    // Room for a space, two digits and the closing zero; the first byte goes without the space, so
    // 0x14 0x60 gives "14 60".
    char cell[4];
    for (int i = 0; i < count; ++i) {
        std::snprintf(cell, sizeof cell, i ? " %02x" : "%02x", bytes[i]);
        out += cell;
    }
    return out;
}
