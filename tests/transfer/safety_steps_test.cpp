// The steps around a clone that keep the data safe: the backup of every read, the checks before
// a write and the read-back after it, each switchable and kept in the settings file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>

#include "files/backups.h"
#include "model/image_map.h"
#include "platform/stand_ins/faulty_file_system.h"
#include "resources/menu.h"
#include "shell/main_window_procedures.h"
#include "shell/menu_commands.h"
#include "support/file_bytes.h"
#include "transfer/checked_send.h"
#include "transfer/safety_options.h"
#include "transfer/transfer_dialogs.h"
#include "transfer/transfer_fixture.h"

namespace {

class SafetyStepsTest : public TransferTest {
  protected:
    SafetyStepsTest() {
        window = OpenMainWindow();
        radio->ResetData();
        PlayTransfers(1);
    }
    void PlayTransfers(int count) {
        for (int k = 0; k < count; ++k)
            ui.whenShown("DlgWrite", [&](platform::HeadlessDialog& d) { Play(d); });
    }

    // The names in the backups folder, sorted.
    static std::vector<std::string> Backups() {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(BackupFolder(), error))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // A valid data set that differs from the radio's: channel 3 programmed on 146.520 MHz.
    void EditedData() {
        std::uint8_t* rec = ImageOf(data.RadioBuffer) + 8 * 2;
        const std::uint8_t channel[8] = {0x14, 0x65, 0x20, 0x00, 0x06, 0x00, 0x08, 0x40};
        std::memcpy(rec, channel, 8);
    }
    Bytes RadioImage() const {
        return Bytes(radioSide->side.image().begin(), radioSide->side.image().end());
    }

    platform::MainWindow* window = nullptr;
};

TEST_F(SafetyStepsTest, EveryReadIsKeptBeforeItReachesRadioBuffer) {
    Radio(Pattern());
    // Sees, when the backup file is created, whether RadioBuffer already holds the image read.
    platform::FaultyFileSystem files;
    std::vector<bool> imageInRadioBuffer;
    files.onCreate = [&](const std::string&) {
        imageInRadioBuffer.push_back(
            std::memcmp(ImageOf(data.RadioBuffer), Pattern().data(), layout::kImageSize) == 0);
    };
    DispatchCommand(*radio, program, *window, CmdGetData);

    const auto backups = Backups();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_TRUE(std::regex_match(backups[0], std::regex(R"(\d{4}-\d\d-\d\d_\d{6}\.kvf)")));
    EXPECT_EQ(ImageIn(ReadFileBytes(BackupFolder() + "/" + backups[0])), Pattern());
    EXPECT_EQ(imageInRadioBuffer, std::vector<bool>{false});
    EXPECT_EQ(Bytes(ImageOf(data.RadioBuffer), ImageOf(data.RadioBuffer) + layout::kImageSize), Pattern());
}

// By the order of their dated names; the one just written stays even when the clock is behind.
TEST_F(SafetyStepsTest, OnlyTheNewestBackupsAreKept) {
    MakeBackupFolder();
    for (int k = 0; k < 50; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "1999-01-01_0000%02d.kvf", k);
        std::ofstream(BackupFolder() + "/" + name) << "old";
    }
    std::ofstream(BackupFolder() + "/notes.txt") << "not a backup";
    Radio(Pattern());
    DispatchCommand(*radio, program, *window, CmdGetData);

    const auto backups = Backups();
    EXPECT_EQ(backups.size(), 51u);  // 50 backups and the notes
    EXPECT_EQ(std::count(backups.begin(), backups.end(), "1999-01-01_000000.kvf"), 0);
    EXPECT_EQ(std::count(backups.begin(), backups.end(), "1999-01-01_000001.kvf"), 1);
    EXPECT_EQ(std::count(backups.begin(), backups.end(), "notes.txt"), 1);
    EXPECT_EQ(ImageIn(ReadFileBytes(BackupFolder() + "/" + backups.front())), Pattern());
}

TEST_F(SafetyStepsTest, AFailedBackupIsReportedAndTheReadGoesOn) {
    Radio(Pattern());
    platform::FaultyFileSystem files;
    files.fail(platform::FaultyFileSystem::Call::Create);
    DispatchCommand(*radio, program, *window, CmdGetData);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("The backup of the data read from the radio could not be"),
              std::string::npos);
    EXPECT_EQ(Bytes(ImageOf(data.RadioBuffer), ImageOf(data.RadioBuffer) + layout::kImageSize), Pattern());
}

TEST_F(SafetyStepsTest, TheOptionsMenuSwitchesEachStepAndTheSettingsFileKeepsIt) {
    Radio(Pattern());
    const struct {
        int command;
        SafetyOption option;
        const char* key;
    } switches[] = {
        {CmdCheckBeforeWrite, SafetyOption::CheckBeforeWrite, "CheckBeforeWrite"},
        {CmdVerifyAfterWrite, SafetyOption::VerifyAfterWrite, "VerifyAfterWrite"},
        {CmdBackupReads, SafetyOption::BackupReads, "BackupReads"},
    };
    for (const auto& s : switches) {
        EXPECT_TRUE(SafetyEnabled(*radio, s.option)) << s.key;
        DispatchCommand(*radio, program, *window, s.command);
        EXPECT_EQ(ui.profile().getString(radio->settingsSection, s.key, "", 8), "0");
        EXPECT_FALSE(window->isMenuChecked(s.command)) << s.key;
    }
    DispatchCommand(*radio, program, *window, CmdGetData);
    EXPECT_TRUE(Backups().empty());
    DispatchCommand(*radio, program, *window, CmdBackupReads);
    EXPECT_TRUE(SafetyEnabled(*radio, SafetyOption::BackupReads));
    EXPECT_TRUE(window->isMenuChecked(CmdBackupReads));
}

// Enter, the answer of a hurried user, sends nothing; each problem says where it is mended.
TEST_F(SafetyStepsTest, AProblemAsksFirstAndNoIsTheDefault) {
    Radio(Bytes(frames::kImageSize, 0));
    ImageOf(data.RadioBuffer)[6] = 60;  // channel 1's tone outside the table
    DispatchCommand(*radio, program, *window, CmdSendData);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "The data to be sent has problems:\n\nChannel 1: encode tone index 60 is outside "
              "the tone table; fix it in Memory > View or Memory > Grid\n\nSend it to the radio "
              "anyway?");
    EXPECT_EQ(ui.messages[0].buttons, platform::Buttons::YesNoDefaultNo);
    EXPECT_EQ(ui.messages[0].answer, platform::Answer::No);
    EXPECT_EQ(RadioImage(), Bytes(frames::kImageSize, 0));
    EXPECT_TRUE(ui.shownDialogs.empty());
}

// The completion dialog says to remove the cable: it comes after the read-back that needs it.
TEST_F(SafetyStepsTest, TheCableStaysUntilTheReadBackIsDone) {
    Radio(Bytes(frames::kImageSize, 0));
    EditedData();
    PlayTransfers(1);  // the read-back
    std::vector<std::string> messagesBeforeDone;
    ui.whenShown("DlgWriteDone", [&](platform::HeadlessDialog& d) {
        messagesBeforeDone = MessageTexts();
        ui.click(d, platform::IDOK);
    });
    EXPECT_TRUE(SendWithSafetySteps(*radio, clonePort, window));
    EXPECT_EQ(ui.shownDialogs, (std::vector<std::string>{"DlgWrite", "DlgWrite", "DlgWriteDone"}));
    ASSERT_EQ(messagesBeforeDone.size(), 2u);
    EXPECT_EQ(messagesBeforeDone[1], "The radio holds exactly the data that was sent.");
}

TEST_F(SafetyStepsTest, AVerifyFindsTheByteTheRadioDidNotKeep) {
    sim::Faults faults;
    faults.changeStored = 16 + 1;  // channel 3, receive
    Radio(Bytes(frames::kImageSize, 0), faults);
    EditedData();
    PlayTransfers(1);                  // and the read-back
    ui.answer(platform::Answer::Yes);  // read it back
    EXPECT_FALSE(SendWithSafetySteps(*radio, clonePort, window));
    EXPECT_EQ(ui.shownDialogs,
              (std::vector<std::string>{"DlgWrite", "DlgWrite", "DlgCompare", "DlgWriteDone"}));
    EXPECT_EQ(ui.messages.back().text,
              "The radio does not hold the data that was sent.\nDiffering: Channel 3");
    EXPECT_EQ(Backups().size(), 1u);  // the read-back is a read like any other
}

TEST_F(SafetyStepsTest, AVerifyOfACleanWritePasses) {
    Radio(Bytes(frames::kImageSize, 0));
    EditedData();
    PlayTransfers(1);
    const Bytes sent(data.RadioBuffer, data.RadioBuffer + layout::kBlockSize);
    EXPECT_TRUE(SendWithSafetySteps(*radio, clonePort, window));
    EXPECT_EQ(ui.messages.back().text, "The radio holds exactly the data that was sent.");
    EXPECT_EQ(Bytes(data.RadioBuffer, data.RadioBuffer + layout::kBlockSize), sent);  // the data set stays
}

}  // namespace
