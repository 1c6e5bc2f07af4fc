// The start sequence that OK runs in either direction, with no cable on the port: one message
// for the missing echo, and Cancel heard while the pings wait.
#include <gtest/gtest.h>

#include "transfer/clone_frames.h"
#include "transfer/clone_port.h"
#include "transfer/transfer_fixture.h"

namespace {

using platform::HeadlessDialog;
using platform::IDCANCEL;
using platform::IDOK;

const std::string kCable = "INFO: Cloning Cable is not connected to the currently selected port";

class StartSequenceTest : public TransferTest {
  protected:
    struct Direction {
        const char* name;
        bool (StartSequenceTest::*run)(const std::function<void(HeadlessDialog&)>&);
    };
    const Direction kDirections[2] = {{"read", &StartSequenceTest::Read},
                                      {"write", &StartSequenceTest::Write}};

    int PingsWritten() const {
        return static_cast<int>(port->written.size() / frames::kPingFrame.size());
    }
};

// Cancel comes while the third ping waits for its echo; an OK pressed before it is passed
// over. Nothing more goes out and nothing more is said once the dialog has ended.
TEST_F(StartSequenceTest, CancelWhilePingingEndsTheStart) {
    for (const auto& direction : kDirections) {
        ui.messages.clear();
        port->written.clear();
        HeadlessDialog* dialog = nullptr;
        std::size_t writtenAtCancel = 0;
        clock.onPause = [&] {
            if (PingsWritten() == 2 && !dialog->ended()) ui.click(*dialog, IDOK);
            if (PingsWritten() < 3 || dialog->ended()) return;
            writtenAtCancel = port->written.size();
            ui.click(*dialog, IDCANCEL);
        };
        const auto before = clock.milliseconds();
        EXPECT_FALSE((this->*direction.run)([&](HeadlessDialog& d) {
            dialog = &d;
            ui.click(d, IDOK);
        })) << direction.name;
        clock.onPause = nullptr;
        EXPECT_EQ(port->written.size(), writtenAtCancel) << direction.name;
        EXPECT_EQ(MessageTexts(), std::vector<std::string>{Told(kCable, kNoEchoDiagnosis)})
            << direction.name;
        EXPECT_LT(clock.milliseconds() - before, 3 * 4010) << direction.name;
        EXPECT_FALSE(port->hasArrivalCall()) << direction.name;
    }
}

// A port that is gone in the middle of the start cannot be armed again: the dialog ends with
// that message once, and the rest of the pings are not tried.
TEST_F(StartSequenceTest, APortLostWhilePingingEndsTheStart) {
    for (const auto& direction : kDirections) {
        ui.messages.clear();
        clonePort.PortNumber = 1;
        clonePort.OpenPort(nullptr, kCloneLineSettings);
        const auto opened = clock.milliseconds();
        clock.onPause = [&] {
            if (clock.milliseconds() - opened > 5000 && clonePort.IsPortOpen())
                clonePort.ClosePort();
        };
        EXPECT_FALSE((this->*direction.run)([&](HeadlessDialog& d) { ui.click(d, IDOK); }))
            << direction.name;
        clock.onPause = nullptr;
        EXPECT_EQ(MessageTexts(), (std::vector<std::string>{
                                      Told(kCable, kNoEchoDiagnosis),
                                      Told("Cannot access communications port", kNoEchoDiagnosis)}))
            << direction.name;
    }
}

}  // namespace
