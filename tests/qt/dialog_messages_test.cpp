// The Qt dialog turns what the user does into the messages its procedure receives, and what
// the procedure does itself into none.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "platform/canvas.h"
#include "platform/qt/qt_dialog.h"
#include "qt_env.h"

namespace {

using namespace platform;

// Holds the kinds of control whose messages are tested. The spinner 106 stands right beside the
// edit 102, the radio buttons 108 and 109 form one group, and there is no button with id 2, which
// matters for what Esc and the title bar report.
const DialogTemplate kTestDialog{
    "DlgTest",
    "Test",
    200,
    150,
    false,
    {
        {101, ControlKind::Edit, "", 10, 10, 60, 12},
        {102, ControlKind::Edit, "", 10, 30, 60, 12},
        {103, ControlKind::PushButton, "&Apply", 100, 10, 40, 14},
        {104, ControlKind::CheckBox, "Check", 100, 30, 60, 10},
        {105, ControlKind::ListBox, "", 10, 50, 80, 60, FixedPitch},
        {106, ControlKind::UpDown, "", 72, 30, 8, 12},
        {107, ControlKind::DefaultButton, "OK", 100, 50, 40, 14},
        {108, ControlKind::RadioButton, "One", 100, 70, 40, 10, GroupStart},
        {109, ControlKind::RadioButton, "Two", 100, 82, 40, 10},
        {110, ControlKind::OwnerDraw, "", 100, 100, 60, 12},
    }};

// Turns a message into a short text, so that a whole sequence can be compared as a list of strings
// and a failure prints readably.
std::string Describe(const Message& m) {
    if (auto* c = std::get_if<Command>(&m)) {
        // The notification's numeric value is the index, so the names must stand in the order of
        // the Notify values and cover all that can arrive.
        static const char* names[] = {"Clicked",   "DoubleClicked", "SelectionChanged",
                                      "KillFocus", "SetFocus",      "Changed"};
        return "Command " + std::to_string(c->id) + " " + names[static_cast<int>(c->notify)];
    }
    // A scroll code other than LineUp is written as LineDown.
    if (auto* s = std::get_if<VerticalScroll>(&m))
        return "Scroll " + std::to_string(s->id) +
               (s->code == ScrollCode::LineUp ? " LineUp" : " LineDown");
    if (auto* t = std::get_if<TimerTick>(&m)) return "Timer " + std::to_string(t->timerId);
    if (std::holds_alternative<CloseRequest>(m)) return "Close";
    if (auto* i = std::get_if<InitDialog>(&m)) return "Init " + std::to_string(i->param);
    if (std::holds_alternative<DrawItem>(m)) return "Draw";
    return "other";
}

// Opens kTestDialog afresh for each test. The procedure writes what it receives into received; the
// tests act on the widgets or on the dialog and then compare that list.
class DialogMessages : public ::testing::Test {
  protected:
    void SetUp() override {
        TestHost();
        dialog = static_cast<qt::QtDialog*>(TestHost().createModeless(
            nullptr, kTestDialog,
            [this](Dialog& d, const Message& m) -> std::intptr_t {
                // Painting is answered first and left out of the list, since its moment and number
                // depend on the window system and would make the expected sequences vary.
                if (std::holds_alternative<DrawItem>(m)) {
                    Canvas& canvas = *std::get<DrawItem>(m).canvas;
                    canvas.fillRect(canvas.bounds(), {255, 0, 0});
                    // Inverts a strip 4 wide at the left edge after the red fill, so red (255, 0,
                    // 0) becomes (0, 255, 255) there. The order matters: the fill would wipe out
                    // an earlier strip.
                    canvas.invertRect({0, 0, 4, canvas.bounds().height()});
                    return 1;
                }
                received.push_back(Describe(m));
                // The list gets its two rows while the dialog starts, so tests can count on
                // "first" at 0 and "second" at 1.
                if (std::holds_alternative<InitDialog>(m)) {
                    d.addItem(105, "first");
                    d.addItem(105, "second");
                }
                return 0;
            },
            42));
        ASSERT_NE(dialog, nullptr);
        widget = dialog->dialogWidget();
        widget->activateWindow();
        ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == widget; }));
        // Opening and activating the dialog send messages of their own, such as InitDialog; they
        // are dropped so that a test sees just what it caused.
        received.clear();
    }
    void TearDown() override { TestHost().destroyModeless(dialog); }

    // Finds a control by widget class and id together, at whatever depth it lies. It returns null
    // when the control with that id is of another class, so T must fit the kind in the template.
    template <class T>
    T* child(int id) {
        for (T* w : widget->findChildren<T*>())
            if (dialog->idOf(w) == id) return w;
        return nullptr;
    }
    // Sends a key press straight to the widget, without its release. sendEvent returns after the
    // event was handled, so the messages can be compared at once.
    void key(QWidget* target, int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

    qt::QtDialog* dialog = nullptr;
    QWidget* widget = nullptr;
    std::vector<std::string> received;
};

TEST_F(DialogMessages, ButtonsReportClicksAndCheckBoxesToggleFirst) {
    child<QPushButton>(103)->click();
    child<QCheckBox>(104)->click();
    EXPECT_TRUE(dialog->isChecked(104));
    EXPECT_EQ(received, (std::vector<std::string>{"Command 103 Clicked", "Command 104 Clicked"}));
}

TEST_F(DialogMessages, AListReportsTheUsersSelectionAndDoubleClick) {
    QListWidget* list = child<QListWidget>(105);
    // The rectangle of a row is in the coordinates of the list's viewport, which is why the mouse
    // events go to the viewport and not to the list itself.
    const QPoint at = list->visualItemRect(list->item(1)).center();
    auto mouse = [&](QEvent::Type type) {
        // The last button argument is the state after the event: on release no button is held any
        // more.
        QMouseEvent e(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &e);
    };
    // A real double click is press, release, double click, release. The row is hit twice, but its
    // selection changes once, so one SelectionChanged is expected before DoubleClicked.
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                      QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
        mouse(type);
    EXPECT_EQ(dialog->selection(105), 1);
    EXPECT_EQ(received, (std::vector<std::string>{"Command 105 SelectionChanged",
                                                  "Command 105 DoubleClicked"}));
}

TEST_F(DialogMessages, AnEditReportsTypingAndLosingTheFocus) {
    auto* first = child<QLineEdit>(101);
    first->setFocus();
    ASSERT_TRUE(WaitFor([&] { return first->hasFocus(); }));
    // Moving the focus to the field may already have reported something; the list starts empty
    // from here.
    received.clear();
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
    QApplication::sendEvent(first, &typed);
    // A focus moved by code does report, unlike the changes of text, checks and items tested
    // further down. The field left must speak before the one entered.
    dialog->focusControl(102);
    EXPECT_EQ(dialog->text(101), "5");
    EXPECT_EQ(received, (std::vector<std::string>{"Command 101 Changed", "Command 101 KillFocus",
                                                  "Command 102 SetFocus"}));
}

TEST_F(DialogMessages, TheSpinnerReportsLineScrolls) {
    // Relies on the spinner's two buttons being the dialog's only tool buttons and on the upper
    // one being found first.
    for (auto* button : widget->findChildren<QToolButton*>()) button->click();
    EXPECT_EQ(received, (std::vector<std::string>{"Scroll 106 LineUp", "Scroll 106 LineDown"}));
}

TEST_F(DialogMessages, ATimerTicksUntilStopped) {
    dialog->startTimer(7, 10);
    ASSERT_TRUE(WaitFor([&] { return !received.empty(); }));
    dialog->stopTimer(7);
    // Lets a tick that was already on its way arrive before the count is taken, so that it is not
    // mistaken for one after the stop.
    QApplication::processEvents();
    const auto ticks = received.size();
    // The condition is never true, so this waits the whole 60 ms, in which a 10 ms timer could
    // tick about six times.
    WaitFor([] { return false; }, 60);  // time for several more ticks
    EXPECT_EQ(received.size(), ticks);
    EXPECT_EQ(received.front(), "Timer 7");
}

TEST_F(DialogMessages, EnterPressesTheDefaultButtonAndEscCancels) {
    auto* edit = child<QLineEdit>(101);
    key(edit, Qt::Key_Return);
    // Esc first becomes a click of id 2, though the template has no such button. The procedure
    // answers 0, and the close request follows.
    key(edit, Qt::Key_Escape);
    // Without a Cancel button that takes it, Esc closes the window as its title bar would.
    EXPECT_EQ(received,
              (std::vector<std::string>{"Command 107 Clicked", "Command 2 Clicked", "Close"}));
}

TEST_F(DialogMessages, TheTitleBarCloseCancelsWhenTheProcedureLeavesIt) {
    // Here the order is the reverse of Esc: the close request comes first and, as the procedure
    // answers it with 0, the click of id 2 follows.
    widget->close();
    EXPECT_EQ(received, (std::vector<std::string>{"Close", "Command 2 Clicked"}));
}

TEST_F(DialogMessages, PostedMessagesArriveLater) {
    dialog->post(TimerTick{9});
    // The message must not arrive inside post itself, but later from the event loop.
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(WaitFor([&] { return !received.empty(); }));
    EXPECT_EQ(received, (std::vector<std::string>{"Timer 9"}));
}

TEST_F(DialogMessages, ChangesByTheProcedureReportNothing) {
    dialog->setText(101, "146.520");
    dialog->setCheck(104, true);
    dialog->setCheck(108, true);
    dialog->setCheck(109, true);
    dialog->setSelection(105, 1);
    // The selected row 1 is "second". The new row at 0 moves it to 2, so the deletion that follows
    // removes the very row that is selected, the case most likely to report a change of selection.
    dialog->insertItem(105, 0, "zero");
    dialog->deleteItem(105, 2);
    dialog->clearItems(105);
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(dialog->isChecked(108));  // the radio buttons form one group
    // By itself Qt refuses to uncheck the checked button of an exclusive group, so this shows that
    // the dialog can still leave the group with none checked.
    dialog->setCheck(109, false);
    EXPECT_FALSE(dialog->isChecked(109));
    EXPECT_EQ(dialog->selection(105), kNoSelection);
}

TEST_F(DialogMessages, AnOwnerDrawnControlIsPaintedByTheProcedure) {
    QWidget* drawn = nullptr;
    for (QWidget* w : widget->findChildren<QWidget*>())
        if (dialog->idOf(w) == 110) drawn = w;
    ASSERT_NE(drawn, nullptr);
    // grab paints the control into an image at once, so the check does not depend on when the
    // screen is updated.
    const QImage image = drawn->grab().toImage();
    EXPECT_EQ(image.pixelColor(10, 5), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(1, 5), QColor(0, 255, 255));  // inverted
}

TEST(ModalDialog, GetsItsParameterBeforeItShowsAndReturnsItsEndResult) {
    TestHost();
    std::vector<std::string> received;
    // Starts as true, so the test fails too if InitDialog never comes.
    bool visibleAtInit = true;
    QTimer::singleShot(50, [] {
        auto* modal = QApplication::activeModalWidget();
        for (auto* button : modal->findChildren<QPushButton*>())
            if (button->text() == "&Apply") button->click();
    });
    const auto result = TestHost().runModal(
        nullptr, kTestDialog,
        [&](Dialog& d, const Message& m) -> std::intptr_t {
            if (std::holds_alternative<DrawItem>(m)) return 0;
            received.push_back(Describe(m));
            if (std::holds_alternative<InitDialog>(m))
                visibleAtInit = qt::WidgetOf(&d)->isVisible();
            // The click arranged by the timer ends the dialog. The end result 5 differs from the
            // parameter 7, so the one cannot pass for the other.
            if (Describe(m) == "Command 103 Clicked") d.end(5);
            return 1;
        },
        7);
    EXPECT_EQ(result, 5);
    EXPECT_FALSE(visibleAtInit);
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.front(), "Init 7");
    EXPECT_EQ(received.back(), "Command 103 Clicked");
}

}  // namespace

namespace {

TEST_F(DialogMessages, ControlTextsKeepEveryByte) {
    // A comment from the radio may hold any byte; it must come back as it went in.
    std::string bytes;
    // The values 1 to 255, each once; zero is left out. They include line breaks and other control
    // characters, and the high bytes do not form valid UTF-8, so a conversion that assumed UTF-8
    // would not give them back.
    for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
    dialog->setText(101, bytes);
    EXPECT_EQ(dialog->text(101), bytes);
    dialog->addItem(105, "\xb5\xe9 \xff");
    EXPECT_EQ(dialog->itemText(105, dialog->itemCount(105) - 1), "\xb5\xe9 \xff");
}

}  // namespace
