#pragma once
// A dialog window as its procedure sees it: controls addressed by id, the way the dialog
// template names them. List and combo operations take the id of a ListBox or DropDownList.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/message.h"
#include "platform/window.h"

namespace platform {

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDHELP = 998;  // every dialog's Help button
inline constexpr int kNoSelection = -1;

// OK, Cancel or the close box: what ends a dialog that only shows something.
inline bool AsksToClose(const Message& message) {
    const auto* command = std::get_if<Command>(&message);
    return std::holds_alternative<CloseRequest>(message) ||
           (command && (command->id == IDOK || command->id == IDCANCEL));
}

class Dialog : public Window {
  public:
    virtual const DialogTemplate& resource() const = 0;

    virtual void setText(int id, const std::string& text) = 0;
    virtual std::string text(int id) const = 0;
    virtual void setTextLimit(int id, int characters) = 0;
    virtual void setCheck(int id, bool checked) = 0;
    virtual bool isChecked(int id) const = 0;
    virtual void enable(int id, bool enabled) = 0;
    virtual bool isEnabled(int id) const = 0;
    virtual void show(int id, bool visible) = 0;
    virtual void focusControl(int id) = 0;  // an edit field gets its whole text selected
    virtual void redraw(int id) = 0;        // repaint an owner-drawn control
    // How far the task a Meter control shows has gone, 0 to 100, for assistive technology.
    virtual void setMeter(int id, int percent) = 0;

    virtual int addItem(int id, const std::string& text) = 0;  // returns the new index
    virtual void insertItem(int id, int index, const std::string& text) = 0;
    virtual void deleteItem(int id, int index) = 0;
    virtual void clearItems(int id) = 0;
    virtual int itemCount(int id) const = 0;
    virtual std::string itemText(int id, int index) const = 0;
    virtual int selection(int id) const = 0;  // kNoSelection when none
    virtual void setSelection(int id, int index) = 0;
    virtual int topIndex(int id) const = 0;
    virtual void setTopIndex(int id, int index) = 0;
    virtual void setRedraw(int id, bool on) = 0;  // off around updates of many lines
    // Shows a control changed for a moment: a refusal seen as well as heard.
    virtual void flash(int id) = 0;
    // Lists of the MultiSelect style: the selected lines in ascending order, and selecting or
    // clearing the lines first to last.
    virtual std::vector<int> selectedItems(int id) const = 0;
    virtual void selectItems(int id, int first, int last, bool selected) = 0;
    // A list of the LinesOnDemand style holds no texts of its own: it has `count` lines and
    // asks `lineText` for a line only when it shows it, so that a list of a million lines is
    // ready at once. Replaces the lines and clears the selection. The item operations above
    // read these lines; adding, inserting and deleting do not apply.
    virtual void setLines(int id, int count, std::function<std::string(int)> lineText) = 0;
    // The texts of the lines changed: the shown ones are asked for again.
    virtual void linesChanged(int id) = 0;

    virtual void startTimer(int timerId, int milliseconds) = 0;
    virtual void stopTimer(int timerId) = 0;

    // Queues a message for the dialog's procedure, delivered after the current one returns
    // (serial notifications reach the transfer dialogs this way).
    virtual void post(const Message& message) = 0;

    // Ends a modal dialog with a result, or closes a modeless one.
    virtual void end(std::intptr_t result) = 0;
};

}  // namespace platform
