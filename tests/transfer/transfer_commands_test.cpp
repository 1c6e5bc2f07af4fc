// "Get Data From..." and "Send Data To...": the buffers and flags around a transfer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "model/image_map.h"
#include "model/radio_file_header.h"
#include "resources/menu.h"
#include "shell/main_window_procedures.h"
#include "shell/menu_commands.h"
#include "support/test_folder.h"
#include "transfer/cable_test.h"
#include "transfer/clone_port.h"
#include "transfer/transfer_fixture.h"

namespace {

class TransferCommandTest : public TransferTest {
  protected:
    TransferCommandTest() {
        window = OpenMainWindow();
        radio->ResetData();
    }
    platform::MainWindow* window = nullptr;
};

TEST_F(TransferCommandTest, AReceiveTakesTheRadiosDataAsNewUnsavedData) {
    Radio(Pattern());
    ui.whenShown("DlgWrite", [&](platform::HeadlessDialog& d) { Play(d, 10); });
    DispatchCommand(*radio, program, *window, CmdGetData);
    EXPECT_EQ(Bytes(ImageOf(data.RadioBuffer), ImageOf(data.RadioBuffer) + layout::kImageSize),
              Pattern());
    const RadioFileHeader h = ReadHeader(data.RadioBuffer);
    EXPECT_EQ(h.modelTag, "6400");
    EXPECT_EQ(h.layoutRevision, 1u);
    EXPECT_EQ(h.modelName, "Kavo KV-640");
    EXPECT_TRUE(radio->file.modified);
    EXPECT_TRUE(radio->file.untitled);
    EXPECT_EQ(window->caption(), "*KV-640 Programmer - NONAME.kvf");  // not saved yet
}

// The history starts at the received data, which no file holds yet.
TEST_F(TransferCommandTest, UndoGoesBackToTheReceivedDataAndNoFurther) {
    radio->ResetData();
    ImageOf(data.TransferBuffer)[layout::kSettingsComment] = 'X';
    radio->CommitTransferIfChanged(false);
    ui.answer(platform::Answer::No);  // the change before is not saved
    Radio(Pattern());
    ui.whenShown("DlgWrite", [&](platform::HeadlessDialog& d) { Play(d, 10); });
    DispatchCommand(*radio, program, *window, CmdGetData);
    EXPECT_FALSE(window->isItemEnabled(CmdUndo));

    data.CopyRadioToTransfer();
    ImageOf(data.TransferBuffer)[layout::kSettingsComment] ^= 1;
    radio->CommitTransferIfChanged(false);
    DispatchCommand(*radio, program, *window, CmdUndo);
    EXPECT_EQ(Bytes(ImageOf(data.RadioBuffer), ImageOf(data.RadioBuffer) + layout::kImageSize),
              Pattern());
    EXPECT_TRUE(radio->file.modified);
    DispatchCommand(*radio, program, *window, CmdUndo);
    EXPECT_EQ(Bytes(ImageOf(data.RadioBuffer), ImageOf(data.RadioBuffer) + layout::kImageSize),
              Pattern());
}

// An open, edited file: Get Data, not saved, and the read then cancelled or failed. The data, its
// name and its history stay, as nothing was read.
TEST_F(TransferCommandTest, AReceiveThatDoesNotCompleteLeavesEverythingAsItWas) {
    const struct {
        const char* name;
        sim::Faults faults;
        std::function<void(platform::HeadlessDialog&)> play;
    } cases[] = {
        {"cancelled", {}, [&](platform::HeadlessDialog& d) { ui.click(d, platform::IDCANCEL); }},
        {"checksum failed", {.corrupt = 20}, [&](platform::HeadlessDialog& d) { Play(d, 100); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        radio->ResetData();
        radio->file.fileTitle = "mine.kvf";
        radio->file.filePath = "/data/mine.kvf";
        radio->file.untitled = false;
        radio->RefreshView();
        ImageOf(data.TransferBuffer)[layout::kSettingsComment] = 'X';
        radio->CommitTransferIfChanged(false);
        const Bytes before(data.RadioBuffer, data.RadioBuffer + layout::kBlockSize);
        Radio(Pattern(), c.faults);
        ui.answer(platform::Answer::No);      // the edit is not saved
        ui.answer(platform::Answer::Cancel);  // nor the read tried again
        ui.whenShown("DlgWrite", c.play);
        DispatchCommand(*radio, program, *window, CmdGetData);
        EXPECT_EQ(Bytes(data.RadioBuffer, data.RadioBuffer + layout::kBlockSize), before);
        EXPECT_EQ(radio->file.fileTitle, "mine.kvf");
        EXPECT_EQ(radio->file.filePath, "/data/mine.kvf");
        EXPECT_FALSE(radio->file.untitled);
        EXPECT_TRUE(radio->file.modified);
        EXPECT_EQ(window->caption(), "*KV-640 Programmer - mine.kvf");  // the edit not saved
        EXPECT_TRUE(window->isItemEnabled(CmdUndo));
    }
}

// Get Data asks about the changes for what comes next, a read; New still asks as for closing.
// Cancel leaves the data and reads nothing.
TEST_F(TransferCommandTest, GetDataAsksToSaveTheChangesBeforeReading) {
    radio->file.fileTitle = "mine.kvf";
    ImageOf(data.TransferBuffer)[layout::kSettingsComment] = 'X';
    radio->CommitTransferIfChanged(false);
    const Bytes before(data.RadioBuffer, data.RadioBuffer + layout::kBlockSize);
    const struct {
        int command;
        const char* question;
    } cases[] = {{CmdGetData, "Save the changes to mine.kvf before reading the radio?"},
                 {CmdNew, "mine.kvf has been changed.\nSave file before closing?"}};
    for (const auto& c : cases) {
        ui.answer(platform::Answer::Cancel);
        DispatchCommand(*radio, program, *window, c.command);
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.back().text, c.question);
        EXPECT_EQ(ui.messages.back().buttons, platform::Buttons::YesNoCancel);
    }
    EXPECT_TRUE(ui.shownDialogs.empty());
    EXPECT_EQ(Bytes(data.RadioBuffer, data.RadioBuffer + layout::kBlockSize), before);
    EXPECT_TRUE(radio->file.modified);
}

// Save after a read offers a name of its own in the data folder, not the file open before, and
// one that is not taken.
TEST_F(TransferCommandTest, SaveAfterAReceiveOffersANewName) {
    clock.advance(1798200000LL * 1000);  // 25 December 2026, noon
    const std::filesystem::path folder = NewTestFolder("kvclone-");
    radio->file.dataDir = folder.string();
    radio->file.dialogFileTitle = "mine.kvf";  // the file opened before
    for (const char* offered : {"KV-640 2026-12-25.kvf", "KV-640 2026-12-25 (2).kvf"}) {
        Radio(Pattern());
        ui.whenShown("DlgWrite", [&](platform::HeadlessDialog& d) { Play(d, 10); });
        DispatchCommand(*radio, program, *window, CmdGetData);
        ui.chooseFileAs(platform::ChosenFile(radio->file.dataDir + "/" + offered, 1));
        DispatchCommand(*radio, program, *window, CmdSave);
        ASSERT_FALSE(ui.fileDialogs.empty());
        EXPECT_EQ(ui.fileDialogs.back().fileName, offered);
        EXPECT_EQ(ui.fileDialogs.back().initialDirectory, folder.string());
    }
    std::filesystem::remove_all(folder);
}

TEST_F(TransferCommandTest, WithoutAPortTheSetupComesFirst) {
    clonePort.ClosePort();
    clonePort.PortNumber = 0;
    DispatchCommand(*radio, program, *window, CmdGetData);  // the setup is cancelled
    DispatchCommand(*radio, program, *window, CmdSendData);
    EXPECT_EQ(ui.shownDialogs, (std::vector<std::string>{"DlgProcSetupPort", "DlgProcSetupPort"}));
}

// A cable unplugged and plugged in again: its old device is closed, and the next transfer opens
// the port again instead of talking to the dead one.
TEST_F(TransferCommandTest, AGoneDeviceIsOpenedAgainByTheNextTransfer) {
    port->gone = true;
    ui.whenShown("DlgWrite", [&](platform::HeadlessDialog& d) {
        port = ports.openPort();
        Radio(Pattern());
        Play(d, 10);
    });
    DispatchCommand(*radio, program, *window, CmdGetData);
    EXPECT_EQ(ports.created, 2);
    EXPECT_TRUE(ports.live().empty());  // and closed after the transfer
    EXPECT_EQ(Bytes(ImageOf(data.RadioBuffer), ImageOf(data.RadioBuffer) + layout::kImageSize),
              Pattern());
    EXPECT_TRUE(ui.messages.empty());
}

// Still gone: the port's own message names the device, and the port setup follows.
TEST_F(TransferCommandTest, AGoneDeviceThatWillNotOpenIsNamed) {
    port->gone = true;
    ports.refuse["/dev/ttyUSB0"] = {platform::SerialOpen::CannotOpen, ""};
    DispatchCommand(*radio, program, *window, CmdSendData);  // the setup is cancelled
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"COM1: Cannot open port. (/dev/ttyUSB0)"});
    EXPECT_EQ(ui.shownDialogs, std::vector<std::string>{"DlgProcSetupPort"});
    EXPECT_EQ(clonePort.IsPortOpen(), 0);

    ports.refuse.clear();  // plugged in again
    ui.messages.clear();
    ui.whenShown("DlgWrite", [&](platform::HeadlessDialog& d) { ui.click(d, platform::IDCANCEL); });
    DispatchCommand(*radio, program, *window, CmdSendData);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.shownDialogs.back(), "DlgWrite");
}

TEST_F(TransferCommandTest, ASendWritesTheDataAndChangesNoFlag) {
    Radio(Bytes(frames::kImageSize, 0));
    const Bytes image = Pattern();
    std::copy(image.begin(), image.end(), ImageOf(data.RadioBuffer));
    radio->file.modified = false;
    ui.answer(platform::Answer::Yes);  // the pattern is no valid data: send it all the same
    ui.answer(platform::Answer::No);   // and do not read it back
    ui.whenShown("DlgWrite", [&](platform::HeadlessDialog& d) { Play(d, 100); });
    DispatchCommand(*radio, program, *window, CmdSendData);
    EXPECT_EQ(Bytes(radioSide->side.image().begin(), radioSide->side.image().end()),
              Bytes(ImageOf(data.RadioBuffer), ImageOf(data.RadioBuffer) + layout::kImageSize));
    EXPECT_FALSE(radio->file.modified);
    EXPECT_EQ(ui.shownDialogs.back(), "DlgWriteDone");
}

// Nothing is held between transfers: each opens the port as it starts and gives the device
// back when it is done, its lines dropped, so that another program can open it at once.
TEST_F(TransferCommandTest, AfterEachTransferTheDeviceIsFreeForAnotherProgram) {
    clonePort.ClosePort();
    Radio(Pattern());
    ui.answer(platform::Answer::Yes);  // Send Data: the pattern is sent all the same
    ui.answer(platform::Answer::Yes);  // and read back, on the same open port
    for (int k = 0; k < 3; ++k)        // the read, the write and its read-back
        ui.whenShown("DlgWrite", [&](platform::HeadlessDialog& d) { Play(d); });
    for (const int command : {CmdGetData, CmdSendData, CmdTestCable}) {
        SCOPED_TRACE(command);
        const std::size_t openedBefore = ports.opened.size();
        DispatchCommand(*radio, program, *window, command);
        EXPECT_EQ(ports.opened.size(), openedBefore + 1);  // one open for the whole command
        EXPECT_EQ(clonePort.IsPortOpen(), 0);
        EXPECT_EQ(ports.closesWithLinesUp, 0);
        const auto other = platform::createSerialPort();
        EXPECT_EQ(other->open("/dev/ttyUSB0", {}), platform::SerialOpen::Opened);
    }
    EXPECT_EQ(std::count(ui.shownDialogs.begin(), ui.shownDialogs.end(), "DlgWrite"), 3);
    EXPECT_EQ(Bytes(radioSide->side.image().begin(), radioSide->side.image().end()), Pattern());
}

}  // namespace

// Test Cable: the model query alone, and what its echo and the radio's reply say in one box.
TEST_F(TransferCommandTest, TestCableTellsTheEchoAndTheRadio) {
    const struct {
        const char* name;
        sim::Faults faults;
        LinkCheck check;
    } cases[] = {
        {"a good line", {}, LinkCheck::Answers},
        {"no echo", {.noEcho = true}, LinkCheck::NoEcho},
        {"no radio", {.noReply = true}, LinkCheck::NoAnswer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        Radio(Pattern(), c.faults);
        DispatchCommand(*radio, program, *window, CmdTestCable);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, CableTestText(c.check));
        EXPECT_EQ(ui.messages[0].caption, "Test Cable");
    }
    EXPECT_NE(CableTestText(LinkCheck::NoAnswer).find("Remove the display unit"),
              std::string::npos);
}
