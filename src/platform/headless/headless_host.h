#pragma once
// A platform without a screen. Dialogs keep their controls' state in memory and their
// procedures run exactly as on screen; scripts play the user: they answer message boxes, fill
// in and click the dialogs as they open, and tick timers. Tests and the console use it.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"

namespace platform {

class HeadlessChannelTable;
class HeadlessDialog;
class HeadlessMainWindow;
class HeadlessPictureWindow;

class MemoryProfile : public Profile {
  public:
    std::string getString(const std::string& section, const std::string& key,
                          const std::string& fallback, std::size_t maxLength) const override;
    bool writeString(const std::string& section, const std::string& key,
                     const std::string& value) override;
    int writes = 0;
    std::map<std::string, std::map<std::string, std::string>> values;  // lower-case names
};

struct ShownMessage {
    Window* owner = nullptr;
    std::string text;
    std::string caption;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    Answer answer = Answer::Ok;
};

struct HelpCall {
    std::string file;
    HelpRequest request;
};

// What a file dialog returns when the user chooses the file at path with the filter given.
FileDialogResult ChosenFile(const std::string& path, int filterIndex = 1);

class HeadlessHost : public Host {
  public:
    using DialogScript = std::function<void(HeadlessDialog&)>;

    HeadlessHost();
    ~HeadlessHost() override;

    // --- scripting ---
    // The next time a dialog of this resource name opens, the script plays it; scripts of one
    // name run in the order given. A modal dialog still open after its script ends with -1.
    void whenShown(const std::string& resourceName, DialogScript script);
    // The next table windows that open are played by these scripts, in order; a table without
    // one closes at once.
    void whenTableShown(std::function<void(HeadlessChannelTable&)> script) {
        tableScripts_.push_back(std::move(script));
    }
    // The next picture windows that open are played by these scripts, in order; a picture
    // window without one closes at once.
    void whenPictureShown(std::function<void(HeadlessPictureWindow&)> script) {
        pictureScripts_.push_back(std::move(script));
    }
    // The answers of the next message boxes, in order; each must be one of its box's buttons.
    // Without one, a box takes its first button (OK, Yes or Retry), the default one.
    void answer(Answer a) { answers_.push_back(a); }
    // The choices of the next file dialogs, in order. Without one, a file dialog is cancelled.
    void chooseFileAs(FileDialogResult r) { fileChoices_.push_back(std::move(r)); }
    // Actions on a dialog, delivered to its procedure as the user's would be.
    void click(HeadlessDialog& d, int id);
    void doubleClick(HeadlessDialog& d, int id);
    void select(HeadlessDialog& d, int id, int index);  // one of a list's or combo's items
    void type(HeadlessDialog& d, int id, const std::string& text);  // text, then kill focus
    void killFocus(HeadlessDialog& d, int id);
    void scroll(HeadlessDialog& d, int id, ScrollCode code);
    void tick(HeadlessDialog& d, int timerId);
    void close(HeadlessDialog& d);

    // --- what happened ---
    std::vector<ShownMessage> messages;
    std::vector<HelpCall> helpCalls;
    std::vector<FileDialogRequest> fileDialogs;
    std::vector<std::string> shownDialogs;               // resource names, in the order they opened
    std::function<void(const ShownMessage&)> onMessage;  // e.g. print it

    // --- settings of the surroundings ---
    std::string modulePathValue = "/opt/kvclone/bin/kvclone";
    Rect screenRect{0, 0, 1024, 768};
    MemoryProfile memoryProfile;
    Profile* profileOverride = nullptr;  // e.g. an IniProfile; memoryProfile when null
    std::function<void()> whileRunning;  // runs inside runMessageLoop, before posted messages

    HeadlessMainWindow* mainWindow() const { return mainWindow_.get(); }
    // The modeless dialog of a resource that is open (not yet destroyed), or nullptr.
    HeadlessDialog* openModeless(const std::string& resourceName) const;

    // --- Host ---
    // Copies on the console run side by side: none is brought forward.
    RunningCopy bringRunningInstanceToFront(const std::string&, const std::string&) override {
        return RunningCopy::None;
    }
    bool registerWindowClass(const WindowClass& windowClass) override;
    MainWindow* createMainWindow(const std::string& className, const std::string& caption) override;
    int runMessageLoop() override;
    void postQuit(int exitCode) override;
    std::intptr_t runModal(Window* owner, const DialogTemplate& resource, DialogProc procedure,
                           std::intptr_t param) override;
    Dialog* createModeless(Window* owner, const DialogTemplate& resource, DialogProc procedure,
                           std::intptr_t param) override;
    void destroyModeless(Dialog* dialog) override;
    void runChannelTable(Window* owner, TableContent& content) override;
    void showPictureWindow(Window* owner, std::unique_ptr<PictureContent> content) override;
    // The bytes are a line naming the picture's size.
    std::vector<std::uint8_t> encodePicture(const Picture& picture, PictureFormat format) override;
    Answer messageBox(Window* owner, const std::string& text, const std::string& caption, Icon icon,
                      Buttons buttons) override;
    void beep() override {}
    SystemMetrics metrics() const override { return {}; }
    Rect screen() const override { return screenRect; }
    FileDialogResult chooseFile(Window* owner, const FileDialogRequest& request) override;
    void showHelp(Window* owner, const std::string& helpFile, const HelpRequest& request) override;
    std::string modulePath() const override { return modulePathValue; }
    Profile& profile() override {
        if (profileOverride) return *profileOverride;
        return memoryProfile;
    }

    // Called by the main window when it is asked to close from the loop.
    void post(std::function<void()> action) { posted_.push_back(std::move(action)); }

  private:
    friend class HeadlessMainWindow;
    std::vector<WindowClass> classes_;
    std::unique_ptr<HeadlessMainWindow> mainWindow_;
    std::vector<std::unique_ptr<HeadlessDialog>> modeless_;
    std::vector<HeadlessDialog*> modalStack_;
    std::map<std::string, std::deque<DialogScript>> scripts_;
    std::deque<std::function<void(HeadlessChannelTable&)>> tableScripts_;
    std::deque<std::function<void(HeadlessPictureWindow&)>> pictureScripts_;
    std::deque<Answer> answers_;
    std::deque<FileDialogResult> fileChoices_;
    std::deque<std::function<void()>> posted_;
    bool quit_ = false;
};

}  // namespace platform
