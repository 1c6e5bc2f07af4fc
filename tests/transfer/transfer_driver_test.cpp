// Transfers as values: the driver that runs one without a window, against the scripted port and
// the manual clock, and the transfer dialog that ends with the same verdicts and shows the same
// texts.
#include "transfer/transfer_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "model/image_map.h"
#include "resources/dialogs.h"
#include "transfer/clone_frames.h"
#include "transfer/transfer_fixture.h"
#include "transfer/transfer_sequences.h"
#include "transfer/transfer_steps.h"

namespace {

using platform::HeadlessDialog;
using Outcome = TransferVerdict::Outcome;
using Direction = TransferDirection;

constexpr std::int64_t kGiveUpMs = 120000;

class TransferDriverTest : public TransferTest {
  protected:
    // OK at once, then rounds until the verdict; each runs after every round. A transfer that
    // is still going after two minutes of the clock is cancelled.
    TransferVerdict Drive(Direction direction,
                          const std::function<void(TransferDriver&)>& each = {}) {
        TransferDriver driver(*radio, clonePort, ImageOf(data.TransferBuffer), direction);
        const std::int64_t begin = clock.milliseconds();
        driver.start();
        return driver.run([&] {
            if (each) each(driver);
            if (clock.milliseconds() - begin > kGiveUpMs)
                EndTransfer(driver.session(), {Outcome::Cancelled});
        });
    }
    // The percentages of a transfer, each once, in the order they were reached.
    std::vector<int> percents;
    void NoteProgress(TransferDriver& driver) {
        const int percent = ProgressOf(driver.session()).percent;
        if (percents.empty() || percents.back() != percent) percents.push_back(percent);
    }
    Bytes RadioImage() const {
        return Bytes(radioSide->side.image().begin(), radioSide->side.image().end());
    }
};

// A slow line: every percent of the stream is seen on the way.
TEST_F(TransferDriverTest, AReadCountsEveryPercentUpToDoneWithTheRadiosImage) {
    auto& fake = Radio(Pattern());
    fake.slowLine = true;
    clock.onPause = [&] { fake.release(7); };
    const auto verdict = Drive(Direction::Read, [&](TransferDriver& d) { NoteProgress(d); });
    clock.onPause = nullptr;
    EXPECT_EQ(verdict, TransferVerdict{Outcome::Done});
    EXPECT_EQ(TransferImage(), Pattern());
    std::vector<int> everyPercent(101);
    std::iota(everyPercent.begin(), everyPercent.end(), 0);
    EXPECT_EQ(percents, everyPercent);
    EXPECT_TRUE(ui.messages.empty());
}

// One frame a tick: the progress is the share of the stream the port has taken.
TEST_F(TransferDriverTest, AWriteShowsEveryFrameItSendsAndEndsDone) {
    Radio(Bytes(frames::kImageSize, 0));
    std::ranges::copy(Pattern(), ImageOf(data.TransferBuffer));
    const auto verdict = Drive(Direction::Write, [&](TransferDriver& d) {
        EXPECT_FALSE(d.session().startOffered);
        NoteProgress(d);
    });
    EXPECT_EQ(verdict, TransferVerdict{Outcome::Done});
    EXPECT_EQ(RadioImage(), Pattern());
    std::vector<int> expected{0};
    for (int k = 1; k <= frames::kDataFrames + 1; ++k) {
        const int position = std::min(k * frames::kDataFrameSize, frames::kStreamSize);
        const int percent = ProgressAt(position, kProgressMaximum).percent;
        if (expected.back() != percent) expected.push_back(percent);
    }
    EXPECT_EQ(percents, expected);
}

// A question answered with Cancel fails the transfer with the question, on the driver as in the
// dialog; the user's Cancel in the dialog is a cancel, and a read leaves the image alone.
TEST_F(TransferDriverTest, FailuresEndWithTheirMessageInTheDriverAndTheDialogAlike) {
    const struct {
        Direction direction;
        const char* fault;
        TransferVerdict verdict;
    } cases[] = {
        {Direction::Read, "bad-end", {Outcome::Failed, "Receive Failed", kCorruptDiagnosis}},
        {Direction::Read,
         "corrupt=300",
         {Outcome::Failed, "Receive Checksum Failed", kCorruptDiagnosis}},
        {Direction::Read,
         "stop-after=2000",
         {Outcome::Failed, "Receive Timeout", StoppedDiagnosis(2000)}},
        {Direction::Write, "reject", {Outcome::Failed, "Data Download Failed", kRefusedDiagnosis}},
    };
    const auto inDialog = [&](Direction direction) {
        const auto play = [&](HeadlessDialog& d) { Play(d, 200); };
        if (direction == Direction::Read)
            Read(play);
        else
            Write(play);
        return *session->verdict;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        sim::Faults faults;
        ASSERT_TRUE(sim::AddFault(c.fault, faults));
        for (const bool dialog : {false, true}) {
            std::fill_n(ImageOf(data.TransferBuffer), layout::kImageSize, 0x11);
            Radio(Pattern(), faults);
            ui.answer(platform::Answer::Cancel);
            EXPECT_EQ(dialog ? inDialog(c.direction) : Drive(c.direction), c.verdict) << dialog;
            if (c.direction == Direction::Read) {
                EXPECT_EQ(TransferImage(), Bytes(layout::kImageSize, 0x11)) << dialog;
            }
        }
    }
    Read([&](HeadlessDialog& d) { ui.click(d, platform::IDCANCEL); });
    EXPECT_EQ(session->verdict, (TransferVerdict{Outcome::Cancelled, "", kNoEchoDiagnosis}));
}

TEST_F(TransferDriverTest, WithoutAPortTheTransferHasFailedBeforeOk) {
    clonePort.ClosePort();
    TransferDriver driver(*radio, clonePort, ImageOf(data.TransferBuffer), Direction::Read);
    EXPECT_EQ(
        driver.session().verdict,
        (TransferVerdict{Outcome::Failed, "Cannot access communications port", kNoEchoDiagnosis}));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Cannot access communications port"});
}

// After a Retry the read of a stream without its end frame listens again, while a checksum
// failure or a rejected write wants OK again; a second start then goes through.
TEST_F(TransferDriverTest, ARetryOffersOkOnlyWhereTheTransferStartsOver) {
    const struct {
        Direction direction;
        const char* fault;
        bool offered;
    } cases[] = {
        {Direction::Read, "bad-end", false},
        {Direction::Read, "corrupt=300", true},
        {Direction::Write, "reject", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        ui.messages.clear();
        sim::Faults faults;
        ASSERT_TRUE(sim::AddFault(c.fault, faults));
        Radio(Pattern(), faults);
        ui.answer(platform::Answer::Retry);
        bool asked = false;
        const auto verdict = Drive(c.direction, [&](TransferDriver& d) {
            if (asked || ui.messages.empty()) return;
            asked = true;
            EXPECT_EQ(d.session().startOffered, c.offered);
            EXPECT_EQ(ProgressOf(d.session()), TransferProgress{0});
            Radio(Pattern());
            if (d.session().startOffered) return d.start();
            port->feed(StreamOf(Pattern()));
        });
        EXPECT_TRUE(asked);
        EXPECT_EQ(verdict, TransferVerdict{Outcome::Done});
        EXPECT_EQ(ui.messages.size(), 1u);
    }
}

// What the console prints in place of the dialogs is what the dialogs show.
TEST_F(TransferDriverTest, TheTextsAreTheOnesTheDialogsShow) {
    const auto shown = [](const HeadlessDialog& d) {
        TransferTexts texts{d.caption(), {}};
        for (const auto& c : d.resource().controls) {
            const bool label = c.kind == platform::ControlKind::Label;
            if (label && (c.id < 0 || d.control(c.id).visible))
                texts.lines.push_back(c.id < 0 ? c.text : d.text(c.id));
        }
        return texts;
    };
    TransferTexts read, write, done;
    Read([&](HeadlessDialog& d) { read = shown(d); });
    Radio(Bytes(frames::kImageSize, 0));
    ui.whenShown("DlgWriteDone", [&](HeadlessDialog& d) { done = shown(d); });
    Write([&](HeadlessDialog& d) {
        write = shown(d);
        Play(d, 100);
    });
    EXPECT_EQ(InstructionTexts(Direction::Read), read);
    EXPECT_EQ(read.caption, "Get Data From Radio");
    EXPECT_EQ(InstructionTexts(Direction::Write), write);
    EXPECT_EQ(WriteDoneTexts(), done);
    EXPECT_EQ(done.lines.size(), 3u);
}

}  // namespace
