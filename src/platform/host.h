#pragma once
// The services the program takes from its surroundings: windows, dialogs, message boxes, help,
// the settings file and the program's own location. One host serves the whole process: the Qt
// host in the program, a headless one in the tests and on the console.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/channel_table.h"
#include "platform/dialog.h"
#include "platform/file_dialog.h"
#include "platform/main_window.h"
#include "platform/message.h"
#include "platform/picture_window.h"
#include "platform/profile.h"

namespace platform {

enum class Icon { None, Stop, Question, Exclamation, Information };
// YesNoDefaultNo: Enter answers No, for a question whose Yes may do harm.
enum class Buttons { Ok, OkCancel, YesNo, YesNoDefaultNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };

struct SystemMetrics {
    int borderX = 1;  // thin window border
    int borderY = 1;
};

// What a running copy of the program did when a later copy called on it.
enum class RunningCopy {
    None,         // no copy runs
    Raised,       // it came to the front
    OpeningFile,  // it came to the front and opens the file it was handed
    FileRefused,  // it came to the front but cannot open a file now
};

struct HelpRequest {
    enum Kind { Contents, Context, PartialKey, Quit };
    Kind kind = Contents;
    int context = 0;  // for Context
    std::string key;  // for PartialKey
};

class Host {
  public:
    virtual ~Host() = default;

    // Brings the window of an already running copy (and its active dialog) to the front, and
    // hands it fileToOpen (a full path) when one is named, to open as File > Open does.
    virtual RunningCopy bringRunningInstanceToFront(const std::string& className,
                                                    const std::string& fileToOpen) = 0;
    virtual bool registerWindowClass(const WindowClass& windowClass) = 0;
    virtual MainWindow* createMainWindow(const std::string& className,
                                         const std::string& caption) = 0;
    virtual int runMessageLoop() = 0;
    virtual void postQuit(int exitCode) = 0;

    virtual std::intptr_t runModal(Window* owner, const DialogTemplate& resource,
                                   DialogProc procedure, std::intptr_t param) = 0;
    // nullptr when the dialog cannot be created.
    virtual Dialog* createModeless(Window* owner, const DialogTemplate& resource,
                                   DialogProc procedure, std::intptr_t param) = 0;
    virtual void destroyModeless(Dialog* dialog) = 0;
    // Runs a table window over its owner until the user closes it.
    virtual void runChannelTable(Window* owner, TableContent& content) = 0;
    // Shows a picture window beside its owner, which it stays open with while the user works
    // elsewhere; the window owns its content. When a window of the same caption is open it is
    // brought to the front instead.
    virtual void showPictureWindow(Window* owner, std::unique_ptr<PictureContent> content) = 0;
    // The picture as the bytes of an SVG or PNG file; empty when it cannot be made.
    virtual std::vector<std::uint8_t> encodePicture(const Picture& picture,
                                                    PictureFormat format) = 0;

    virtual Answer messageBox(Window* owner, const std::string& text, const std::string& caption,
                              Icon icon, Buttons buttons) = 0;
    virtual void beep() = 0;
    virtual SystemMetrics metrics() const = 0;
    virtual Rect screen() const = 0;

    virtual FileDialogResult chooseFile(Window* owner, const FileDialogRequest& request) = 0;

    // helpFile is a full path, or a bare name looked up beside the program.
    virtual void showHelp(Window* owner, const std::string& helpFile,
                          const HelpRequest& request) = 0;

    // Full path of the running program, "" when it cannot be read.
    virtual std::string modulePath() const = 0;
    virtual Profile& profile() = 0;
};

Host& host();
void setHost(Host* host);

}  // namespace platform
