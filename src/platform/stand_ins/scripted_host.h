#pragma once
// The console platform with the switches the tests turn: another copy of the program already
// running, a window class, a main window or a modeless dialog that cannot be made; and a record
// of the beeps and of the pictures encoded.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless_host.h"

namespace platform {

class ScriptedHost : public HeadlessHost {
  public:
    // --- settings of the surroundings ---
    // What a running copy does when called on; None when no copy runs.
    RunningCopy runningCopy = RunningCopy::None;
    bool failRegisterClass = false;
    bool failCreateWindow = false;
    bool failCreateDialog = false;

    // --- what happened ---
    int beeps = 0;
    std::string fileHandedOver;  // the file the running copy was asked to open
    // The pictures encoded, with their formats; the bytes are the console's line naming the size.
    std::vector<std::pair<Picture, PictureFormat>> encodedPictures;

    RunningCopy bringRunningInstanceToFront(const std::string&,
                                            const std::string& fileToOpen) override {
        fileHandedOver = fileToOpen;
        return runningCopy;
    }
    bool registerWindowClass(const WindowClass& windowClass) override;
    MainWindow* createMainWindow(const std::string& className, const std::string& caption) override;
    Dialog* createModeless(Window* owner, const DialogTemplate& resource, DialogProc procedure,
                           std::intptr_t param) override;
    void beep() override { ++beeps; }
    std::vector<std::uint8_t> encodePicture(const Picture& picture, PictureFormat format) override;
};

}  // namespace platform
