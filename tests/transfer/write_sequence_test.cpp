// Writing the radio through the write dialog, against the scripted port and the manual clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/image_map.h"
#include "resources/dialogs.h"
#include "transfer/clone_frames.h"
#include "transfer/pixel_canvas.h"
#include "transfer/transfer_fixture.h"

namespace {

using platform::HeadlessDialog;
using platform::IDOK;

const std::string kCable = "INFO: Cloning Cable is not connected to the currently selected port";

// Byte 4 holds the command, hence the size check. Only the result is emptied; other answers pass,
// so the start of the write still succeeds.
void DropTheResult(Bytes& answer) {
    if (answer.size() > 4 && answer[4] == frames::CmdResult) answer.clear();
}

class WriteTest : public TransferTest {
  protected:
    // This is the image each write sends. The tests start the radio with zeros, so finding the
    // pattern there proves that it was transferred.
    WriteTest() {
        const Bytes image = Pattern();
        std::copy(image.begin(), image.end(), ImageOf(data.TransferBuffer));
    }
    // Valid only after Radio() has been called, as radioSide is null before that.
    Bytes RadioImage() const {
        return Bytes(radioSide->side.image().begin(), radioSide->side.image().end());
    }
};

TEST_F(WriteTest, OneFramePerTickThenTheCompletionDialog) {
    Radio(Bytes(frames::kImageSize, 0));
    std::vector<int> positions;
    std::string percent;
    // Write() runs both dialogs in one call, so the script for the second must be registered
    // beforehand.
    ui.whenShown("DlgWriteDone", [&](HeadlessDialog& d) { ui.click(d, IDOK); });
    EXPECT_TRUE(Write([&](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "Send Data to Radio");
        Play(d, 100, [&] { positions.push_back(session->streamPos); });
        PixelCanvas canvas(102, 20);
        d.deliver(platform::DrawItem{IdcProgressBar, &canvas});
        percent = canvas.text;
    }));
    EXPECT_EQ(RadioImage(), Pattern());
    // 62 ticks send 78 bytes each, 4836 in all, and the 63rd sends the last 15. The result is
    // delivered at the top of the next round and ends the dialog, so no 64th position is noted.
    ASSERT_EQ(positions.size(), 63u);
    for (int k = 0; k < 62; ++k) EXPECT_EQ(positions[k], 78 * (k + 1));
    EXPECT_EQ(positions[62], 4851);
    EXPECT_EQ(percent, "100%");
    EXPECT_EQ(ui.shownDialogs, (std::vector<std::string>{"DlgWrite", "DlgWriteDone"}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(WriteTest, APortThatTakesFramesInPartStillSendsTheWholeStream) {
    Radio(Bytes(frames::kImageSize, 0));
    // A 78-byte frame no longer fits in one write. The stream needs at least 98 writes of 50
    // bytes, so the test allows 200 ticks instead of the usual 63 or so.
    port->writeLimit = 50;
    EXPECT_TRUE(Write([&](HeadlessDialog& d) { Play(d, 200); }));
    EXPECT_EQ(radioSide->side.writesTaken, 1);
    EXPECT_EQ(RadioImage(), Pattern());
}

TEST_F(WriteTest, AResultSplitOverTwoNotificationsAndOtherBytesBeforeIt) {
    Radio(Bytes(frames::kImageSize, 0)).tamper = DropTheResult;
    EXPECT_TRUE(Write([&](HeadlessDialog& d) {
        // 70 ticks cover the 63 that send the stream; the dialog then waits, because the radio's
        // own result was dropped.
        Play(d, 70);
        ASSERT_TRUE(session->endFrameSent);
        // The pair 0xE6 0x05 is passed over, and the closing 0xE6 still lacks its value, so the
        // dialog must stay open. The 0x00 fed next completes the result and ends the write as a
        // success.
        port->feed({0xFE, 0xFE, 0xEF, 0xEE, 0xE6, 0x05, 0xE6});  // 0xE6 0x05 means nothing
        d.deliverPosted();
        EXPECT_FALSE(d.ended());
        port->feed({0x00, 0xFD});
        d.deliverPosted();
    }));
}

TEST_F(WriteTest, DownloadFailedRetrySendsEverythingAgain) {
    Radio(Bytes(frames::kImageSize, 0), {.reject = true});
    // Answers are queued before the message box appears, since the box opens while Play() is
    // running.
    ui.answer(platform::Answer::Retry);
    EXPECT_TRUE(Write([&](HeadlessDialog& d) {
        Play(d, 70);
        ASSERT_EQ(MessageTexts(),
                  std::vector<std::string>{Told("Data Download Failed", kRefusedDiagnosis)});
        EXPECT_EQ(ui.messages[0].caption, "Communications Error");
        EXPECT_TRUE(d.isEnabled(IDOK));
        EXPECT_EQ(d.focusedControl(), IDOK);
        // A new radio holding zeros takes over in the same dialog, so the pattern can only get
        // there if the second OK sends the stream from its beginning.
        Radio(Bytes(frames::kImageSize, 0));
        Play(d, 70);
    }));
    EXPECT_EQ(RadioImage(), Pattern());

    ui.messages.clear();
    Radio(Bytes(frames::kImageSize, 0), {.reject = true});
    ui.answer(platform::Answer::Cancel);
    // Cancel at the question ends the write as failed, so the completion dialog does not follow.
    EXPECT_FALSE(Write([&](HeadlessDialog& d) { Play(d, 70); }));
    EXPECT_EQ(ui.shownDialogs.back(), "DlgWrite");
}

// Ten seconds after OK without a byte back the write ends, before any data has gone.
TEST_F(WriteTest, CableOnAnotherPortEndsTheWriteAfterTenSeconds) {
    // Radio() is not called here, so nothing echoes. The whole wait happens inside the click,
    // where the pauses move the clock; the limit leaves 100 ms above the ten seconds.
    EXPECT_FALSE(Write([&](HeadlessDialog& d) {
        const auto before = clock.milliseconds();
        ui.click(d, IDOK);
        EXPECT_LE(clock.milliseconds() - before, 10100);
        EXPECT_TRUE(d.ended());
    }));
    // Once, not for every ping.
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{Told(kCable, kNoEchoDiagnosis)});
    // Each ping is 6 bytes long, so at most three were sent, 18 bytes.
    EXPECT_EQ(port->written.size() % 6, 0u);  // pings only
    EXPECT_LE(port->written.size(), 3u * 6);
}

TEST_F(WriteTest, NoModelReplyOrNoEchoOfTheRequestLeavesOkOn) {
    const struct {
        sim::Faults faults;
        int cable;
        std::string message;
    } cases[] = {
        {{.noReply = true}, -1, Told("Time out waiting for Radio response", kNoAnswerDiagnosis)},
        {{},
         20 * 6 + 10 + 20 * 6,
         "E3: Cloning Cable is not connected to the currently selected port"}};
    for (const auto& c : cases) {
        ui.messages.clear();
        // A cable of -1 never comes off. The other case allows 250 bytes before the line goes
        // silent, which lets the first exchanges succeed and loses a later echo.
        Radio(Bytes(frames::kImageSize, 0), c.faults).cableLeft = c.cable;
        EXPECT_FALSE(Write([&](HeadlessDialog& d) {
            ui.click(d, IDOK);
            EXPECT_TRUE(d.isEnabled(IDOK));
            EXPECT_FALSE(session->transferStarted);
            // The transfer has not started, so these ticks must neither send data nor add a second
            // message.
            Ticks(d, 5);
            ui.click(d, platform::IDCANCEL);
        }));
        EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(ui.messages[0].caption, "Commication Error");
    }
}

// A cable pulled while the frames go ends the write at the next tick, without the completion
// dialog; the radio keeps its image.
TEST_F(WriteTest, ACablePulledWhileSendingEndsTheWrite) {
    Radio(Bytes(frames::kImageSize, 0));
    EXPECT_FALSE(Write([&](HeadlessDialog& d) {
        // Ten ticks send 780 of the 4851 bytes. The radio side has not seen the end frame, so its
        // image must still be all zeros.
        Play(d, 10);
        port->gone = true;
        Ticks(d, 1);
        EXPECT_TRUE(d.ended());
    }));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{Told(kPulled, kCableGoneDiagnosis)});
    EXPECT_EQ(ui.shownDialogs.back(), "DlgWrite");
    EXPECT_EQ(RadioImage(), Bytes(frames::kImageSize, 0));
}

TEST_F(WriteTest, CancelWhileSendingShowsNoCompletion) {
    Radio(Bytes(frames::kImageSize, 0));
    EXPECT_FALSE(Write([&](HeadlessDialog& d) {
        Play(d, 20);
        ui.click(d, platform::IDCANCEL);
    }));
    EXPECT_EQ(ui.shownDialogs, std::vector<std::string>{"DlgWrite"});
    // The 20 frames sent, 1560 bytes, do not count as a write taken.
    EXPECT_EQ(radioSide->side.writesTaken, 0);
}

TEST_F(WriteTest, RadioThatNeverAnswersLeavesTheDialogWaiting) {
    Radio(Bytes(frames::kImageSize, 0)).tamper = DropTheResult;
    EXPECT_FALSE(Write([&](HeadlessDialog& d) {
        // About 63 ticks send the stream and the remaining 437 pass some 26 seconds of the clock.
        // Waiting for the result has no time limit within that span, so only closing the dialog
        // ends it.
        Play(d, 500);
        EXPECT_FALSE(d.ended());
        ui.close(d);
    }));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(WriteTest, HelpOfBothDialogsAndTheCompletionResults) {
    Radio(Bytes(frames::kImageSize, 0));
    // Starts at 0 so that the -1 expected below can only come from the closed dialog.
    std::intptr_t closed = 0;
    ui.whenShown("DlgWriteDone", [&](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "Send Data Completed");
        ui.click(d, platform::IDHELP);
        ui.close(d);
        closed = d.result();
    });
    EXPECT_TRUE(Write([&](HeadlessDialog& d) {
        ui.click(d, platform::IDHELP);
        Play(d, 100);
    }));
    EXPECT_EQ(closed, -1);  // a closed completion dialog does not undo the write
    ASSERT_EQ(ui.helpCalls.size(), 2u);
    // The calls are in the order of the dialogs: 103 belongs to the write dialog, 104 to the
    // completion dialog.
    EXPECT_EQ(ui.helpCalls[0].request.context, 103);
    EXPECT_EQ(ui.helpCalls[1].request.context, 104);
}

}  // namespace
