// Reading the radio through the read dialog, against the scripted port and the manual clock.
#include <gtest/gtest.h>

#include "model/image_map.h"
#include "resources/dialogs.h"
#include "transfer/clone_frames.h"
#include "transfer/clone_port.h"
#include "transfer/pixel_canvas.h"
#include "transfer/transfer_fixture.h"

namespace {

using platform::HeadlessDialog;
using platform::IDOK;

// The first text is for a cable that echoes nothing, the second for one whose echo is missing only
// at the read request.
const std::string kCable = "INFO: Cloning Cable is not connected to the currently selected port";
const std::string kE2 = "E2: Cloning Cable is not connected to the currently selected port";

// Empties only an answer of full stream length, so the shorter model reply still arrives and the
// start runs to its end.
void DropTheStream(Bytes& answer) {
    if (answer.size() == frames::kStreamSize) answer.clear();
}

// Fills the transfer image with 0x11 before each test, so a failed or cancelled read can be
// checked to have written nothing into it.
class ReadTest : public TransferTest {
  protected:
    ReadTest() { std::fill_n(ImageOf(data.TransferBuffer), layout::kImageSize, 0x11); }
    const Bytes untouched = Bytes(layout::kImageSize, 0x11);
};

TEST_F(ReadTest, ReadsTheRadiosImageAfterPingsModelQueryAndRequest) {
    Radio(Pattern());
    std::string caption, text, percent;
    // Starts as true so that the check below fails if the dialog's steps never run.
    bool okDuringStream = true;
    EXPECT_TRUE(Read([&](HeadlessDialog& d) {
        caption = d.caption();
        text = d.text(IdcSendText);
        EXPECT_FALSE(d.control(IdcReceiveText).visible);
        EXPECT_EQ(d.focusedControl(), IDOK);
        // The whole start, from the first ping to the read request, runs inside this click. The
        // next line therefore sees the button as it is while the stream is awaited.
        ui.click(d, IDOK);
        okDuringStream = d.isEnabled(IDOK);
        Ticks(d, 10);
        PixelCanvas canvas(102, 20);
        d.deliver(platform::DrawItem{IdcProgressBar, &canvas});
        percent = canvas.text;
    }));
    EXPECT_EQ(TransferImage(), Pattern());
    EXPECT_EQ(caption, "Get Data From Radio");
    EXPECT_EQ(text, "Click OK to Receive data from radio.");
    EXPECT_FALSE(okDuringStream);
    EXPECT_EQ(percent, "100%");
    EXPECT_TRUE(ui.messages.empty());
    Bytes expected;
    auto add = [&](const auto& frame, int times) {
        for (int i = 0; i < times; ++i) expected.insert(expected.end(), frame.begin(), frame.end());
    };
    add(frames::kPingFrame, 20);
    add(frames::kModelQueryFrame, 1);
    add(frames::kPingFrame, 20);
    add(frames::kReadRequestFrame, 1);
    // Compares everything written, so one ping too many or a repeated request fails as well.
    EXPECT_EQ(port->written, expected);
    EXPECT_FALSE(port->hasArrivalCall());
}

// Each failure of a complete or broken stream asks Retry or Cancel; Cancel leaves the image.
TEST_F(ReadTest, BadStreamsAskAndCancelLeavesTheImage) {
    // The first two streams arrive in full and fail on their content; the third stops, and its
    // diagnosis names the 2000 bytes that came.
    const struct {
        const char* fault;
        const char* question;
        std::string diagnosis;
    } cases[] = {{"bad-end", "Receive Failed", kCorruptDiagnosis},
                 {"corrupt=300", "Receive Checksum Failed", kCorruptDiagnosis},
                 {"stop-after=2000", "Receive Timeout", StoppedDiagnosis(2000)}};
    for (const auto& c : cases) {
        ui.messages.clear();
        sim::Faults faults;
        ASSERT_TRUE(sim::AddFault(c.fault, faults));
        Radio(Pattern(), faults);
        ui.answer(platform::Answer::Cancel);
        EXPECT_FALSE(Read([&](HeadlessDialog& d) { Play(d, 30); })) << c.fault;
        // Even a stream that arrived in full must not reach the transfer image before it has
        // passed its tests.
        EXPECT_EQ(TransferImage(), untouched) << c.fault;
        ASSERT_EQ(ui.messages.size(), 1u) << c.fault;
        EXPECT_EQ(ui.messages[0].text, Told(c.question, c.diagnosis));
        EXPECT_EQ(ui.messages[0].caption, "Communications Error");
        EXPECT_EQ(ui.messages[0].buttons, platform::Buttons::RetryCancel);
    }
}

TEST_F(ReadTest, TimeoutComesTenTicksAfterTheLastByte) {
    sim::Faults faults;
    faults.stopAfter = 1000;
    Radio(Pattern(), faults);
    int ticks = 0;
    ui.answer(platform::Answer::Cancel);
    Read([&](HeadlessDialog& d) {
        ui.click(d, IDOK);
        d.deliverPosted();  // the 1000 bytes
        EXPECT_EQ(session->streamPos, 1000);
        // Counts the ticks after which no question has been asked. Ticks 1 to 9 add one each and
        // the tenth brings the message; 30 leave room for a late timeout to show as a higher
        // count.
        Ticks(d, 30, [&] { ticks += ui.messages.empty(); });
    });
    EXPECT_EQ(ticks, 9);  // the tenth tick asks
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{Told("Receive Timeout", StoppedDiagnosis(1000))});
}

// The timeout runs from the last byte of the stream. When no such byte has come it does not start,
// so even a long wait asks nothing and Cancel is the way out.
TEST_F(ReadTest, NothingAfterTheRequestWaitsUntilCancel) {
    Radio(Pattern()).tamper = DropTheStream;
    EXPECT_FALSE(Read([&](HeadlessDialog& d) {
        Play(d, 1000);
        EXPECT_FALSE(d.ended());
        ui.click(d, platform::IDCANCEL);
    }));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(TransferImage(), untouched);
}

TEST_F(ReadTest, RetryAfterAFailedEndTestListensAgain) {
    auto& fake = Radio(Pattern(), {.badEnd = true});
    ui.answer(platform::Answer::Retry);
    EXPECT_TRUE(Read([&](HeadlessDialog& d) {
        Play(d, 5);
        ASSERT_EQ(MessageTexts(),
                  std::vector<std::string>{Told("Receive Failed", kCorruptDiagnosis)});
        // Retry after a bad end keeps the transfer open: OK stays disabled and the stream starts
        // again at byte 0. The radio can then send once more without a new request.
        EXPECT_FALSE(d.isEnabled(IDOK));
        EXPECT_TRUE(session->transferStarted);
        EXPECT_EQ(session->streamPos, 0);
        fake.tamper = nullptr;
        port->feed(StreamOf(Pattern()));
        Ticks(d, 5);
    }));
    EXPECT_EQ(TransferImage(), Pattern());
}

// Unlike a failed end test, these two failures close the transfer, so the user has to press OK and
// the whole start runs again.
TEST_F(ReadTest, RetryAfterChecksumOrTimeoutOffersOkAgain) {
    for (const char* fault : {"corrupt=300", "stop-after=100"}) {
        ui.messages.clear();
        sim::Faults faults;
        sim::AddFault(fault, faults);
        Radio(Pattern(), faults);
        ui.answer(platform::Answer::Retry);
        EXPECT_TRUE(Read([&](HeadlessDialog& d) {
            Play(d, 15);
            ASSERT_EQ(ui.messages.size(), 1u) << fault;
            EXPECT_TRUE(d.isEnabled(IDOK)) << fault;
            EXPECT_EQ(d.focusedControl(), IDOK);
            EXPECT_FALSE(session->transferStarted);
            // Puts a sound radio in place of the faulty one before the second OK, while the same
            // dialog stays open.
            Radio(Pattern());
            Play(d, 10);
        })) << fault;
        EXPECT_EQ(TransferImage(), Pattern());
    }
}

TEST_F(ReadTest, TenthCommErrorAtTheStartAsksBadReceiveData) {
    Radio(Pattern()).tamper = DropTheStream;
    ui.answer(platform::Answer::Cancel);
    int errors = 0;
    EXPECT_FALSE(Read([&](HeadlessDialog& d) {
        ui.click(d, IDOK);
        // The count goes up after the tick, so the error that ends the dialog is included. The
        // limit of 20 only keeps the loop from running on if the dialog stays open.
        for (; errors < 20 && !d.ended(); ++errors) {
            port->failNextRead();
            Ticks(d, 1);
        }
    }));
    EXPECT_EQ(errors, 10);
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{Told("Bad Receive Data", kCorruptDiagnosis)});
}

// A comm event is tested even when the same notification brought bytes: a line error with
// only the first byte in starts the stream over.
TEST_F(ReadTest, ACommEventWithTheFirstByteStartsTheStreamOver) {
    Radio(Pattern()).tamper = DropTheStream;
    Read([&](HeadlessDialog& d) {
        ui.click(d, IDOK);
        std::uint8_t none = 0;
        port->failNextRead();
        port->read(&none, 1);  // the line error is now pending
        // Put straight into the queue rather than fed, so that the one notification below meets
        // both the byte and the pending error.
        port->waiting.push_back(0xFE);
        d.deliver(platform::SerialNotify{0x0005});
        EXPECT_EQ(session->streamPos, 0);
        // One of the ten tries is used up, which fits the tenth error being the one that asks.
        EXPECT_EQ(session->errorRetries, 9);
        ui.click(d, platform::IDCANCEL);
    });
}

// The dialog listens as soon as it is open: a stream sent from the radio's side is taken without
// OK, and nothing is written to the port.
TEST_F(ReadTest, AStreamSentBeforeOkIsRead) {
    EXPECT_TRUE(Read([&](HeadlessDialog& d) {
        port->feed(StreamOf(Pattern()));
        d.deliverPosted();
    }));
    EXPECT_EQ(TransferImage(), Pattern());
    EXPECT_TRUE(port->written.empty());
}

// No radio: nothing comes back. Each ping waits out its deadline of 3 to 4 seconds, and ten
// seconds after OK without a byte back the read ends with the cable message, said once.
TEST_F(ReadTest, CableOnAnotherPort) {
    EXPECT_FALSE(Read([&](HeadlessDialog& d) {
        const auto before = clock.milliseconds();
        ui.click(d, IDOK);
        // The ten seconds pass inside the click. With waits of 3 to 4 seconds they end during the
        // third or fourth ping (3 x 3 = 9, 3 x 4 = 12), so the upper bound shows that the check
        // does not wait for that ping's own deadline.
        EXPECT_GE(clock.milliseconds() - before, 10000);
        EXPECT_LE(clock.milliseconds() - before, 10100);
        EXPECT_TRUE(d.ended());
    }));
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{Told(kCable, kNoEchoDiagnosis)}));
    EXPECT_EQ(ui.messages[0].caption, "Commication Error");
    // The verdict keeps message and diagnosis apart, while the message box shows them joined by
    // Told.
    EXPECT_EQ(session->verdict,
              (TransferVerdict{TransferVerdict::Outcome::Failed, kCable, kNoEchoDiagnosis}));
    EXPECT_EQ(TransferImage(), untouched);
}

TEST_F(ReadTest, MissingEchoOfTheRequestOnlyOrNoModelReply) {
    // The cable echoes 250 bytes: 20 pings of 6, the model query of 10 and 20 more pings. It falls
    // silent just as the request goes out.
    Radio(Pattern()).cableLeft = 20 * 6 + 10 + 20 * 6;
    Read([&](HeadlessDialog& d) {
        ui.click(d, IDOK);
        // This message does not end the dialog; it goes on waiting for the stream until Cancel.
        EXPECT_FALSE(d.isEnabled(IDOK));
        ui.click(d, platform::IDCANCEL);
    });
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{kE2});

    // Without a reply to the model query the read goes on.
    ui.messages.clear();
    Radio(Pattern(), {.noReply = true});
    EXPECT_TRUE(Read([&](HeadlessDialog& d) { Play(d, 10); }));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{
                                  Told("Time out waiting for Radio response", kNoAnswerDiagnosis)});
    EXPECT_EQ(ui.messages[0].caption, "Commication Error");
}

// The cable check counts from each start: a cable that went silent after a Retry ends the
// next start ten seconds after its OK, as it would the first.
TEST_F(ReadTest, TheCableCheckCountsFromEachStart) {
    auto& fake = Radio(Pattern(), {.corrupt = 300});
    ui.answer(platform::Answer::Retry);
    EXPECT_FALSE(Read([&](HeadlessDialog& d) {
        Play(d, 15);
        ASSERT_TRUE(d.isEnabled(IDOK));
        // From here nothing is echoed. Bytes heard during the first start must not count as a sign
        // of the cable in the second.
        fake.cableLeft = 0;
        const auto before = clock.milliseconds();
        ui.click(d, IDOK);
        EXPECT_TRUE(d.ended());
        EXPECT_LE(clock.milliseconds() - before, 10100);
    }));
    EXPECT_EQ(session->verdict->message, kCable);
    EXPECT_EQ(TransferImage(), untouched);
}

TEST_F(ReadTest, FirstBytePreambleEndsThePingingOfAPhase) {
    Radio(Pattern());
    int pings = 0;
    std::uint8_t last = 0;
    // Wraps the handler already on the port: the old one is copied into the capture and called
    // first, so the echo still comes before the extra answer.
    port->onWrite = [&, echo = port->onWrite](const Bytes& sent) {
        echo(sent);
        // The handler looks at one byte per call, so a ping is known by its last two bytes, the
        // ping command and then the terminator.
        const bool pinged = last == frames::CmdPing && sent[0] == frames::kTerminator;
        last = sent[0];
        // Ping 1 is the only one of phase 0, and ping 21 the last of phase 1, so the second answer
        // can no longer shorten anything.
        if (pinged && (++pings == 1 || pings == 21)) port->feed({0xFE, 0x00});  // an answer
    };
    EXPECT_TRUE(Read([&](HeadlessDialog& d) { Play(d, 10); }));
    EXPECT_EQ(pings, 20 + 1);  // phase 0 stops after one ping, phase 1 pings 20 times
}

TEST_F(ReadTest, WithoutAPortTheDialogEndsAtOnce) {
    clonePort.ClosePort();
    // The dialog ends while it opens, so the steps passed to Read must never run.
    EXPECT_FALSE(Read([&](HeadlessDialog&) { ADD_FAILURE() << "the dialog stayed open"; }));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, Told("Cannot access communications port", kNoEchoDiagnosis));
    EXPECT_EQ(ui.messages[0].caption, "");
}

TEST_F(ReadTest, CancelDuringTheStreamChangesNothing) {
    // Stopping at 2400 bytes keeps the stream unfinished, so Cancel meets a transfer with data
    // already in. No question follows, unlike after a timeout.
    Radio(Pattern(), {.stopAfter = 2400});
    EXPECT_FALSE(Read([&](HeadlessDialog& d) {
        Play(d, 2);
        ui.click(d, platform::IDCANCEL);
    }));
    EXPECT_EQ(TransferImage(), untouched);
    EXPECT_TRUE(ui.messages.empty());
}

// A cable pulled in the middle of the stream, or of the start, ends the read at the next tick
// or wait with its own message; the image stays as it was.
TEST_F(ReadTest, ACablePulledEndsTheReadAtOnce) {
    const std::string told = Told(kPulled, kCableGoneDiagnosis);
    Radio(Pattern(), {.stopAfter = 2400});
    EXPECT_FALSE(Read([&](HeadlessDialog& d) {
        Play(d, 2);
        port->gone = true;
        // One tick is enough: a lost device does not wait for the ten ticks of the timeout.
        Ticks(d, 1);
        EXPECT_TRUE(d.ended());
    }));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{told});
    EXPECT_EQ(ui.messages[0].caption, "Communications Error");
    EXPECT_EQ(session->verdict->message, kPulled);
    EXPECT_EQ(TransferImage(), untouched);

    ui.messages.clear();
    // Plugged in again: the port opens the device anew for the next read.
    clonePort.OpenPort(nullptr, "9600,N,8,2");
    // The fixture's pointer is renewed first, so that the radio and the checks below work on the
    // reopened port.
    port = ports.openPort();
    // Three pings of 6 bytes get their echo. The first pause with 18 bytes written then pulls the
    // cable, so the loss is met by a wait of the start and not by a tick of the stream.
    Radio(Pattern()).cableLeft = 3 * 6;
    clock.onPause = [&] {
        if (port->written.size() >= 3 * 6) port->gone = true;
    };
    EXPECT_FALSE(Read([&](HeadlessDialog& d) { ui.click(d, IDOK); }));
    clock.onPause = nullptr;
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{told});
    EXPECT_EQ(TransferImage(), untouched);
}

// While the start waits for a byte the window is repainted, and the ticks and notifications
// that come meanwhile leave the bytes it waits for alone.
TEST_F(ReadTest, WaitsKeepTheWindowPaintedAndTheirBytes) {
    auto& fake = Radio(Pattern());
    fake.slowLine = true;
    HeadlessDialog* dialog = nullptr;
    // Each pause lets one byte through and then re-enters the dialog with a tick and a
    // notification. If either took that byte, the start would miss it and report a missing echo or
    // reply.
    clock.onPause = [&] {
        fake.release(1);
        ui.tick(*dialog, 1);
        dialog->deliver(platform::SerialNotify{0x0001});
    };
    EXPECT_TRUE(Read([&](HeadlessDialog& d) {
        // Must be set before Play, as the pause hook uses the pointer as soon as the start waits.
        dialog = &d;
        // Lets the stream through in bulk once the start is over; one byte a pause is meant for
        // the start only.
        Play(d, 10, [&] { fake.release(frames::kStreamSize); });
    }));
    EXPECT_TRUE(ui.messages.empty());
    // The start waits for 250 echoed bytes up to the second round of pings and 50 of the model
    // reply. At one byte a pause that makes 300, and the echo of the request comes on top.
    EXPECT_GT(clock.pauses, 300);
    EXPECT_EQ(TransferImage(), Pattern());
}

TEST_F(ReadTest, HelpAndClose) {
    Read([&](HeadlessDialog& d) {
        ui.click(d, platform::IDHELP);
        // Closing the window ends the dialog without OK, after Help has left it open.
        ui.close(d);
    });
    ASSERT_EQ(ui.helpCalls.size(), 1u);
    EXPECT_EQ(ui.helpCalls[0].request.context, 102);
    EXPECT_EQ(ui.helpCalls[0].file, radio->helpPath);
}

}  // namespace
