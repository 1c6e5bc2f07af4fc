/*
 * Dialogs and main windows kept as plain state in memory, so that their procedures can run without
 * a display. A dialog copies the controls of its template into a map when it is built, and its
 * setters and getters then work on that map. Messages reach the procedure through deliver(): focus
 * reports at once, posted ones when deliverPosted() empties the queue. A list takes its lines
 * either from stored items or from a function, and itemCount() and itemText() hide the difference
 * from the selection and scrolling code. A main window passes menu choices, close requests and its
 * destruction to the procedure of its window class.
 */
#include "platform/headless/headless_windows.h"

#include <algorithm>
#include <stdexcept>

#include "platform/headless/headless_host.h"

namespace platform {

namespace {
// A dialog unit in headless pixels: the metrics of a 6 × 16 pixel system font.
constexpr int PixelsAcross(int units) {
    // Four units across make one 6-pixel character: 4 * 3 / 2 = 6. The division drops the
    // remainder, so 5 units give 7 pixels.
    return units * 3 / 2;
}
constexpr int PixelsDown(int units) {
    // Eight units down make one 16-pixel line.
    return units * 2;
}

bool IsList(ControlKind kind) {
    return kind == ControlKind::ListBox || kind == ControlKind::DropDownList;
}

bool TakesFocus(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label:
        case ControlKind::GroupBox:
        case ControlKind::UpDown:
        case ControlKind::OwnerDraw:
            return false;
        // A kind not listed above counts as taking the keyboard, so a new kind that cannot must be
        // added to the cases.
        default:
            return true;
    }
}

// Radio buttons form groups from each control marked as a group's start to the next one.
int RadioGroupOf(const DialogTemplate& resource, int id) {
    int group = 0;
    for (const auto& c : resource.controls) {
        // The count rises before the id is compared, so a marked control belongs to the group it
        // starts. With marks on the first and fourth controls, the third is in group 1 and the
        // fifth in group 2; controls before any mark are in group 0.
        if (c.style & GroupStart) ++group;
        if (c.id == id) return group;
    }
    return -1;
}

constexpr int kDialogFontLine = 8;  // dialog units down
}  // namespace

HeadlessDialog::HeadlessDialog(Window* owner, const DialogTemplate& resource, DialogProc procedure)
    : owner_(owner),
      resource_(resource),
      procedure_(std::move(procedure)),
      caption_(resource.caption),
      frame_{0, 0, PixelsAcross(resource.width), PixelsDown(resource.height)} {
    for (const auto& c : resource.controls) {
        // A control with a negative id gets no state, and control() throws when asked for it.
        if (c.id < 0) continue;
        ControlState& s = controls_[c.id];
        s.kind = c.kind;
        s.text = c.text;
        s.enabled = !(c.style & Disabled);
        s.visible = !(c.style & Hidden);
    }
}

ControlState& HeadlessDialog::control(int id) {
    // An unknown id throws with the dialog's name; operator[] would quietly create an empty
    // control instead.
    auto it = controls_.find(id);
    if (it == controls_.end())
        throw std::out_of_range(resource_.name + " has no control " + std::to_string(id));
    return it->second;
}

const ControlState& HeadlessDialog::control(int id) const {
    // The cast only shares the lookup above: nothing is changed, and the caller gets a const
    // reference.
    return const_cast<HeadlessDialog*>(this)->control(id);
}

void HeadlessDialog::move(int x, int y) {
    // The new rectangle is computed from the old width and height before it is assigned, so the
    // size stays the same.
    frame_ = {x, y, x + frame_.width(), y + frame_.height()};
}

void HeadlessDialog::setText(int id, const std::string& text) {
    ControlState& s = control(id);
    if (IsList(s.kind)) return;  // a list shows its items, not a text
    s.text = s.textLimit > 0 ? text.substr(0, static_cast<std::size_t>(s.textLimit)) : text;
}

std::string HeadlessDialog::text(int id) const {
    const ControlState& s = control(id);
    // The text of a drop-down list is its selected line; itemText() gives "" for an index outside
    // the list.
    if (s.kind == ControlKind::DropDownList) return itemText(id, s.selection);
    return IsList(s.kind) ? "" : s.text;
}

void HeadlessDialog::setCheck(int id, bool checked) {
    ControlState& s = control(id);
    // The group is cleared first and the button itself set last, so one button ends up checked.
    // Unchecking a button leaves the others alone.
    if (s.kind == ControlKind::RadioButton && checked) {
        // The buttons of one group exclude each other.
        const int group = RadioGroupOf(resource_, id);
        for (const auto& c : resource_.controls)
            if (c.kind == ControlKind::RadioButton && RadioGroupOf(resource_, c.id) == group)
                control(c.id).checked = false;
    }
    if (s.kind == ControlKind::CheckBox || s.kind == ControlKind::RadioButton) s.checked = checked;
}

bool HeadlessDialog::takesFocus(int id) const {
    const ControlState& s = control(id);
    return TakesFocus(s.kind) && s.enabled && s.visible;
}

void HeadlessDialog::focusControl(int id) {
    if (!takesFocus(id) || focused_ == id) return;
    const int previous = focused_;
    // The focus is recorded before the notifications go out, so a procedure that asks for it
    // meanwhile gets the new control.
    focused_ = id;
    // Edit fields report the focus leaving and arriving.
    const bool fromField =
        controls_.contains(previous) && control(previous).kind == ControlKind::Edit;
    // The field reported need not be the one just left. Going from field 5 to Cancel gives 0, and
    // going on from Cancel to field 7 reports 5.
    if (const int left = heldFocusLoss_.moved(previous, fromField, id))
        deliver(Command{left, Notify::KillFocus});
    if (control(id).kind == ControlKind::Edit) deliver(Command{id, Notify::SetFocus});
}

void HeadlessDialog::setDefaultFocus() {
    // Template order decides. When no control can take the focus, it stays where it was.
    for (const auto& c : resource_.controls)
        if (c.id >= 0 && takesFocus(c.id)) return focusControl(c.id);
}

int HeadlessDialog::visibleItems(int id) const {
    const ControlTemplate* c = resource_.control(id);
    // A height of 50 units holds 50 / 8 = 6 whole lines. The result is at least 1, so scrolling
    // always has a line to show.
    return c ? std::max(1, c->height / kDialogFontLine) : 1;
}

int HeadlessDialog::lastTopIndex(int id) const {
    // With 20 items and 6 visible, the last top index is 14, which shows items 14 to 19. A list
    // that fits gives 0.
    return std::max(0, itemCount(id) - visibleItems(id));
}

void HeadlessDialog::setTopIndex(int id, int index) {
    ControlState& s = control(id);
    if (s.kind == ControlKind::ListBox) s.topIndex = std::clamp(index, 0, lastTopIndex(id));
}

int HeadlessDialog::addItem(int id, const std::string& text) {
    ControlState& s = control(id);
    s.items.push_back(text);
    return static_cast<int>(s.items.size()) - 1;
}

void HeadlessDialog::insertItem(int id, int index, const std::string& text) {
    ControlState& s = control(id);
    // An index outside the list, such as -1, appends the item.
    if (index < 0 || index > static_cast<int>(s.items.size()))
        index = static_cast<int>(s.items.size());
    s.items.insert(s.items.begin() + index, text);
    if (s.selection >= index) ++s.selection;  // the selected item moves down with its line
}

void HeadlessDialog::deleteItem(int id, int index) {
    ControlState& s = control(id);
    if (index < 0 || index >= static_cast<int>(s.items.size())) return;
    s.items.erase(s.items.begin() + index);
    // The selection is a position, so it follows its item: with item 4 selected, deleting item 2
    // makes it 3. Deleting the selected item leaves none selected.
    if (s.selection == index)
        s.selection = kNoSelection;
    else if (s.selection > index)
        --s.selection;
    // A shorter list cannot scroll as far down, so the top index may have to come back.
    s.topIndex = std::min(s.topIndex, lastTopIndex(id));
    std::set<int> shifted;
    for (int line : s.selectedLines)
        if (line != index) shifted.insert(line > index ? line - 1 : line);
    s.selectedLines = std::move(shifted);
}

void HeadlessDialog::clearItems(int id) {
    ControlState& s = control(id);
    s.items.clear();
    s.selection = kNoSelection;
    s.selectedLines.clear();
    s.topIndex = 0;
}

int HeadlessDialog::itemCount(int id) const {
    const ControlState& s = control(id);
    return s.lineText ? s.lineCount : static_cast<int>(s.items.size());
}

std::string HeadlessDialog::itemText(int id, int index) const {
    const ControlState& s = control(id);
    if (index < 0 || index >= itemCount(id)) return "";
    return s.lineText ? s.lineText(index) : s.items[static_cast<std::size_t>(index)];
}

void HeadlessDialog::setLines(int id, int count, std::function<std::string(int)> lineText) {
    ControlState& s = control(id);
    s.lineCount = std::max(count, 0);
    s.lineText = std::move(lineText);
    // Positions in the old lines mean nothing in the new ones, so selection and scrolling start
    // afresh.
    s.selection = kNoSelection;
    s.selectedLines.clear();
    s.topIndex = 0;
}

void HeadlessDialog::setSelection(int id, int index) {
    ControlState& s = control(id);
    if (!IsList(s.kind)) return;
    // An index outside the list clears the selection. The procedure is not told of a selection set
    // this way.
    s.selection = (index >= 0 && index < itemCount(id)) ? index : kNoSelection;
    if (s.kind != ControlKind::ListBox || s.selection == kNoSelection) return;
    // The selected line is scrolled into view.
    const int visible = visibleItems(id);
    if (s.selection < s.topIndex) s.topIndex = s.selection;
    if (s.selection >= s.topIndex + visible) s.topIndex = s.selection - visible + 1;
}

std::vector<int> HeadlessDialog::selectedItems(int id) const {
    const std::set<int>& lines = control(id).selectedLines;
    return {lines.begin(), lines.end()};
}

void HeadlessDialog::selectItems(int id, int first, int last, bool selected) {
    ControlState& s = control(id);
    first = std::max(first, 0);
    last = std::min(last, itemCount(id) - 1);
    for (int line = first; line <= last; ++line)
        if (selected)
            s.selectedLines.insert(line);
        else
            s.selectedLines.erase(line);
}

int HeadlessDialog::deliverPosted() {
    int count = 0;
    while (!posted_.empty() && !ended_) {
        // The message is copied and removed before delivery because the procedure may post more,
        // which can move the queue's storage. Messages posted that way are delivered in the same
        // run; when the dialog ends, the rest stay undelivered.
        const Message m = posted_.front();
        posted_.erase(posted_.begin());
        deliver(m);
        ++count;
    }
    return count;
}

void HeadlessDialog::end(std::intptr_t result) {
    if (ended_) return;  // the first end decides
    ended_ = true;
    result_ = result;
    timers_.clear();
}

HeadlessMainWindow::HeadlessMainWindow(HeadlessHost& host, WindowClass windowClass,
                                       std::string caption)
    : host_(host), class_(std::move(windowClass)), caption_(std::move(caption)) {}

Rect HeadlessMainWindow::frame() const {
    // A client area of 300 by 200 gives a frame 300 wide and 20 + 20 + 200 = 240 high; no side
    // borders are counted.
    return {x_, y_, x_ + clientWidth_, y_ + kCaptionHeight + kMenuHeight + clientHeight_};
}

Rect HeadlessMainWindow::clientArea() const {
    const int top = y_ + kCaptionHeight + kMenuHeight;
    return {x_, top, x_ + clientWidth_, top + clientHeight_};
}

void HeadlessMainWindow::move(int x, int y) {
    x_ = x;
    y_ = y;
}

void HeadlessMainWindow::setFixedClientSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
}

void HeadlessMainWindow::enableItem(int id, bool enabled) {
    if (enabled)
        greyed_.erase(id);
    else
        greyed_.insert(id);
}

namespace {
const MenuItem* FindItem(const std::vector<MenuItem>& items, int id) {
    for (const MenuItem& item : items) {
        // Entries that hold further items or have no text are never the answer, even when their id
        // matches; the search goes on into their items.
        if (item.items.empty() && !item.text.empty() && item.id == id) return &item;
        if (const MenuItem* found = FindItem(item.items, id)) return found;
    }
    return nullptr;
}
}  // namespace

std::string HeadlessMainWindow::itemText(int id) const {
    if (const auto renamed = itemTexts_.find(id); renamed != itemTexts_.end())
        return renamed->second;
    const MenuItem* item = class_.menu ? FindItem(class_.menu->popups, id) : nullptr;
    // The part after a tab is left off: "Open\tCtrl+O" gives "Open". Without a tab, find() gives
    // npos and the whole text is kept.
    return item ? item->text.substr(0, item->text.find('\t')) : "";
}

void HeadlessMainWindow::chooseItem(int id) {
    if (isItemEnabled(id)) deliver(WindowCommand{id});
}

void HeadlessMainWindow::postClose() {
    // The callback holds a plain pointer to this window, so the object must still exist when the
    // host runs it.
    host_.post([this] { deliver(WindowClose{}); });
}

void HeadlessMainWindow::destroy() {
    if (destroyed_) return;
    // The flags change before the message goes out, so a procedure that calls destroy() again
    // returns at once and WindowDestroy is delivered a single time.
    destroyed_ = true;
    visible_ = false;
    deliver(WindowDestroy{});
}

}  // namespace platform
