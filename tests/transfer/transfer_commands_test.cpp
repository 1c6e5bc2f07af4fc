// "Get Data From..." and "Send Data To...": the buffers and flags around a transfer.
#include <gtest/gtest.h>

#include <cstring>

#include "files/radio_file_header.h"
#include "model/image_map.h"
#include "resources/menu.h"
#include "shell/commands.h"
#include "shell/main_window.h"
#include "transfer/serial_port.h"
#include "transfer/transfer_fixture.h"

namespace {

class TransferCommandTest : public TransferTest {
  protected:
    TransferCommandTest() {
        ui.registerWindowClass({"KV640MainWin", "MainIcon", &MenuMM, WNDPROCMAIN});
        window = ui.createMainWindow("KV640MainWin", "KV-640 Programmer");
        appWindows().main = window;
        radio->ResetData();
    }
    platform::MainWindow* window = nullptr;
};

TEST_F(TransferCommandTest, AReceiveTakesTheRadiosDataAsNewUnsavedData) {
    Radio(Pattern());
    ui.whenShown("DlgWrite", [&](platform::HeadlessDialog& d) { Play(d, 10); });
    DispatchCommand(*radio, *window, CmdGetData);
    EXPECT_EQ(Bytes(ImageOf(RadioBuffer), ImageOf(RadioBuffer) + layout::kImageSize), Pattern());
    const RadioFileHeader h = ReadHeader(RadioBuffer);
    EXPECT_EQ(h.modelTag, "6400");
    EXPECT_EQ(h.layoutRevision, 1u);
    EXPECT_EQ(h.modelName, "Kavo KV-640");
    EXPECT_EQ(radio->modified, 1);
    EXPECT_EQ(radio->untitled, 1);
    EXPECT_EQ(window->caption(), "KV-640 Programmer - NONAME.kvf");
}

TEST_F(TransferCommandTest, AFailedReceiveLeavesTheFreshDefaultData) {
    radio->ResetData();
    std::vector<std::uint8_t> fresh(RadioBuffer, RadioBuffer + layout::kBlockSize);
    RadioBuffer[3000] ^= 0xFF;  // the data shown before
    radio->modified = 0;
    ui.whenShown("DlgWrite", [&](platform::HeadlessDialog& d) { ui.click(d, platform::IDCANCEL); });
    DispatchCommand(*radio, *window, CmdGetData);
    EXPECT_EQ(std::vector<std::uint8_t>(RadioBuffer, RadioBuffer + layout::kBlockSize), fresh);
    EXPECT_EQ(radio->modified, 0);
}

TEST_F(TransferCommandTest, WithoutAPortTheSetupComesFirst) {
    ClosePort();
    PortNumber = 0;
    DispatchCommand(*radio, *window, CmdGetData);  // the setup is cancelled
    DispatchCommand(*radio, *window, CmdSendData);
    EXPECT_EQ(ui.shownDialogs, (std::vector<std::string>{"DlgProcSetupPort", "DlgProcSetupPort"}));
}

TEST_F(TransferCommandTest, ASendWritesTheDataAndChangesNoFlag) {
    Radio(Bytes(frames::kImageSize, 0));
    const Bytes image = Pattern();
    std::copy(image.begin(), image.end(), ImageOf(RadioBuffer));
    radio->modified = 0;
    ui.answer(platform::Answer::Yes);  // the pattern is no valid data: send it all the same
    ui.answer(platform::Answer::No);   // and do not read it back
    ui.whenShown("DlgWrite", [&](platform::HeadlessDialog& d) { Play(d, 100); });
    DispatchCommand(*radio, *window, CmdSendData);
    EXPECT_EQ(Bytes(radioSide->side.image().begin(), radioSide->side.image().end()),
              Bytes(ImageOf(RadioBuffer), ImageOf(RadioBuffer) + layout::kImageSize));
    EXPECT_EQ(radio->modified, 0);
    EXPECT_EQ(ui.shownDialogs.back(), "DlgWriteDone");
}

}  // namespace
