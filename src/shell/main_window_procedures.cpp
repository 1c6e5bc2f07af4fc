/*
 * Handles the messages of the main window and of the settings panel that fills it. The two reach
 * each other through radio.windows, whose pointers are tested before use because either may be
 * null. Menu commands go on to DispatchCommand, and whatever may have changed the data ends in
 * ShowDataState, which refreshes Undo, Redo and the caption. Closing the panel closes the main
 * window, where unsaved changes are asked about.
 */
#include "shell/main_window_procedures.h"

#include "platform/host.h"
#include "radio/radio.h"
#include "shell/menu_commands.h"
#include "shell/settings_panel.h"

namespace {

// Merges several lambdas into one object whose call operator is picked by argument type, as
// std::visit needs. A message type that no lambda accepts is a compile error, so a new one cannot
// be forgotten.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;  // clang 14 does not deduce aggregates yet

// The panel's own thin border lies just outside the main window's client area, and the main
// window takes the panel's size.
void LayOutPanel(const CRadio& radio, platform::Dialog& panel) {
    const platform::Rect frame = panel.frame();
    const platform::SystemMetrics m = platform::host().metrics();
    // With a border of 1 and a frame of 400 by 300, the panel moves to (-1, -1) and the client
    // area becomes 398 by 298, which hides the border on all four sides.
    panel.move(-m.borderX, -m.borderY);
    if (auto* window = radio.windows.main)
        window->setFixedClientSize(frame.width() - 2 * m.borderX, frame.height() - 2 * m.borderY);
}

}  // namespace

bool WNDPROCMAIN(ProgramState& program, platform::MainWindow& window,
                 const platform::WindowMessage& message) {
    return std::visit(Overloaded{
                          [](const platform::WindowDestroy&) {
                              platform::host().postQuit(0);
                              return true;
                          },
                          // Back from a window of its own, such as the band map, whose edits
                          // may be undone.
                          [&](const platform::WindowSetFocus&) {
                              // Focus then passes to the panel, since the settings are edited
                              // there.
                              ShowDataState(program.radio, window);
                              if (auto* panel = program.radio.windows.panel) panel->setFocus();
                              return true;
                          },
                          [&](const platform::WindowClose&) {
                              CRadio& radio = program.radio;
                              // False means that the close was called off, and the window stays.
                              // The message counts as handled either way.
                              if (radio.QuerySave(&window)) {
                                  // Help is told to quit while the window that it was opened for
                                  // still exists.
                                  platform::host().showHelp(&window, radio.helpPath,
                                                            {platform::HelpRequest::Quit, 0, ""});
                                  window.destroy();
                              }
                              return true;
                          },
                          [&](const platform::WindowOpenFile& file) {
                              program.radio.OpenFileNamed(file.path);
                              ShowDataState(program.radio, window);
                              return true;
                          },
                          [&](const platform::WindowCommand& command) {
                              // False for an id that is not in the command table.
                              return DispatchCommand(program.radio, program, window, command.id) ==
                                     1;
                          },
                      },
                      message);
}

std::intptr_t DLGPROCMAIN(CRadio& radio, platform::Dialog& dialog,
                          const platform::Message& message) {
    // The panel is laid out first, then its controls are set up; radio.windows.main must already
    // be set for the main window to take the panel's size.
    if (std::holds_alternative<platform::InitDialog>(message)) {
        LayOutPanel(radio, dialog);
        InitSettingsPanel(dialog);
        return 1;
    }
    // Whatever the user changes in the panel may be undone.
    if (std::holds_alternative<platform::Command>(message)) {
        if (auto* window = radio.windows.main) ShowDataState(radio, *window);
        return 0;
    }
    if (std::holds_alternative<platform::CloseRequest>(message)) {
        // Cleared before the panel is destroyed, so that the focus handler above finds null and
        // not a dead dialog.
        radio.windows.panel = nullptr;
        platform::host().destroyModeless(&dialog);
        if (auto* window = radio.windows.main) window->postClose();
        return 1;
    }
    return 0;
}
