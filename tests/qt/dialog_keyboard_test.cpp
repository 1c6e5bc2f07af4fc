// The keyboard in the Qt dialogs: Tab goes the way the user reads, the dialog keys work from
// an edit field, and a dialog that ends gives the keyboard back to its owner.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "platform/qt/qt_dialog.h"
#include "qt_env.h"
#include "resources/dialogs.h"
#include "shell/about_box.h"

namespace {

using namespace platform;

// Answers 0 to every message, so a test that opens a dialog with it sees what the dialog and its
// widgets do on their own.
std::intptr_t Ignore(Dialog&, const Message&) {
    return 0;
}

// A modeless top-level dialog, made active as the user would leave it.
qt::QtDialog* OpenActive(const DialogTemplate& resource, DialogProc procedure = Ignore) {
    // The cast relies on the Qt host making its dialogs as QtDialog. There is no owner window, and
    // the caller must hand the pointer back to destroyModeless.
    auto* dialog =
        static_cast<qt::QtDialog*>(TestHost().createModeless(nullptr, resource, procedure, 0));
    QWidget* widget = dialog->dialogWidget();
    widget->activateWindow();
    // Activation reaches the application through the event loop, so it has to be waited for; until
    // then the focus widget may be none or one of another window. A function that returns a value
    // cannot use ASSERT, so on a timeout the test carries on with the failure recorded.
    EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == widget; }));
    return dialog;
}

// The focus widget is looked up for the whole application, so the answer means something just
// while this dialog's window is the active one.
int FocusedId(const qt::QtDialog& dialog) {
    return dialog.idOf(QApplication::focusWidget());
}

// The ids the focus visits, Tab after Tab, starting from the dialog's first control.
std::vector<int> TabWay(const DialogTemplate& resource, int presses) {
    qt::QtDialog* dialog = OpenActive(resource);
    dialog->setDefaultFocus();
    // The starting control is recorded before the first key, so the way holds one id more than the
    // presses: 17 presses give 18 ids.
    std::vector<int> way{FocusedId(*dialog)};
    for (int i = 0; i < presses; ++i) {
        // The target is looked up anew for each press, because the press before it moved the
        // focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        way.push_back(FocusedId(*dialog));
    }
    TestHost().destroyModeless(dialog);
    return way;
}

// The list has 18 ids and so asks for 17 presses. The last press leaves Help and must come round
// to IdcReceive, which shows that the order is closed and that no stop was left out or added.
TEST(DialogKeyboard, TabGoesDownEachColumnOfTheEditDialogAndThenAlongItsButtons) {
    // A radio button group is one stop, as is each control; the buttons read from left to right.
    const std::vector<int> expected = {
        IdcReceive,    IdcTransmit,      IdcSimplex,    IdcStandardOffset, IdcOffset,
        IdcEncodeTone, IdcToneEncode,    IdcDecodeTone, IdcToneDecode,     IdcSkip,
        IdcFm,         IdcComment,       IdcPrevious,   IdcNext,           IdcEditOk,
        IDCANCEL,      platform::IDHELP, IdcReceive};
    EXPECT_EQ(TabWay(DlgEditMemory, static_cast<int>(expected.size()) - 1), expected);
}

TEST(DialogKeyboard, TabTakesATableColumnByColumn) {
    // The auto-dial memories stand in two columns, 1 to 7 and 8 to 14.
    std::vector<int> edits;
    // Forty presses record 41 ids, among them stops outside the table. Those are filtered out, and
    // an id equal to the last one kept is dropped, so a field counts once even if the focus stays
    // on it.
    for (int id : TabWay(DlgAutoDial, 40))
        if (id >= 301 && id <= 314 && (edits.empty() || edits.back() != id)) edits.push_back(id);
    std::vector<int> expected;
    for (int id = 301; id <= 314; ++id) expected.push_back(id);
    // The walk may come round to the table a second time, so what follows the first 14 fields is
    // cut off. A walk that found fewer keeps its shorter length and fails the comparison.
    edits.resize(std::min(edits.size(), expected.size()));
    EXPECT_EQ(edits, expected);
}

// GroupStart on 201 opens the group, and 202 and 203 belong to it. The edit fields 101 and 102
// stand before and after, so the group can be entered from either side and left again.
const DialogTemplate kChoice{"DlgChoice",
                             "Choice",
                             200,
                             60,
                             false,
                             {
                                 {101, ControlKind::Edit, "", 10, 8, 60, 12},
                                 {201, ControlKind::RadioButton, "One", 10, 24, 40, 10, GroupStart},
                                 {202, ControlKind::RadioButton, "Two", 60, 24, 40, 10},
                                 {203, ControlKind::RadioButton, "Three", 110, 24, 40, 10},
                                 {102, ControlKind::Edit, "", 10, 40, 60, 12},
                             }};

TEST(DialogKeyboard, TabEntersARadioGroupAtItsCheckedButton) {
    qt::QtDialog* dialog = OpenActive(kChoice);
    // Puts the focus on a control, presses Tab from there and returns where the focus went. Each
    // check sets its own start, so none depends on where the one before ended.
    auto tabFrom = [&](int id, Qt::KeyboardModifiers modifiers) {
        dialog->focusControl(id);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        return FocusedId(*dialog);
    };
    EXPECT_EQ(tabFrom(101, Qt::NoModifier), 201);  // none checked: the first
    dialog->setCheck(202, true);
    EXPECT_EQ(tabFrom(101, Qt::NoModifier), 202);
    // Backwards from 102 the nearest button is 203, yet the checked one, 202, has to take the
    // focus.
    EXPECT_EQ(tabFrom(102, Qt::ShiftModifier), 202);
    dialog->setCheck(203, true);
    EXPECT_EQ(tabFrom(101, Qt::NoModifier), 203);
    // From inside the group Tab must leave it and not step to another of its buttons.
    EXPECT_EQ(tabFrom(203, Qt::NoModifier), 102);
    TestHost().destroyModeless(dialog);
}

// The label stands right before 101, the field its Alt+N is expected to reach. Help has no
// mnemonic, so F1 is the key tested for it. Two edit fields are needed to tell a focus that moved
// to 101 from one that stayed on 102.
const DialogTemplate kKeys{"DlgKeys",
                           "Keys",
                           200,
                           60,
                           false,
                           {
                               {-1, ControlKind::Label, "&Name", 10, 10, 30, 8},
                               {101, ControlKind::Edit, "", 44, 8, 60, 12},
                               {102, ControlKind::Edit, "", 44, 24, 60, 12},
                               {103, ControlKind::PushButton, "&Apply", 110, 8, 40, 14},
                               {998, ControlKind::PushButton, "Help", 110, 26, 40, 14},
                           }};

TEST(DialogKeyboard, DialogKeysWorkFromInsideAnEditField) {
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int clicked;  // the button pressed, 0 for none
        int focused;  // where the focus is afterwards
    };
    const Case cases[] = {
        {"F1 presses Help", Qt::Key_F1, Qt::NoModifier, 998, 102},
        {"a button's mnemonic presses it", Qt::Key_A, Qt::AltModifier, 103, 102},
        {"a label's mnemonic moves to its field", Qt::Key_N, Qt::AltModifier, 0, 101},
    };
    // Each case opens a dialog of its own, so neither the clicks nor the focus of one case can
    // reach the next.
    for (const Case& c : cases) {
        std::vector<int> clicked;
        // The procedure holds a reference to clicked, so the dialog must be destroyed before the
        // end of the loop body, where the vector goes.
        qt::QtDialog* dialog = OpenActive(kKeys, [&](Dialog&, const Message& m) -> std::intptr_t {
            if (auto* command = std::get_if<Command>(&m);
                command && command->notify == Notify::Clicked)
                clicked.push_back(command->id);
            return 1;
        });
        dialog->focusControl(102);
        // The key is given to the window and not to the edit field, so it takes the way of a real
        // key press through Qt's own delivery.
        QTest::keyClick(dialog->dialogWidget()->windowHandle(), c.key, c.modifiers);
        // The outcome is judged below, not here. Where no click is expected the wait runs its full
        // 200 ms, which gives a wrong click time to show up.
        WaitFor([&] { return !clicked.empty(); }, c.clicked ? 3000 : 200);  // a mnemonic animates
        EXPECT_EQ(clicked, c.clicked ? std::vector<int>{c.clicked} : std::vector<int>{}) << c.what;
        EXPECT_EQ(FocusedId(*dialog), c.focused) << c.what;
        TestHost().destroyModeless(dialog);
    }
}

TEST(DialogKeyboard, EscapeClosesTheAboutBox) {
    TestHost();
    // Both timers are set before runModal, which does not return until the box has ended; they
    // fire from the event loop that runs inside it.
    QTimer::singleShot(50, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
    });
    // If Escape did nothing, OK ends the box after a while and the result tells.
    QTimer::singleShot(3000, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    });
    std::intptr_t result = 0;
    auto procedure = [&](Dialog& d, const Message& m) {
        // Notes the close request on its way to the real procedure. A box ended by OK without such
        // a request leaves result at 0, and the check fails.
        if (std::holds_alternative<CloseRequest>(m)) result = -1;
        return DLGPROCABOUT(ProgramVersionBlock(), d, m);
    };
    TestHost().runModal(nullptr, DlgAbout, procedure, 0);
    EXPECT_EQ(result, -1);
}

TEST(DialogKeyboard, TheOwnerHasTheKeyboardAgainWhenADialogEnds) {
    qt::QtDialog* owner = OpenActive(kKeys);
    owner->focusControl(102);
    TestHost().runModal(
        owner, kKeys,
        [](Dialog& d, const Message& m) -> std::intptr_t {
            // The dialog is ended from a timer and not from InitDialog, so that it is really
            // running when it goes.
            if (std::holds_alternative<InitDialog>(m)) d.startTimer(1, 20);
            if (std::holds_alternative<TimerTick>(m)) {
                // The window manager may leave no window active as the dialog goes away.
                QApplication::setActiveWindow(nullptr);
                d.end(0);
            }
            return 1;
        },
        0);
    EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == owner->dialogWidget(); }));
    // The field 102 was chosen by the test and is not the first of the dialog, so finding it
    // focused shows that the owner's focus was kept and not set afresh.
    EXPECT_EQ(FocusedId(*owner), 102);
    TestHost().destroyModeless(owner);
}

TEST(DialogKeyboard, TheHelpWindowStaysUsableBesideAModalDialog) {
    qt::QtDialog* owner = OpenActive(kKeys);
    std::string before, after;
    TestHost().runModal(
        owner, kKeys,
        [&](Dialog& d, const Message& m) -> std::intptr_t {
            if (std::holds_alternative<InitDialog>(m)) d.startTimer(1, 20);
            if (std::holds_alternative<TimerTick>(m)) {
                // The wait further down runs the event loop inside this handler. If the timer
                // still ran, its next tick would enter the handler again and open the help a
                // second time.
                d.stopTimer(1);
                TestHost().showHelp(&d, "KVCLONE.hlp", {HelpRequest::Context, 106, ""});
                QWidget* help = HelpWindow();
                auto* browser = help->findChild<QTextBrowser*>();
                before = browser->toPlainText().toStdString();
                // The user goes to the contents and back, in the help window.
                QTest::keyClick(help->windowHandle(), Qt::Key_C, Qt::AltModifier);
                // A modal dialog normally keeps input from other windows. If it did so here, Alt+C
                // would not arrive, the wait would run out and after would still hold the first
                // page, which the check on its beginning reports.
                WaitFor([&] { return browser->toPlainText().toStdString() != before; });
                after = browser->toPlainText().toStdString();
                d.end(0);
            }
            return 1;
        },
        0);
    EXPECT_TRUE(before.starts_with("The memory channel list"));
    EXPECT_TRUE(after.starts_with("KV-640 Programmer Help Contents")) << after;
    TestHost().showHelp(nullptr, "KVCLONE.hlp", {HelpRequest::Quit, 0, ""});
    TestHost().destroyModeless(owner);
}

}  // namespace
