// Whole clones through the program's transfer dialogs, played on the headless platform in real
// time, over the real serial port to kvradio-sim.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "model/data_set.h"
#include "model/image_map.h"
#include "platform/headless/dialog_runner.h"
#include "platform/headless/headless_host.h"
#include "qt_env.h"
#include "radio/c640.h"
#include "resources/dialogs.h"
#include "transfer/clone_frames.h"
#include "transfer/clone_port.h"
#include "transfer/transfer_dialogs.h"

namespace {

// kvradio-sim serving one transfer of its default image; ends by itself after it.
class OneTransferSim {
  public:
    explicit OneTransferSim(const std::string& args) {
        // The shell that popen starts splits args into words, so "--fault corrupt=700" arrives as
        // an option and its value, and "" adds nothing.
        const std::string command =
            std::string(KVCLONE_BINARY_DIR) + "/kvradio-sim --quiet --fast --once " + args;
        pipe_ = ::popen(command.c_str(), "r");
        char line[256] = "";
        // Blocks until the simulator prints its first line, the device to open. fgets keeps the
        // newline, which pop_back removes; if the start fails or prints nothing, device stays
        // empty.
        if (pipe_ && std::fgets(line, sizeof line, pipe_)) device = line;
        if (!device.empty()) device.pop_back();
    }
    ~OneTransferSim() {
        // pclose waits for the simulator to exit, so this returns only once its transfer is over.
        if (pipe_) ::pclose(pipe_);
    }
    std::string device;

  private:
    FILE* pipe_ = nullptr;
};

class CloneDialogsTest : public ::testing::Test {
  protected:
    CloneDialogsTest() {
        TestHost();  // the Qt core application, the real serial port and the event pump
        platform::setHost(&ui);
        radio = std::make_unique<C640>(data);
    }
    ~CloneDialogsTest() override {
        clonePort.ClosePort();
        // ui is destroyed with the fixture right after this body, so the global host must stop
        // pointing at it.
        platform::setHost(&TestHost());
    }
    bool Open(const std::string& device) {
        // Port 1 is looked up as "com1" in the profile, so the entry has to be there before
        // OpenPort runs.
        ui.memoryProfile.values["ports"]["com1"] = device;
        clonePort.PortNumber = 1;
        return clonePort.OpenPort(nullptr, "9600,N,8,2");
    }
    // Plays the transfer dialog: OK, then real time until it ends; and the completion dialog.
    void PlayTransfers() {
        // Handlers are set before the transfer call because the dialogs run inside it. redraws is
        // read here, while the dialog still exists.
        ui.whenShown("DlgWrite", [&](platform::HeadlessDialog& d) {
            ui.click(d, platform::IDOK);
            platform::RunUntilEnded(ui, d);
            redraws = d.control(IdcProgressBar).redraws;
        });
        ui.whenShown("DlgWriteDone",
                     [&](platform::HeadlessDialog& d) { ui.click(d, platform::IDOK); });
    }
    platform::HeadlessHost ui;
    DataSet data;
    std::unique_ptr<C640> radio;
    // Declared before clonePort, which is constructed with it and must be destroyed first.
    platform::SystemDeviceAccess deviceAccess;
    ClonePort clonePort{"KV-640 Programmer", deviceAccess};
    int redraws = 0;
};

TEST_F(CloneDialogsTest, ReadGetsTheSimulatorsImage) {
    OneTransferSim sim("");
    ASSERT_TRUE(Open(sim.device));
    PlayTransfers();
    // Zeroed so that a match below can come only from bytes received.
    std::memset(data.TransferBuffer, 0, sizeof data.TransferBuffer);
    ASSERT_TRUE(ReadFromRadio(*radio, clonePort, nullptr, ImageOf(data.TransferBuffer)));
    std::uint8_t expected[layout::kImageSize];
    radio->LoadDefaultImage(expected);
    EXPECT_EQ(std::memcmp(ImageOf(data.TransferBuffer), expected, layout::kImageSize), 0);
    EXPECT_GT(redraws, 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CloneDialogsTest, WriteIsConfirmedAndADamagedReadIsRefused) {
    {
        // The inner scope ends this simulator before the next one starts, as each serves a single
        // transfer.
        OneTransferSim sim("");
        ASSERT_TRUE(Open(sim.device));
        PlayTransfers();
        radio->LoadDefaultImage(ImageOf(data.TransferBuffer));
        EXPECT_TRUE(WriteToRadio(*radio, clonePort, nullptr, ImageOf(data.TransferBuffer)));
        EXPECT_EQ(ui.shownDialogs.back(), "DlgWriteDone");
    }
    OneTransferSim sim("--fault corrupt=700");
    ASSERT_TRUE(Open(sim.device));
    PlayTransfers();
    // Given in advance, since the message comes up inside ReadFromRadio.
    ui.answer(platform::Answer::Cancel);
    EXPECT_FALSE(ReadFromRadio(*radio, clonePort, nullptr, ImageOf(data.TransferBuffer)));
    // A count of one also shows that the write before it raised no message.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Receive Checksum Failed\n\nDiagnosis: the data came corrupted by line noise: use a "
              "shorter cable or another adapter.");
}

}  // namespace
