#include "shell/program.h"

#include <filesystem>
#include <memory>

#include "model/data_set.h"
#include "platform/device_access.h"
#include "platform/host.h"
#include "platform/text.h"
#include "radio/c640.h"
#include "radio/port_setting.h"
#include "resources/dialogs.h"
#include "resources/menu.h"
#include "shell/main_window_procedures.h"
#include "shell/menu_commands.h"
#include "shell/program_state.h"
#include "shell/region_commands.h"
#include "shell/safety_commands.h"
#include "shell/settings_panel.h"
#include "transfer/clone_port.h"

namespace {

constexpr const char* kNotHandedOver =
    "%s was not opened: the %s is already running and cannot take a file now.\n"
    "Open the file there with File > Open once it is free.";

int StopWith(const char* text) {
    platform::host().messageBox(nullptr, text, "Error", platform::Icon::None,
                                platform::Buttons::Ok);
    return -1;
}

// The running copy was started elsewhere: it is handed the file by its full path.
std::string FullPath(const std::string& path) {
    if (path.empty()) return path;
    std::error_code error;
    const auto full = std::filesystem::absolute(path, error).lexically_normal();
    return error ? path : full.string();
}

int RunWith(C640& radio, ProgramState& program, const std::string& fileToOpen) {
    platform::Host& host = platform::host();
    const std::string fullPath = FullPath(fileToOpen);
    switch (host.bringRunningInstanceToFront(radio.windowClassName, fullPath)) {
        case platform::RunningCopy::None:
            break;
        case platform::RunningCopy::Raised:
        case platform::RunningCopy::OpeningFile:
            return 0;
        // In the middle of a clone or a print, or with a dialog open, the running copy does
        // not take the file; the user is told rather than left wondering why it did not open.
        case platform::RunningCopy::FileRefused:
            host.messageBox(nullptr, platform::formatText(kNotHandedOver, {fullPath, radio.title}),
                            radio.title, platform::Icon::Information, platform::Buttons::Ok);
            return -1;
    }

    // The platform's native style already gives dialogs their three-dimensional look, so
    // there is no control library to load or release.
    const auto mainProcedure = [&program](platform::MainWindow& w,
                                          const platform::WindowMessage& m) {
        return WNDPROCMAIN(program, w, m);
    };
    if (!host.registerWindowClass({radio.windowClassName, "MainIcon", &MenuMM, mainProcedure}))
        return StopWith("Cannot register window class");

    platform::MainWindow* window = host.createMainWindow(radio.windowClassName, radio.title);
    if (!window) return StopWith("Cannot create window");
    radio.windows.main = window;
    ShowSafetyOptions(radio, *window);
    ShowRegionChoice(radio, *window);

    const auto panelProcedure = [&radio](platform::Dialog& d, const platform::Message& m) {
        return DLGPROCMAIN(radio, d, m);
    };
    platform::Dialog* panel = host.createModeless(window, DlgMain, panelProcedure, 0);
    if (!panel) return StopWith("Cannot create dialog");
    SettingsPanel settingsPanel(radio);
    radio.windows.panel = panel;
    radio.windows.panelOperations = &settingsPanel;
    window->show();

    radio.ResetData();
    ShowDataState(radio, *window);
    if (!fileToOpen.empty()) radio.OpenFileNamed(fileToOpen);

    host.runMessageLoop();
    radio.windows = {};
    return 0;
}

}  // namespace

int RunProgram(const std::string& fileToOpen) {
    const auto data = std::make_unique<DataSet>();
    C640 radio(*data);
    platform::SystemDeviceAccess deviceAccess;
    ClonePort port(radio.settingsSection, deviceAccess,
                   ConfiguredPortNumber(radio.settingsSection));
    ExchangeState exchange;
    AutoDialChoices autoDial;
    ProgramState program{radio, port, exchange, autoDial};
    return RunWith(radio, program, fileToOpen);
}
