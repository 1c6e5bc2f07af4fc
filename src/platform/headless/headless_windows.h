/*
 * Implements dialogs and main windows by remembering what they are told instead of drawing it. The
 * overridden calls are what the program uses; the others let the code driving a window deliver
 * messages, move the focus or choose menu items, and then read the resulting state. Each dialog
 * keeps one ControlState per control id, which the simple setters change directly. Nothing happens
 * by itself here: timers are only noted down, and posted messages wait until deliverPosted() is
 * called.
 */
#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/held_focus_loss.h"
#include "platform/host.h"
#include "platform/main_window.h"

namespace platform {

// The declaration is enough because the main window holds only a reference; the .cpp includes the
// full class.
class HeadlessHost;

// The remembered state of one control.
struct ControlState {
    ControlKind kind = ControlKind::Label;
    std::string text;
    int textLimit = 0;  // 0: no limit
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    // The stored lines of a list, used as long as lineText is not set.
    std::vector<std::string> items;
    int lineCount = 0;  // of a LinesOnDemand list, whose lines come from lineText
    // When set, it takes the place of items: itemCount() then gives lineCount, and itemText()
    // calls it for the line asked for.
    std::function<std::string(int)> lineText;
    // An index into the lines, kept apart from selectedLines: changing one does not change the
    // other.
    int selection = kNoSelection;
    std::set<int> selectedLines;  // of a MultiSelect list
    // Index of the first line in view.
    int topIndex = 0;
    bool redraw = true;
    int redraws = 0;  // owner-drawn repaints asked for
    int flashes = 0;
};

class HeadlessDialog : public Dialog {
  public:
    // The template is kept by reference and must outlive the dialog. The constructor delivers no
    // message, so sending InitDialog is up to the caller.
    HeadlessDialog(Window* owner, const DialogTemplate& resource, DialogProc procedure);

    // Calls the procedure at once, ahead of anything waiting in the queue, and returns its answer.
    std::intptr_t deliver(const Message& m) { return procedure_(*this, m); }
    ControlState& control(int id);
    const ControlState& control(int id) const;
    bool ended() const { return ended_; }
    std::intptr_t result() const { return result_; }
    const std::map<int, int>& timers() const { return timers_; }  // id -> period in ms
    int focusedControl() const { return focused_; }
    // The lines a list shows at once: the lines of the dialog font its height holds.
    int visibleItems(int id) const;
    // Focus on the first control that takes it, as after an InitDialog that asks for it.
    void setDefaultFocus();

    // Window
    Window* parent() const override { return owner_; }
    void setCaption(const std::string& text) override { caption_ = text; }
    std::string caption() const override { return caption_; }
    Rect frame() const override { return frame_; }
    // No caption or border is counted for a dialog, so this equals the frame.
    Rect clientArea() const override { return frame_; }
    void move(int x, int y) override;
    void bringToFront() override {}
    void setFocus() override {}

    // Dialog
    const DialogTemplate& resource() const override { return resource_; }
    void setText(int id, const std::string& text) override;
    std::string text(int id) const override;
    // Applies from the next setText(): a limit of 3 then keeps "abc" of "abcde". A text already
    // there is not cut.
    void setTextLimit(int id, int characters) override { control(id).textLimit = characters; }
    void setCheck(int id, bool checked) override;
    bool isChecked(int id) const override { return control(id).checked; }
    void enable(int id, bool enabled) override { control(id).enabled = enabled; }
    bool isEnabled(int id) const override { return control(id).enabled; }
    void show(int id, bool visible) override { control(id).visible = visible; }
    void focusControl(int id) override;
    // The focus leaves the control for one that takes no keyboard input (a click elsewhere).
    void leaveControl(int id) {
        // 0 means that no control has the focus. Unlike focusControl(), this delivers no
        // KillFocus.
        if (focused_ == id) focused_ = 0;
    }
    void redraw(int id) override { ++control(id).redraws; }
    void setMeter(int, int) override {}
    int addItem(int id, const std::string& text) override;
    void insertItem(int id, int index, const std::string& text) override;
    void deleteItem(int id, int index) override;
    void clearItems(int id) override;
    int itemCount(int id) const override;
    std::string itemText(int id, int index) const override;
    int selection(int id) const override { return control(id).selection; }
    void setSelection(int id, int index) override;
    int topIndex(int id) const override { return control(id).topIndex; }
    void setTopIndex(int id, int index) override;
    // Only remembered: items changed while it is off can be read back at once.
    void setRedraw(int id, bool on) override { control(id).redraw = on; }
    void flash(int id) override { ++control(id).flashes; }
    std::vector<int> selectedItems(int id) const override;
    void selectItems(int id, int first, int last, bool selected) override;
    void setLines(int id, int count, std::function<std::string(int)> lineText) override;
    // Counted together with redraw(). No line is cached, so the next itemText() asks lineText
    // again.
    void linesChanged(int id) override { ++control(id).redraws; }
    // Starting a timer that already runs replaces its period. Whoever drives the dialog reads
    // timers() and delivers the timer messages itself.
    void startTimer(int timerId, int milliseconds) override { timers_[timerId] = milliseconds; }
    void stopTimer(int timerId) override { timers_.erase(timerId); }
    // The message is copied to the end of the queue, so deliverPosted() keeps the order of
    // posting.
    void post(const Message& message) override { posted_.push_back(message); }
    void end(std::intptr_t result) override;
    // Delivers the posted messages; returns how many there were.
    int deliverPosted();
    bool takesFocus(int id) const;  // enabled, shown, and of a kind that takes the keyboard

  private:
    int lastTopIndex(int id) const;

    Window* owner_;
    const DialogTemplate& resource_;
    DialogProc procedure_;
    std::string caption_;
    Rect frame_;
    // Filled by the constructor, with no entry added or removed later, so a reference from
    // control() stays valid as long as the dialog.
    std::map<int, ControlState> controls_;
    std::map<int, int> timers_;
    std::vector<Message> posted_;
    int focused_ = 0;
    // Told of each focus change that focusControl() carries out; it decides which field's
    // KillFocus is due.
    HeldFocusLoss heldFocusLoss_;
    bool ended_ = false;
    // The result until end() is called; the first call sets it for good.
    std::intptr_t result_ = -1;
};

class HeadlessMainWindow : public MainWindow {
  public:
    HeadlessMainWindow(HeadlessHost& host, WindowClass windowClass, std::string caption);

    // The procedure is called whether or not the window is enabled or visible.
    bool deliver(const WindowMessage& m) { return class_.procedure(*this, m); }
    bool destroyed() const { return destroyed_; }
    int clientWidth() const { return clientWidth_; }
    int clientHeight() const { return clientHeight_; }

    Window* parent() const override { return nullptr; }
    void setCaption(const std::string& text) override { caption_ = text; }
    std::string caption() const override { return caption_; }
    Rect frame() const override;
    Rect clientArea() const override;
    void move(int x, int y) override;
    void bringToFront() override {}
    void setFocus() override {}

    const std::string& className() const override { return class_.className; }
    void setFixedClientSize(int width, int height) override;
    void show() override { visible_ = true; }
    bool isVisible() const override { return visible_; }
    void postClose() override;
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    bool isEnabled() const override { return enabled_; }
    void destroy() override;
    // The window class must have a menu when this is called, as the pointer is dereferenced
    // unchecked; itemText() does without one.
    const MenuTemplate& menu() const override { return *class_.menu; }
    void checkMenuItem(int id, bool checked) override {
        if (checked)
            checkedItems_.insert(id);
        else
            checkedItems_.erase(id);
    }
    bool isMenuChecked(int id) const override { return checkedItems_.count(id) != 0; }
    void enableItem(int id, bool enabled) override;
    // Only greyed ids are stored, so an id the menu does not have counts as enabled.
    bool isItemEnabled(int id) const override { return !greyed_.contains(id); }
    // The new text wins over the template's, and itemText() returns it whole, even with a tab in
    // it.
    void setItemText(int id, const std::string& text) override { itemTexts_[id] = text; }
    std::string itemText(int id) const override;
    // The user picks a menu item or presses its shortcut: a greyed item does nothing.
    void chooseItem(int id);

    // Both heights count in frame() but not in clientArea(), which therefore starts 40 pixels
    // below the window's top.
    static constexpr int kCaptionHeight = 20;
    static constexpr int kMenuHeight = 20;

  private:
    // The host must outlive the window, which uses it to post its close request.
    HeadlessHost& host_;
    WindowClass class_;
    std::string caption_;
    int x_ = 0;
    int y_ = 0;
    // Zero until setFixedClientSize() is called; the frame is then 40 pixels high and has no
    // width.
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    bool visible_ = false;
    bool enabled_ = true;
    // destroy() sets this but does not delete the object, so the state can still be read
    // afterwards.
    bool destroyed_ = false;
    std::set<int> checkedItems_;
    std::set<int> greyed_;
    std::map<int, std::string> itemTexts_;  // the items renamed since the window was made
};

}  // namespace platform
