#include "shell/program.h"

#include "platform/host.h"
#include "radio/c640.h"
#include "resources/dialogs.h"
#include "resources/menu.h"
#include "shell/commands.h"
#include "shell/main_window.h"
#include "transfer/serial_port.h"

namespace {

int StopWith(const char* text) {
    platform::host().messageBox(nullptr, text, "Error", platform::Icon::None,
                                platform::Buttons::Ok);
    return -1;
}

}  // namespace

int RunProgram() {
    platform::Host& host = platform::host();
    auto* radio = new C640;  // lives until the process ends
    setTheRadio(radio);

    if (host.bringRunningInstanceToFront(radio->windowClassName)) return -1;

    // The platform's native style already gives dialogs their three-dimensional look, so
    // there is no control library to load or release.
    if (!host.registerWindowClass({radio->windowClassName, "MainIcon", &MenuMM, WNDPROCMAIN}))
        return StopWith("Cannot register window class");

    platform::MainWindow* window = host.createMainWindow(radio->windowClassName, radio->title);
    if (!window) return StopWith("Cannot create window");
    appWindows().main = window;

    platform::Dialog* panel = host.createModeless(window, DlgMain, DLGPROCMAIN, 0);
    if (!panel) return StopWith("Cannot create dialog");
    appWindows().panel = panel;
    window->show();

    // The panel holds the new data's values before a message about the port can show over it.
    radio->ResetData();
    UpdateEditMenu(*window);
    OpenPort(window, kCloneLineSettings);

    host.runMessageLoop();
    ClosePort();
    appWindows() = {};
    return 0;
}
