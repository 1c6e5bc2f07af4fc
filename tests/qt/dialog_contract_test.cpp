// The headless dialog stands in for the Qt one in every test of the program's own code. Here
// one table of what a procedure does with its controls, and of what the user does, runs on
// both, so that the stand-in cannot drift from what users get.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <memory>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/headless/headless_windows.h"
#include "platform/qt/qt_dialog.h"
#include "qt_env.h"

namespace {

using namespace platform;

// Opens one dialog template on the headless host and on the Qt host and requires the same state
// and the same messages from both. A test calls Open, whose procedure turns each message except
// DrawItem into a text in heard, then changes the dialog through Dialog or acts as the user
// through Surface. HeadlessSurface drives the host's scripting calls, while QtSurface sends events
// to the real widgets. Opening already produces messages, so tests that compare heard with what
// follows clear it first. List and combo cases each start from a new surface, so no case sees the
// state left by another.
constexpr int kEdit1 = 101, kEdit2 = 102, kApply = 103, kCheck = 104, kList = 105, kCombo = 106,
              kOk = 107, kRadioA = 108, kRadioB = 109, kRadioC = 111, kRadioD = 112, kOff = 113, kManyLines = 114;

// The tests depend on this order. The first edit field takes the focus on opening. The group begun
// by A runs over the label to C, and D begins a second group. Off starts out greyed, and the list
// is too low to show its 30 lines at once, which the scrolling cases need.
const DialogTemplate kContract{
    "DlgContract",
    "Contract",
    220,
    180,
    false,
    {
        {kEdit1, ControlKind::Edit, "", 10, 10, 60, 12},
        {kEdit2, ControlKind::Edit, "", 10, 26, 60, 12},
        {kApply, ControlKind::PushButton, "&Apply", 100, 10, 40, 14},
        {kCheck, ControlKind::CheckBox, "Check", 100, 28, 60, 10},
        {kList, ControlKind::ListBox, "", 10, 44, 80, 80},
        {kCombo, ControlKind::DropDownList, "", 10, 128, 60, 60},
        {kOk, ControlKind::DefaultButton, "OK", 100, 44, 40, 14},
        {kRadioA, ControlKind::RadioButton, "A", 100, 62, 40, 10, GroupStart},
        {kRadioB, ControlKind::RadioButton, "B", 100, 74, 40, 10},
        {-1, ControlKind::Label, "between", 100, 86, 40, 8},
        {kRadioC, ControlKind::RadioButton, "C", 100, 96, 40, 10},
        {kRadioD, ControlKind::RadioButton, "D", 150, 62, 40, 10, GroupStart},
        {kOff, ControlKind::PushButton, "Off", 150, 80, 40, 14, Disabled},
        {kManyLines, ControlKind::ListBox, "", 150, 110, 60, 60, MultiSelect | LinesOnDemand},
    }};

// Turns a message into a short text that tests can compare, such as "103 Clicked" for a Command or
// "Timer 7" for a tick. The names are indexed by the numeric value of the notification, so they
// must stay in the order of that enum; a new value needs its name here too.
std::string Describe(const Message& m) {
    if (auto* c = std::get_if<Command>(&m)) {
        static const char* names[] = {"Clicked",   "DoubleClicked", "SelectionChanged",
                                      "KillFocus", "SetFocus",      "Changed"};
        return std::to_string(c->id) + " " + names[static_cast<int>(c->notify)];
    }
    if (auto* t = std::get_if<TimerTick>(&m)) return "Timer " + std::to_string(t->timerId);
    if (auto* i = std::get_if<InitDialog>(&m)) return "Init " + std::to_string(i->param);
    return "other";
}

// One implementation of Dialog, with what its user can do and what a test can see of it. The
// user's clicks and selections first move the focus to the control, as a mouse click does.
class Surface {
  public:
    virtual ~Surface() = default;
    // Comes before all other calls, which work on the dialog it opened.
    virtual Dialog& open(DialogProc procedure) = 0;
    virtual void click(int id) = 0;
    virtual void select(int id, int index) = 0;  // with the mouse or the arrow keys
    virtual void doubleClick(int id, int index) = 0;
    virtual int focused() = 0;
    virtual bool timerRunning(int id) = 0;
    // Gives back whether the condition came true, so a test can also use it just to let some time
    // pass.
    virtual bool ticksUntil(const std::function<bool()>& heard) = 0;  // lets running timers tick
    virtual void deliverPosted() = 0;
    virtual int visibleItems(int id) = 0;
    virtual bool flashed(int id) = 0;
    virtual std::intptr_t result() = 0;
};

class HeadlessSurface : public Surface {
  public:
    Dialog& open(DialogProc procedure) override {
        // The 42 is the parameter that comes back in InitDialog, heard as "Init 42".
        dialog_ = static_cast<HeadlessDialog*>(
            host_.createModeless(nullptr, kContract, std::move(procedure), 42));
        return *dialog_;
    }
    void click(int id) override {
        // Moving the focus first makes an edit field that loses it report KillFocus before the
        // click is heard, the order the tests expect on both hosts.
        dialog_->focusControl(id);
        host_.click(*dialog_, id);
    }
    void select(int id, int index) override {
        dialog_->focusControl(id);
        host_.select(*dialog_, id, index);
    }
    void doubleClick(int id, int index) override {
        // The first click of a double click selects the line, so SelectionChanged is heard ahead
        // of DoubleClicked.
        select(id, index);
        host_.doubleClick(*dialog_, id);
    }
    int focused() override { return dialog_->focusedControl(); }
    bool timerRunning(int id) override { return dialog_->timers().contains(id); }
    bool ticksUntil(const std::function<bool()>& heard) override {
        // Every running timer ticks once, at once and whatever its period; no time passes here.
        for (const auto& [id, period] : dialog_->timers()) host_.tick(*dialog_, id);
        return heard();
    }
    void deliverPosted() override { dialog_->deliverPosted(); }
    int visibleItems(int id) override { return dialog_->visibleItems(id); }
    bool flashed(int id) override { return dialog_->control(id).flashes > 0; }
    std::intptr_t result() override { return dialog_->result(); }

  private:
    HeadlessHost host_;
    HeadlessDialog* dialog_ = nullptr;
};

class QtSurface : public Surface {
  public:
    // Events still pending after the dialog is gone are handled here, so they do not run into the
    // next case's dialog. A surface that was not opened has no dialog to destroy.
    ~QtSurface() override {
        if (dialog_) TestHost().destroyModeless(dialog_);
        QApplication::processEvents();
    }
    Dialog& open(DialogProc procedure) override {
        dialog_ = static_cast<qt::QtDialog*>(
            TestHost().createModeless(nullptr, kContract, std::move(procedure), 42));
        // Qt gives the keyboard focus only within the active window, and activation arrives
        // through the event loop. Without this wait the "101 SetFocus" expected on opening could
        // come late or not at all.
        dialog_->dialogWidget()->activateWindow();
        EXPECT_TRUE(
            WaitFor([&] { return QApplication::activeWindow() == dialog_->dialogWidget(); }));
        return *dialog_;
    }
    void click(int id) override {
        dialog_->focusControl(id);
        // QAbstractButton::click does nothing on a disabled button, so a click on a greyed control
        // is silent, as it is for a user.
        child<QAbstractButton>(id)->click();
    }
    void select(int id, int index) override {
        dialog_->focusControl(id);
        // child returns null when the control with this id is no QListWidget, and that is how
        // lists and drop-down lists are told apart.
        if (auto* list = child<QListWidget>(id)) return mouse(list, index, false);
        // Open the drop-down list and click the item.
        auto* combo = child<QComboBox>(id);
        // The popup has to be open before the item's rectangle is asked for, as the view is laid
        // out only when it is shown.
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        const QPoint at = view->visualRect(view->model()->index(index, 0)).center();
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The last button argument is the state after the event: the left button is held
            // during the press and no button after the release.
            QMouseEvent e(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &e);
        }
    }
    void doubleClick(int id, int index) override { mouse(child<QListWidget>(id), index, true); }
    int focused() override { return dialog_->idOf(dialog_->dialogWidget()->focusWidget()); }
    bool timerRunning(int id) override { return dialog_->timerRunning(id); }
    bool ticksUntil(const std::function<bool()>& heard) override { return WaitFor(heard); }
    void deliverPosted() override { QApplication::processEvents(); }
    int visibleItems(int id) override {
        auto* list = child<QListWidget>(id);
        // Whole lines only: the division drops a last line that is cut off.
        return list->viewport()->height() / list->sizeHintForRow(0);
    }
    bool flashed(int id) override { return child<QWidget>(id)->property("flashing").toBool(); }
    std::intptr_t result() override { return dialog_->result(); }

  private:
    template <class T>
    T* child(int id) {
        // Finds the widget by type and control id together. Gives null if the id belongs to a
        // widget of another type, so callers must ask for the right one.
        for (T* w : dialog_->dialogWidget()->findChildren<T*>())
            if (dialog_->idOf(w) == id) return w;
        return nullptr;
    }
    void mouse(QListWidget* list, int index, bool twice) {
        // Scrolls first, because a line out of view has its rectangle outside the viewport and the
        // click would miss it.
        list->scrollToItem(list->item(index));
        const QPoint at = list->visualItemRect(list->item(index)).center();
        std::vector<QEvent::Type> types{QEvent::MouseButtonPress, QEvent::MouseButtonRelease};
        // A double click reaches a widget as press, release, double click, release, so the first
        // pair selects the line and the second reports the double click.
        if (twice)
            types.insert(types.end(), {QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease});
        for (auto type : types) {
            QMouseEvent e(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &e);
        }
    }
    qt::QtDialog* dialog_ = nullptr;
};

class DialogContract : public ::testing::TestWithParam<const char*> {
  protected:
    // Also called by the list and combo tests before each case. The assignment replaces the old
    // surface and its dialog, but heard is kept, so those tests clear it themselves.
    void SetUp() override {
        TestHost();
        if (std::string(GetParam()) == "Qt")
            surface = std::make_unique<QtSurface>();
        else
            surface = std::make_unique<HeadlessSurface>();
    }
    // The dialog's procedure writes to heard, and members are destroyed in reverse order, heard
    // before surface. Resetting here ends the dialog while heard still exists for any last
    // message.
    void TearDown() override { surface.reset(); }

    // Opens the dialog with a procedure that records what it hears and runs onCommand.
    Dialog& Open(std::function<void(Dialog&, const Message&)> onMessage = {}) {
        Dialog& d =
            surface->open([this, onMessage](Dialog& dlg, const Message& m) -> std::intptr_t {
                // Requests to draw are left out, as their number depends on painting and would
                // differ between the hosts.
                if (std::holds_alternative<DrawItem>(m)) return 0;
                // Recorded before onMessage runs, so messages caused by the reaction come after
                // the one that caused them.
                heard.push_back(Describe(m));
                if (onMessage) onMessage(dlg, m);
                return 1;
            });
        return d;
    }
    bool Heard(const std::string& what) const {
        return std::ranges::find(heard, what) != heard.end();
    }

    std::unique_ptr<Surface> surface;
    std::vector<std::string> heard;
};

INSTANTIATE_TEST_SUITE_P(Both, DialogContract, ::testing::Values("Headless", "Qt"),
                         [](const auto& info) { return std::string(info.param); });

// A list of 30 lines, "line 0" to "line 29", before each case.
constexpr int kLines = 30;

struct Top {  // value + pages * the lines the list shows at once
    int value;
    int pages = 0;
};

// The steps run on the filled list, and the other fields are what must hold afterwards. A
// changedLine of -1 means that no text is checked.
struct ListCase {
    const char* what;
    std::function<void(Dialog&)> steps;
    int selection;
    Top top;
    int count = kLines;
    int changedLine = -1;  // and its text
    const char* changedText = "";
};

// Deleting comes first, so replacing the selected line loses the selection: the inserted line is a
// new one. Replacing a line above moves the selection down by one and back, from 5 to 4 to 5.
void Replace(Dialog& d, int index, const char* text) {  // as a channel line is rewritten
    d.deleteItem(kList, index);
    d.insertItem(kList, index, text);
}

const ListCase kListCases[] = {
    {"filled", [](Dialog&) {}, kNoSelection, {0}},
    {"selected", [](Dialog& d) { d.setSelection(kList, 5); }, 5, {0}},
    {"selected line deleted",
     [](Dialog& d) {
         d.setSelection(kList, 5);
         d.deleteItem(kList, 5);
     },
     kNoSelection,
     {0},
     kLines - 1,
     5,
     "line 6"},
    {"selected line replaced",
     [](Dialog& d) { d.setSelection(kList, 5), Replace(d, 5, "new"); },
     kNoSelection,
     {0},
     kLines,
     5,
     "new"},
    {"line above replaced",
     [](Dialog& d) { d.setSelection(kList, 5), Replace(d, 2, "new"); },
     5,
     {0},
     kLines,
     2,
     "new"},
    {"line above deleted",
     [](Dialog& d) {
         d.setSelection(kList, 5);
         d.deleteItem(kList, 2);
     },
     4,
     {0},
     kLines - 1,
     2,
     "line 3"},
    {"line below deleted",
     [](Dialog& d) {
         d.setSelection(kList, 5);
         d.deleteItem(kList, 7);
     },
     5,
     {0},
     kLines - 1},
    {"inserted above",
     [](Dialog& d) {
         d.setSelection(kList, 5);
         d.insertItem(kList, 2, "new");
     },
     6,
     {0},
     kLines + 1,
     2,
     "new"},
    {"inserted at the selection",
     [](Dialog& d) {
         d.setSelection(kList, 5);
         // The new line takes index 5 and pushes the selected one to 6, so the selection again
         // stays with its line.
         d.insertItem(kList, 5, "new");
     },
     6,
     {0},
     kLines + 1,
     5,
     "new"},
    {"inserted below",
     [](Dialog& d) {
         d.setSelection(kList, 5);
         d.insertItem(kList, 6, "new");
     },
     5,
     {0},
     kLines + 1,
     6,
     "new"},
    {"inserted past the end",
     [](Dialog& d) { d.insertItem(kList, 99, "new"); },
     kNoSelection,
     {0},
     kLines + 1,
     kLines,
     "new"},
    {"deleted past the end",
     [](Dialog& d) {
         d.setSelection(kList, 5);
         // The last index is 29, so 30 is the first one out of range. Nothing is deleted and the
         // selection stays.
         d.deleteItem(kList, 30);
     },
     5,
     {0}},
    {"selection out of range",
     [](Dialog& d) {
         d.setSelection(kList, 5);
         // Unlike a deletion out of range, this has an effect: the earlier selection of 5 is
         // cleared, just as with -1 in the next case.
         d.setSelection(kList, 30);
     },
     kNoSelection,
     {0}},
    {"selection taken away",
     [](Dialog& d) {
         d.setSelection(kList, 5);
         d.setSelection(kList, -1);
     },
     kNoSelection,
     {0}},
    {"emptied",
     [](Dialog& d) {
         d.setSelection(kList, 5);
         d.clearItems(kList);
     },
     kNoSelection,
     {0},
     0},
    {"scrolled", [](Dialog& d) { d.setTopIndex(kList, 10); }, kNoSelection, {10}},
    {"scrolled above the start", [](Dialog& d) { d.setTopIndex(kList, -3); }, kNoSelection, {0}},
    {"scrolled past the end",
     [](Dialog& d) { d.setTopIndex(kList, 99); },
     kNoSelection,
     {kLines, -1}},
    {"a selected line comes into view", [](Dialog& d) { d.setSelection(kList, 20); }, 20, {21, -1}},
    {"scrolled, a line above deleted",
     [](Dialog& d) {
         d.setTopIndex(kList, 10);
         d.deleteItem(kList, 0);
     },
     kNoSelection,
     {10},
     kLines - 1},
    {"scrolled, a line in view replaced",
     [](Dialog& d) { d.setTopIndex(kList, 10), Replace(d, 11, "new"); },
     kNoSelection,
     {10},
     kLines,
     11,
     "new"},
    {"scrolled, emptied",
     [](Dialog& d) {
         d.setTopIndex(kList, 10);
         // An empty list must also forget its scroll position, or the next lines added would start
         // out of view.
         d.clearItems(kList);
     },
     kNoSelection,
     {0},
     0},
};

TEST_P(DialogContract, ListOperations) {
    for (const ListCase& c : kListCases) {
        SCOPED_TRACE(c.what);
        // A new dialog for each row, so neither selection nor scroll position carries over from
        // the row before.
        SetUp();
        Dialog& d = Open();
        for (int i = 0; i < kLines; ++i)
            EXPECT_EQ(d.addItem(kList, "line " + std::to_string(i)), i);
        // Drops what was heard on opening, such as "Init 42", so that the last check sees only
        // what the steps caused.
        heard.clear();
        c.steps(d);
        EXPECT_EQ(d.selection(kList), c.selection);
        // The page size is taken from the surface because the two hosts need not show the same
        // number of lines.
        EXPECT_EQ(d.topIndex(kList), c.top.value + c.top.pages * surface->visibleItems(kList));
        EXPECT_EQ(d.itemCount(kList), c.count);
        if (c.changedLine >= 0) {
            EXPECT_EQ(d.itemText(kList, c.changedLine), c.changedText);
        }
        // The index just past the end gives an empty text and no failure, also for the emptied
        // list, where it is 0.
        EXPECT_EQ(d.itemText(kList, c.count), "");
        EXPECT_TRUE(heard.empty()) << heard.front();  // the procedure's own changes say nothing
    }
}

// A list of lines supplied on demand: the lines are the function's, selected by ranges, and a
// new set of lines clears the selection; none of it is heard by the procedure.
TEST_P(DialogContract, LinesOnDemand) {
    Dialog& d = Open();
    heard.clear();
    // Counts the calls of the line function, to show that a million lines are not fetched in
    // advance.
    int asked = 0;
    d.setLines(kManyLines, 1000000, [&asked](int line) {
        ++asked;
        return "line " + std::to_string(line);
    });
    EXPECT_EQ(d.itemCount(kManyLines), 1000000);
    EXPECT_EQ(d.itemText(kManyLines, 999999), "line 999999");
    EXPECT_EQ(d.itemText(kManyLines, 1000000), "");
    // The bound leaves room for the lines painted while still being far below the total.
    EXPECT_LT(asked, 1000);  // only the lines shown or asked for
    // Both ends of a range are included, and the end is cut to the last line: 999998 to 2000000
    // selects 999998 and 999999. Taking 11 back out of 10 to 12 leaves 10 and 12.
    d.selectItems(kManyLines, 10, 12, true);
    d.selectItems(kManyLines, 999998, 2000000, true);
    d.selectItems(kManyLines, 11, 11, false);
    EXPECT_EQ(d.selectedItems(kManyLines), (std::vector<int>{10, 12, 999998, 999999}));
    d.linesChanged(kManyLines);
    // Replacing the lines while four are selected must leave none selected, even though the new
    // set still has lines.
    d.setLines(kManyLines, 3, [](int line) { return std::to_string(line); });
    EXPECT_TRUE(d.selectedItems(kManyLines).empty());
    EXPECT_EQ(d.itemText(kManyLines, 2), "2");
    EXPECT_TRUE(heard.empty()) << heard.front();
}

// Works like ListCase, with text as what the closed list shows. Each row starts from five items,
// "tone 0" to "tone 4".
struct ComboCase {
    const char* what;
    std::function<void(Dialog&)> steps;
    int selection;
    const char* text;
    int count = 5;
};

const ComboCase kComboCases[] = {
    {"filled", [](Dialog&) {}, kNoSelection, ""},
    {"selected", [](Dialog& d) { d.setSelection(kCombo, 2); }, 2, "tone 2"},
    {"selected item deleted",
     [](Dialog& d) {
         d.setSelection(kCombo, 2);
         d.deleteItem(kCombo, 2);
     },
     kNoSelection, "", 4},
    {"item above deleted",
     [](Dialog& d) {
         d.setSelection(kCombo, 2);
         // The index drops from 2 to 1 while the text stays "tone 2", so the selection follows the
         // item.
         d.deleteItem(kCombo, 0);
     },
     1, "tone 2", 4},
    {"inserted above",
     [](Dialog& d) {
         d.setSelection(kCombo, 2);
         d.insertItem(kCombo, 0, "new");
     },
     3, "tone 2", 6},
    {"selection out of range",
     [](Dialog& d) {
         d.setSelection(kCombo, 2);
         // Only 0 to 4 exist, so 9 clears the selection and with it the text shown.
         d.setSelection(kCombo, 9);
     },
     kNoSelection, ""},
    {"emptied",
     [](Dialog& d) {
         d.setSelection(kCombo, 2);
         d.clearItems(kCombo);
     },
     kNoSelection, "", 0},
    {"a text set is not shown",
     [](Dialog& d) {
         d.setSelection(kCombo, 1);
         // The text of a drop-down list comes from its selected item, so setting another one
         // changes nothing.
         d.setText(kCombo, "x");
     },
     1, "tone 1"},
};

TEST_P(DialogContract, ComboOperations) {
    for (const ComboCase& c : kComboCases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Dialog& d = Open();
        for (int i = 0; i < 5; ++i) d.addItem(kCombo, "tone " + std::to_string(i));
        heard.clear();
        c.steps(d);
        EXPECT_EQ(d.selection(kCombo), c.selection);
        EXPECT_EQ(d.text(kCombo), c.text);
        EXPECT_EQ(d.itemCount(kCombo), c.count);
        d.setTopIndex(kCombo, 3);
        EXPECT_EQ(d.topIndex(kCombo), 0);  // a closed drop-down list does not scroll
        EXPECT_TRUE(heard.empty());
    }
}

TEST_P(DialogContract, TextsChecksAndEnabling) {
    Dialog& d = Open();
    EXPECT_EQ(d.caption(), "Contract");
    EXPECT_EQ(d.text(kApply), "&Apply");
    // The text must come back exactly as set, with the doubled ampersand and the shortcut mark
    // both kept.
    d.setText(kApply, "Save && &Quit");
    EXPECT_EQ(d.text(kApply), "Save && &Quit");
    // The limit also cuts texts set by the program: "14652" becomes "146". A limit of 0 means
    // none, so all seven characters of "146.520" fit afterwards.
    d.setTextLimit(kEdit1, 3);
    d.setText(kEdit1, "14652");
    EXPECT_EQ(d.text(kEdit1), "146");
    d.setTextLimit(kEdit1, 0);
    d.setText(kEdit1, "146.520");
    EXPECT_EQ(d.text(kEdit1), "146.520");

    d.setCheck(kCheck, true);
    d.setCheck(kApply, true);  // a push button holds no check
    EXPECT_TRUE(d.isChecked(kCheck));
    EXPECT_FALSE(d.isChecked(kApply));

    // A group runs from its first button to the next group's, over other controls.
    d.setCheck(kRadioA, true);
    // D is checked before C, so the checks below show both sides: C clears A in its own group,
    // across the label, and leaves D in the next group alone.
    d.setCheck(kRadioD, true);
    d.setCheck(kRadioC, true);
    EXPECT_FALSE(d.isChecked(kRadioA));
    EXPECT_TRUE(d.isChecked(kRadioC));
    EXPECT_TRUE(d.isChecked(kRadioD));
    // A program may leave a group with no button checked; no other button takes over.
    d.setCheck(kRadioC, false);
    EXPECT_FALSE(d.isChecked(kRadioC));

    EXPECT_FALSE(d.isEnabled(kOff));
    d.enable(kApply, false);
    EXPECT_FALSE(d.isEnabled(kApply));
    d.enable(kOff, true);
    EXPECT_TRUE(d.isEnabled(kOff));
    // Nothing was cleared since opening, so these two entries also prove that setting texts,
    // checks and enabling from code sends the procedure no message.
    EXPECT_EQ(heard, (std::vector<std::string>{"Init 42", "101 SetFocus"}));
}

TEST_P(DialogContract, WhatTheUserDoesReachesTheProcedure) {
    bool checkedWhenHeard = false;
    Dialog& d = Open([&](Dialog& dlg, const Message& m) {
        // Reads the state at the moment of the message, since a procedure expects the box to be
        // toggled already when it hears the click.
        if (Describe(m) == "104 Clicked") checkedWhenHeard = dlg.isChecked(kCheck);
    });
    for (int i = 0; i < 5; ++i) d.addItem(kList, "line " + std::to_string(i));
    for (int i = 0; i < 3; ++i) d.addItem(kCombo, "tone " + std::to_string(i));
    // A starts out checked, so that the user's click on B has something to clear.
    d.setCheck(kRadioA, true);
    heard.clear();

    surface->click(kApply);
    surface->click(kCheck);
    surface->click(kOff);  // greyed: nothing
    surface->click(kRadioB);
    surface->select(kList, 3);
    surface->doubleClick(kList, 1);
    surface->select(kCombo, 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"101 KillFocus", "103 Clicked", "104 Clicked",
                                               "109 Clicked", "105 SelectionChanged",
                                               "105 SelectionChanged", "105 DoubleClicked",
                                               "106 SelectionChanged"}));
    EXPECT_TRUE(checkedWhenHeard);
    EXPECT_FALSE(d.isChecked(kRadioA));
    EXPECT_TRUE(d.isChecked(kRadioB));
    EXPECT_EQ(d.selection(kList), 1);
    EXPECT_EQ(d.selection(kCombo), 2);
    EXPECT_EQ(d.text(kCombo), "tone 2");
}

TEST_P(DialogContract, FocusMovesAreReportedByEditFields) {
    Dialog& d = Open();
    EXPECT_EQ(surface->focused(), kEdit1);  // the first control that takes it
    heard.clear();
    d.focusControl(kEdit2);
    d.focusControl(kOff);  // greyed: the focus stays
    d.show(kApply, false);
    d.focusControl(kApply);  // hidden: the same
    EXPECT_EQ(surface->focused(), kEdit2);
    d.focusControl(kList);
    EXPECT_EQ(surface->focused(), kList);
    // Three moves, yet only the edit fields speak: the list takes the focus without a message of
    // its own.
    EXPECT_EQ(heard, (std::vector<std::string>{"101 KillFocus", "102 SetFocus", "102 KillFocus"}));
}

TEST_P(DialogContract, TimersTickUntilStoppedOrEnded) {
    Dialog& d = Open();
    d.startTimer(7, 10);
    d.startTimer(7, 20);  // a second start only changes the period
    d.startTimer(8, 10);
    // Timer 99 was not started; stopping it must have no effect on the others.
    d.stopTimer(99);
    EXPECT_TRUE(surface->ticksUntil([&] { return Heard("Timer 7") && Heard("Timer 8"); }));
    d.stopTimer(7);
    EXPECT_FALSE(surface->timerRunning(7));
    EXPECT_TRUE(surface->timerRunning(8));
    // The earlier "Timer 7" has to go, as Heard looks through the whole record.
    heard.clear();
    // Waiting for timer 8 gives timer 7 the time to tick, if it were still running.
    surface->ticksUntil([&] { return Heard("Timer 8"); });
    EXPECT_FALSE(Heard("Timer 7"));
    // Ending the dialog must stop the timers that the procedure left running.
    d.end(3);
    EXPECT_FALSE(surface->timerRunning(8));
}

TEST_P(DialogContract, PostedMessagesComeAfterTheCurrentOneAndNotAfterTheEnd) {
    Dialog& d = Open([](Dialog& dlg, const Message& m) {
        if (Describe(m) == "103 Clicked") {
            dlg.post(TimerTick{1});
            dlg.post(TimerTick{2});
        }
        if (Describe(m) == "107 Clicked") {
            // Posted before the end but not yet delivered, so it must be dropped with the dialog.
            dlg.post(TimerTick{3});
            dlg.end(5);
            dlg.end(6);
        }
    });
    // Takes the focus off the edit field before the record is cleared; otherwise "101 KillFocus"
    // would come ahead of the click.
    d.focusControl(kApply);
    heard.clear();
    surface->click(kApply);
    // The procedure has returned, but its two posts are still waiting: they need a turn of the
    // message loop, which deliverPosted gives.
    EXPECT_EQ(heard, std::vector<std::string>{"103 Clicked"});
    surface->deliverPosted();
    EXPECT_EQ(heard, (std::vector<std::string>{"103 Clicked", "Timer 1", "Timer 2"}));
    surface->click(kOk);
    // Gives "Timer 3" its chance to arrive; the last entry must still be the click that ended the
    // dialog.
    surface->deliverPosted();
    EXPECT_EQ(heard.back(), "107 Clicked");
    EXPECT_EQ(surface->result(), 5);  // the first end decides
    surface->click(kApply);           // an ended dialog takes no clicks
    EXPECT_EQ(heard.back(), "107 Clicked");
}

TEST_P(DialogContract, AFlashIsSeenAndSaysNothing) {
    Dialog& d = Open();
    heard.clear();
    d.flash(kList);
    // Looked at right after the call, with no events processed in between, because Qt reports here
    // whether the flash is still going on.
    EXPECT_TRUE(surface->flashed(kList));
    EXPECT_TRUE(heard.empty());
}

}  // namespace
