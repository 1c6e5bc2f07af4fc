/*
 * Declares the Qt implementation of the Host interface, through which the program opens its
 * windows and dialogs and runs its message loop. Everything Qt-specific is hidden in State, so
 * code that includes this header needs no Qt headers.
 */
#pragma once
// The platform on Qt 6 widgets.
#include <memory>

#include "platform/host.h"

namespace platform::qt {

class QtHost : public Host {
  public:
    // QApplication keeps the reference to argc and the argv pointer, so both must stay valid as
    // long as the host.
    QtHost(int& argc, char** argv);
    ~QtHost() override;

    RunningCopy bringRunningInstanceToFront(const std::string& className,
                                            const std::string& fileToOpen) override;
    bool registerWindowClass(const WindowClass& windowClass) override;
    MainWindow* createMainWindow(const std::string& className, const std::string& caption) override;
    int runMessageLoop() override;
    void postQuit(int exitCode) override;
    std::intptr_t runModal(Window* owner, const DialogTemplate& resource, DialogProc procedure,
                           std::intptr_t param) override;
    Dialog* createModeless(Window* owner, const DialogTemplate& resource, DialogProc procedure,
                           std::intptr_t param) override;
    // The dialog receives nothing more after this call, and the pointer must not be used again.
    void destroyModeless(Dialog* dialog) override;
    void runChannelTable(Window* owner, TableContent& content) override;
    void showPictureWindow(Window* owner, std::unique_ptr<PictureContent> content) override;
    std::vector<std::uint8_t> encodePicture(const Picture& picture, PictureFormat format) override;
    Answer messageBox(Window* owner, const std::string& text, const std::string& caption, Icon icon,
                      Buttons buttons) override;
    void beep() override;
    SystemMetrics metrics() const override;
    Rect screen() const override;
    FileDialogResult chooseFile(Window* owner, const FileDialogRequest& request) override;
    void showHelp(Window* owner, const std::string& helpFile, const HelpRequest& request) override;
    std::string modulePath() const override;
    Profile& profile() override;

  private:
    struct State;
    // State is incomplete here, so the constructor and destructor have to be defined where its
    // definition is visible.
    std::unique_ptr<State> state_;
};

}  // namespace platform::qt
