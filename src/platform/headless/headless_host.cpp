/*
 * Stands in for the screen and its user, so that the program's dialogs run without either.
 * Scripts, answers and file choices are queued beforehand and taken first in, first out, one for
 * each showing; with an empty queue the call falls back to a default or does nothing more. User
 * actions change a control's state first and then deliver the notification, so the dialog
 * procedure reads the new state. All of it runs inside the call that shows the window, including
 * dialogs opened from within a script.
 */
#include "platform/headless/headless_host.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/headless/headless_channel_table.h"
#include "platform/headless/headless_picture_window.h"
#include "platform/headless/headless_windows.h"
#include "platform/text.h"

namespace platform {

namespace {

// The answers each set of buttons offers; the first is the default button.
std::vector<Answer> Offered(Buttons b) {
    // The order matters: messageBox takes the front entry when no answer is queued, so an
    // unscripted YesNoDefaultNo box returns No.
    switch (b) {
        case Buttons::Ok:
            return {Answer::Ok};
        case Buttons::OkCancel:
            return {Answer::Ok, Answer::Cancel};
        case Buttons::YesNo:
            return {Answer::Yes, Answer::No};
        case Buttons::YesNoDefaultNo:
            return {Answer::No, Answer::Yes};
        case Buttons::YesNoCancel:
            return {Answer::Yes, Answer::No, Answer::Cancel};
        case Buttons::RetryCancel:
            return {Answer::Retry, Answer::Cancel};
    }
    // Keeps the list from being empty for a value outside the cases, as front() needs an entry.
    return {Answer::Ok};
}

}  // namespace

// Section and key are lowered here and in writeString, so lookups ignore case; anything put into
// values directly must have lower-case names to be found. The length limit cuts the fallback too:
// "abcdef" with a limit of 3 gives "abc".
std::string MemoryProfile::getString(const std::string& section, const std::string& key,
                                     const std::string& fallback, std::size_t maxLength) const {
    auto s = values.find(Lower(section));
    if (s != values.end()) {
        auto k = s->second.find(Lower(key));
        if (k != s->second.end()) return k->second.substr(0, maxLength);
    }
    return fallback.substr(0, maxLength);
}

bool MemoryProfile::writeString(const std::string& section, const std::string& key,
                                const std::string& value) {
    // Counts each call, even one that stores the value already there.
    ++writes;
    values[Lower(section)][Lower(key)] = value;
    return true;
}

HeadlessHost::HeadlessHost() = default;
HeadlessHost::~HeadlessHost() = default;

// Two scripts queued under one name play at the first and the second showing of that dialog.
void HeadlessHost::whenShown(const std::string& resourceName, DialogScript script) {
    scripts_[resourceName].push_back(std::move(script));
}

// The user can act only on a dialog that is still open.
void HeadlessHost::click(HeadlessDialog& d, int id) {
    ControlState& s = d.control(id);
    if (d.ended() || !s.enabled || !s.visible) return;  // nor click what is greyed or hidden
    if (s.kind == ControlKind::CheckBox) s.checked = !s.checked;
    if (s.kind == ControlKind::RadioButton) d.setCheck(id, true);
    d.deliver(Command{id, Notify::Clicked});
}

void HeadlessHost::doubleClick(HeadlessDialog& d, int id) {
    if (d.ended()) return;
    d.deliver(Command{id, Notify::DoubleClicked});
}

void HeadlessHost::select(HeadlessDialog& d, int id, int index) {
    if (d.ended()) return;
    // The user picks one of the items; nothing lets them pick none.
    if (index < 0 || index >= d.itemCount(id))
        throw std::out_of_range(d.resource().name + " has no item " + std::to_string(index) +
                                " in control " + std::to_string(id));
    d.setSelection(id, index);
    d.deliver(Command{id, Notify::SelectionChanged});
}

// As a user does: into the field (the field left before hears of it), the text, then out of it.
void HeadlessHost::type(HeadlessDialog& d, int id, const std::string& text) {
    if (d.ended()) return;
    // Nobody can type into a field that is greyed or hidden.
    if (!d.takesFocus(id))
        throw std::logic_error(d.resource().name + ": control " + std::to_string(id) +
                               " takes no typing now");
    d.focusControl(id);
    d.setText(id, text);
    d.deliver(Command{id, Notify::Changed});
    killFocus(d, id);
}

// Does nothing if the dialog has ended, which the Changed notification sent by type may have
// brought about.
void HeadlessHost::killFocus(HeadlessDialog& d, int id) {
    if (d.ended()) return;
    d.leaveControl(id);
    d.deliver(Command{id, Notify::KillFocus});
}

void HeadlessHost::scroll(HeadlessDialog& d, int id, ScrollCode code) {
    if (d.ended()) return;
    d.deliver(VerticalScroll{id, code, 0});
}

// A timer no longer running is passed over. RunUntilEnded walks a copy of the timers, so an
// earlier tick in the same round may have stopped this one.
void HeadlessHost::tick(HeadlessDialog& d, int timerId) {
    if (d.timers().contains(timerId)) d.deliver(TimerTick{timerId});
}

void HeadlessHost::close(HeadlessDialog& d) {
    if (d.ended()) return;
    d.deliver(CloseRequest{});
}

bool HeadlessHost::registerWindowClass(const WindowClass& windowClass) {
    classes_.push_back(windowClass);
    return true;
}

// Gives nullptr for a class that was not registered. The host owns the window and holds just one:
// a second successful call destroys the first, and pointers to it go stale.
MainWindow* HeadlessHost::createMainWindow(const std::string& className,
                                           const std::string& caption) {
    auto cls =
        std::ranges::find_if(classes_, [&](const auto& c) { return c.className == className; });
    if (cls == classes_.end()) return nullptr;
    mainWindow_ = std::make_unique<HeadlessMainWindow>(*this, *cls, caption);
    return mainWindow_.get();
}

int HeadlessHost::runMessageLoop() {
    // Cleared here, so a quit posted before the loop starts does not end it.
    quit_ = false;
    if (whileRunning) whileRunning();
    while (!quit_ && !posted_.empty()) {
        // Taken off the queue before it runs, so an action may post others; they run in this same
        // loop, which ends on a quit or once nothing is left.
        auto action = std::move(posted_.front());
        posted_.pop_front();
        action();
    }
    return 0;
}

void HeadlessHost::postQuit(int) {
    quit_ = true;
}

// The dialog lives on this call's stack, so a script must not keep a reference to it. The result
// is -1 if the dialog is still open when its script is done, or when it had none.
std::intptr_t HeadlessHost::runModal(Window* owner, const DialogTemplate& resource,
                                     DialogProc procedure, std::intptr_t param) {
    HeadlessDialog dialog(owner, resource, std::move(procedure));
    shownDialogs.push_back(resource.name);
    modalStack_.push_back(&dialog);
    if (dialog.deliver(InitDialog{param})) dialog.setDefaultFocus();
    auto& queue = scripts_[resource.name];
    // A dialog that ended during InitDialog leaves its script queued for the next showing.
    if (!dialog.ended() && !queue.empty()) {
        DialogScript script = std::move(queue.front());
        // Popped before the script runs, so that showing the same dialog again from inside it
        // takes the next script, not this one.
        queue.pop_front();
        script(dialog);
    }
    modalStack_.pop_back();
    return dialog.ended() ? dialog.result() : -1;
}

Dialog* HeadlessHost::createModeless(Window* owner, const DialogTemplate& resource,
                                     DialogProc procedure, std::intptr_t param) {
    modeless_.push_back(std::make_unique<HeadlessDialog>(owner, resource, std::move(procedure)));
    // Points at the dialog itself, not at its place in modeless_, so it stays good when the script
    // opens more dialogs.
    HeadlessDialog* dialog = modeless_.back().get();
    shownDialogs.push_back(resource.name);
    if (dialog->deliver(InitDialog{param})) dialog->setDefaultFocus();
    auto& queue = scripts_[resource.name];
    if (!queue.empty()) {
        DialogScript script = std::move(queue.front());
        queue.pop_front();
        script(*dialog);
    }
    return dialog;
}

// Ended dialogs stay in modeless_ and are skipped here; of several open under one name, the
// earliest made is returned.
HeadlessDialog* HeadlessHost::openModeless(const std::string& resourceName) const {
    for (const auto& d : modeless_)
        if (d->resource().name == resourceName && !d->ended()) return d.get();
    return nullptr;
}

void HeadlessHost::destroyModeless(Dialog* dialog) {
    // Kept until the host goes, so a procedure may still return after destroying itself.
    if (auto* d = dynamic_cast<HeadlessDialog*>(dialog)) d->end(0);
}

Answer HeadlessHost::messageBox(Window* owner, const std::string& text, const std::string& caption,
                                Icon icon, Buttons buttons) {
    const std::vector<Answer> offered = Offered(buttons);
    Answer a = offered.front();
    if (!answers_.empty()) {
        a = answers_.front();
        answers_.pop_front();
        // A script cannot press a button the box does not have.
        if (std::ranges::find(offered, a) == offered.end())
            throw std::invalid_argument("the message box \"" + text + "\" has no such button");
    }
    // Recorded once the answer is settled, so onMessage sees which button was pressed. A queued
    // Cancel for a YesNo box throws before this and leaves no record.
    messages.push_back({owner, text, caption, icon, buttons, a});
    if (onMessage) onMessage(messages.back());
    return a;
}

// The last field is where the name starts in the path: "/tmp/a.wav" has its last slash at 4, so
// the name is "a.wav" and the offset 5. Without a slash the whole path is the name, at 0.
FileDialogResult ChosenFile(const std::string& path, int filterIndex) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    return {true, path, path.substr(start), filterIndex, static_cast<int>(start)};
}

FileDialogResult HeadlessHost::chooseFile(Window*, const FileDialogRequest& request) {
    // Kept even when no choice is queued, so the request can still be examined.
    fileDialogs.push_back(request);
    if (fileChoices_.empty()) return {};
    FileDialogResult r = std::move(fileChoices_.front());
    fileChoices_.pop_front();
    return r;
}

void HeadlessHost::showHelp(Window*, const std::string& helpFile, const HelpRequest& request) {
    helpCalls.push_back({helpFile, request});
}

// The caption is recorded whether or not a script waits. The table exists only while its script
// runs, and the selection and sort made in it go with it.
void HeadlessHost::runChannelTable(Window* owner, TableContent& content) {
    shownDialogs.push_back(content.caption());
    if (tableScripts_.empty()) return;
    auto script = std::move(tableScripts_.front());
    tableScripts_.pop_front();
    HeadlessChannelTable table(owner, content);
    script(table);
}

void HeadlessHost::showPictureWindow(Window* owner, std::unique_ptr<PictureContent> content) {
    if (pictureScripts_.empty()) return;
    auto script = std::move(pictureScripts_.front());
    pictureScripts_.pop_front();
    // The window refers to the content, which this call owns; as a local it is destroyed before
    // the parameter, so the reference holds throughout.
    HeadlessPictureWindow window(owner, *content);
    script(window);
}

// Only the size is encoded: 640 by 480 gives "picture 640x480" and a newline. Pictures of equal
// size thus encode alike, whatever their pixels or format.
std::vector<std::uint8_t> HeadlessHost::encodePicture(const Picture& picture, PictureFormat) {
    const std::string line =
        "picture " + std::to_string(picture.width) + "x" + std::to_string(picture.height) + "\n";
    return {line.begin(), line.end()};
}

}  // namespace platform
