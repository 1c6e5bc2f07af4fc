// The memory list and edit dialogs on the real widgets: leaving a field, the offset spinner and
// a double click in the list reach their procedures. The pictures of both dialogs go to
// screenshots/ in the build folder, for a look at their layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstring>
#include <filesystem>
#include <memory>

#include "memory/edit_memory.h"
#include "memory/frequency_fields.h"
#include "model/image_map.h"
#include "memory/memory_list.h"
#include "platform/qt/qt_dialog.h"
#include "qt_env.h"
#include "radio/c640.h"
#include "radio_fixtures.h"
#include "resources/dialogs.h"

namespace {

using namespace platform;

// The tests write channels into the radio buffer with Program, open a dialog on a copy of it with
// Open, then act through real Qt events and read the results back from the dialog or the transfer
// buffer.
class MemoryDialogsOnQt : public DialogOnQt {
  protected:
    // A record of RadioBuffer, as "14 60 10 00 06 00 08 40", with its comment.
    void Program(int index, const char* bytes, const char* comment = "") {
        std::uint8_t* rec = radio->ChannelRecord(data.RadioBuffer, index);
        // Each byte takes three characters, two digits and a blank, so byte 2 of "14 65 20 ..."
        // starts at offset 6 and is read as hexadecimal 20. The string must hold eight such bytes;
        // stoi stops at the blank and throws where there is no digit.
        for (int i = 0; i < 8; ++i)
            rec[i] = static_cast<std::uint8_t>(std::stoi(bytes + 3 * i, nullptr, 16));
        radio->SetChannelComment(data.RadioBuffer, index, comment);
    }
    // Hides the base fixture's Open to refresh the transfer buffer first. Program therefore has to
    // be called before Open: a channel written afterwards does not reach the copy.
    void Open(const DialogTemplate& resource, DialogProc procedure, std::intptr_t param) {
        std::memcpy(data.TransferBuffer, data.RadioBuffer, sizeof data.TransferBuffer);
        DialogOnQt::Open(resource, std::move(procedure), param);
    }
    // Sends key presses straight to the widget with text but no key code, so only widgets that
    // take the text of the event react. No release follows.
    void Type(QWidget* target, const QString& text) {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
        }
    }
};

TEST_F(MemoryDialogsOnQt, LeavingTheReceiveFieldFillsTheOtherFields) {
    Open(DlgEditMemory, EditMemoryProcedure(*radio), 4);
    auto* receive = child<QLineEdit>(IdcReceive);
    // The field can only be left once it has the focus; without this wait, moving on to the
    // comment might cause no focus-out event.
    ASSERT_TRUE(WaitFor([&] { return receive->hasFocus(); }));
    Type(receive, "146.52");
    child<QLineEdit>(IdcComment)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(dialog->text(IdcReceive), "146.520");
    EXPECT_EQ(dialog->text(IdcTransmit), "146.520");
    // Receive and transmit are equal, yet the offset field shows 0.600 and not the difference of
    // zero.
    EXPECT_EQ(dialog->text(IdcOffset), " 0.600");
}

// Every message box that opens is answered at once; returns how many there were.
class MessageCounter {
  public:
    // A message box runs its own event loop while its caller waits. The timer keeps firing in that
    // loop, which lets the box be answered although the test's own code is blocked.
    MessageCounter() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // Other modal windows give null here and are left open and uncounted.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++count;
                box->done(QMessageBox::Ok);
            }
        });
        timer_.start(10);
    }
    int count = 0;

  private:
    QTimer timer_;
};

TEST_F(MemoryDialogsOnQt, AClickOnCancelAfterARefusedFieldCancelsWithoutAnotherMessage) {
    for (const char* button : {"Cancel", "Help"}) {
        SCOPED_TRACE(button);
        Program(4, "14 65 20 00 06 00 08 40");
        Open(DlgEditMemory, EditMemoryProcedure(*radio), 4);
        MessageCounter messages;
        child<QAbstractButton>(IdcStandardOffset)->click();
        auto* transmit = child<QLineEdit>(IdcTransmit);
        transmit->setFocus(Qt::MouseFocusReason);
        transmit->selectAll();
        QTest::keyClicks(transmit, "146.523");  // a 3 kHz offset
        QTest::mouseClick(child<QLineEdit>(IdcComment), Qt::LeftButton);
        // There is no wait before this: the box has to open and be answered within the click,
        // whose focus change leaves the refused field.
        ASSERT_EQ(messages.count, 1);
        ASSERT_TRUE(WaitFor([&] { return transmit->hasFocus(); }));
        transmit->selectAll();
        QTest::keyClicks(transmit, "146.524");  // typed again, still refused, not yet left
        QTest::mouseClick(child<QPushButton>(button == std::string("Help") ? IDHELP : IDCANCEL),
                          Qt::LeftButton);
        // Help does not end the dialog, so in that round its window is made active again and
        // Cancel is clicked as well. The count must still be 1 afterwards.
        if (button == std::string("Help")) {
            widget->activateWindow();
            QTest::mouseClick(child<QPushButton>(IDCANCEL), Qt::LeftButton);
        }
        EXPECT_TRUE(dialog->ended());
        EXPECT_EQ(dialog->result(), -1);
        EXPECT_EQ(messages.count, 1);
        TestHost().destroyModeless(dialog);
        // The next round opens a dialog of its own; until then no pointer to the destroyed one
        // remains.
        dialog = nullptr;
        if (QWidget* help = HelpWindow()) help->close();
    }
}

TEST_F(MemoryDialogsOnQt, AChannelOpensWithItsReceiveFrequencySelected) {
    Open(DlgEditMemory, EditMemoryProcedure(*radio), 0);
    auto* receive = child<QLineEdit>(IdcReceive);
    ASSERT_TRUE(WaitFor([&] { return receive->hasFocus(); }));
    // No channel is programmed here, so 146.010 comes from the data the fixture loads. Channel
    // indexes start at 0.
    EXPECT_EQ(receive->selectedText(), "146.010");
}

TEST_F(MemoryDialogsOnQt, TheSpinnerStepsTheOffset) {
    Program(4, "14 69 40 00 10 00 08 42");  // 146.940 plus 1.000
    Open(DlgEditMemory, EditMemoryProcedure(*radio), 4);
    auto* up = widget->findChild<QToolButton*>("up");
    ASSERT_NE(up, nullptr);
    up->click();
    // One click adds 0.005: the offset goes from 1.000 to 1.005 and the transmit frequency to
    // 146.940 + 1.005 = 147.945.
    EXPECT_EQ(dialog->text(IdcOffset), "1.005");
    EXPECT_EQ(dialog->text(IdcTransmit), "147.945");
}

TEST_F(MemoryDialogsOnQt, ADoubleClickInTheListEditsThatChannel) {
    Open(DlgListMemory, [this](Dialog& d, const Message& m) { return DLGPROCLISTMEMORY(*radio, d, m); }, 0);
    QListWidget* list = child<QListWidget>(IdcChannelList);
    ASSERT_EQ(list->count(), 160);
    QString editCaption;
    // Set up before the double click, because the edit dialog is modal and the events sent below
    // do not return until it closes. The timer fires inside its loop, notes the caption and
    // cancels.
    QTimer::singleShot(50, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // If no dialog opened, the caption stays empty and the expectation at the end fails.
        if (!modal) return;
        editCaption = modal->windowTitle();
        for (auto* button : modal->findChildren<QPushButton*>())
            if (button->text() == "Cancel") button->click();
    });
    const QPoint at = list->visualItemRect(list->item(1)).center();
    // This is the order in which Qt delivers a double click. The viewport receives the events,
    // since item views take mouse input there, and a release reports no button as still held.
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                      QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &e);
    }
    // Row 1 is channel 2, as rows count from 0 and channels from 1.
    EXPECT_EQ(editCaption, "Edit Memory Channel 2");
}

TEST_F(MemoryDialogsOnQt, ClearBlanksTheSelectedChannelOnlyAndThenIsRefused) {
    Program(1, "14 65 20 00 06 00 08 40");
    Program(2, "44 21 25 00 50 00 12 46");
    Open(DlgListMemory, [this](Dialog& d, const Message& m) { return DLGPROCLISTMEMORY(*radio, d, m); }, 0);
    QListWidget* list = child<QListWidget>(IdcChannelList);
    ClickLine(list, 1);
    ASSERT_EQ(dialog->selection(IdcChannelList), 1);
    QPushButton* clear = child<QPushButton>(IdcClear);
    clear->click();
    // The first click also takes the selection away, so the second has no channel to clear and is
    // refused.
    EXPECT_EQ(dialog->selection(IdcChannelList), kNoSelection);
    EXPECT_FALSE(list->property("flashing").toBool());
    clear->click();
    EXPECT_TRUE(list->property("flashing").toBool());  // refused, and seen to be
    // The change is looked for in the transfer buffer, the copy made by Open. Channel index 2 is
    // checked too, to show that its neighbour was left alone.
    EXPECT_FALSE(radio->IsChannelUsed(data.TransferBuffer, 1));
    EXPECT_TRUE(radio->IsChannelUsed(data.TransferBuffer, 2));
    EXPECT_EQ(dialog->itemText(IdcChannelList, 1), "2");  // a blank channel shows its label
    EXPECT_NE(dialog->itemText(IdcChannelList, 2), "3");
}

TEST_F(MemoryDialogsOnQt, NoLineLooksCurrentUntilOneIsSelected) {
    Open(DlgListMemory, [this](Dialog& d, const Message& m) { return DLGPROCLISTMEMORY(*radio, d, m); }, 0);
    QListWidget* list = child<QListWidget>(IdcChannelList);
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WaitFor([&] { return list->hasFocus(); }));
    // Having the focus alone must not make a line current; the Down key then goes to row 0 and
    // does not skip it.
    EXPECT_EQ(list->currentRow(), -1);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(list, &down);
    EXPECT_EQ(dialog->selection(IdcChannelList), 0);  // the first line, the one in view
    EXPECT_EQ(list->currentRow(), 0);
    // Ctrl+click does not take the selection away, as it could not in a list box.
    ClickLine(list, 0, Qt::ControlModifier);
    EXPECT_EQ(dialog->selection(IdcChannelList), 0);
}

TEST_F(MemoryDialogsOnQt, PicturesOfBothDialogs) {
    Program(2, "14 69 40 00 06 00 0c 4f", "W1AW repeater");
    Program(3, "44 21 25 00 50 00 12 46", "Club net");
    Program(4, "14 65 20 00 06 00 08 60", "National simplex");
    Program(150, "14 40 00 00 06 00 08 40");
    Open(DlgListMemory, [this](Dialog& d, const Message& m) { return DLGPROCLISTMEMORY(*radio, d, m); }, 0);
    // Selected so that the picture shows a highlighted line.
    dialog->setSelection(IdcChannelList, 2);
    Save("DlgListMemory.png");
    // Open replaces the dialog pointer, so the first dialog is destroyed while it can still be
    // reached.
    TestHost().destroyModeless(dialog);

    Open(DlgEditMemory, EditMemoryProcedure(*radio), 2);
    Save("DlgEditMemory.png");
}

}  // namespace
