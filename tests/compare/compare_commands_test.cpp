// File > Compare With... and Open Backup... on the headless platform.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "files/backups.h"
#include "files/compare_dialog.h"
#include "files/radio_file_writer.h"
#include "model/image_map.h"
#include "resources/dlg_compare.h"
#include "support/radio_fixture.h"

namespace {

namespace fs = std::filesystem;

// Runs the compare and backup commands against a scripted user interface. ChooseSaved writes the
// present data set to a file and queues that file as the answer of the next file dialog; a test
// then changes or resets the data and calls the command, so file and memory differ in a known way.
// Each test starts from a new data set, and its folder is named by process id and removed at the
// end.
class CompareCommandsTest : public RadioTest {
  protected:
    CompareCommandsTest()
        : dir(fs::temp_directory_path() / ("kvclone-compare-" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
        radio->ResetData();
    }
    ~CompareCommandsTest() override { fs::remove_all(dir); }
    // Saves the data set as it is now, and chooses it in the next file dialog.
    void ChooseSaved(const std::string& name, const std::string& folder) {
        const std::string path = folder + "/" + name;
        ASSERT_TRUE(WriteRadioFile(*radio, nullptr, data.RadioBuffer, path, RadioFileForm::Standard));
        // The last value is where the name starts within the path: a folder of 6 characters plus
        // the slash gives 7.
        ui.chooseFileAs({true, path, name, 1, static_cast<int>(folder.size() + 1)});
    }
    fs::path dir;
};

TEST_F(CompareCommandsTest, CompareWithListsEachDifferenceOrSaysTheyAreTheSame) {
    ChooseSaved("same.kvf", dir.string());
    CompareWithFile(*radio, nullptr);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "NONAME.kvf and same.kvf hold the same data.");

    // Only the data in memory changes, as same.kvf was saved before. It still holds the value
    // shown as 4 (bright), so the line reads from 1 in the program to 4 in the file.
    ImageOf(data.RadioBuffer)[1856] = 0;  // the dimmer in the file differs from the data shown
    std::vector<std::string> lines;
    // The handler has to be set before the command shows the dialog. It copies the rows out so
    // that they can be checked after the call returns.
    ui.whenShown("DlgCompare", [&](platform::HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "Compare With same.kvf");
        EXPECT_EQ(d.text(IdcCompareHeading),
                  "1 difference, from NONAME.kvf (the data in the program) to same.kvf:");
        for (int k = 0; k < d.itemCount(IdcCompareList); ++k)
            lines.push_back(d.itemText(IdcCompareList, k));
        ui.click(d, platform::IDOK);
    });
    ui.chooseFileAs({true, (dir / "same.kvf").string(), "same.kvf", 1, 0});
    CompareWithFile(*radio, nullptr);
    EXPECT_EQ(lines, std::vector<std::string>{"Dimmer: 1 (dark) -> 4 (bright)"});
}

TEST_F(CompareCommandsTest, ABackupOpensUntitledSoThatSavingNeverChangesIt) {
    MakeBackupFolder();
    ImageOf(data.RadioBuffer)[1856] = 1;
    ChooseSaved("2026-01-02_030405.kvf", BackupFolder());
    // Copied before ResetData overwrites the buffer, so that the block can be matched later only
    // if OpenBackup loads it from the file.
    const std::vector<std::uint8_t> backup(data.RadioBuffer, data.RadioBuffer + layout::kBlockSize);
    radio->ResetData();
    OpenBackup(*radio, nullptr);
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].initialDirectory, BackupFolder());
    EXPECT_EQ(std::vector<std::uint8_t>(data.RadioBuffer, data.RadioBuffer + layout::kBlockSize), backup);
    EXPECT_TRUE(radio->file.untitled);
    EXPECT_FALSE(radio->file.modified);
    EXPECT_EQ(radio->file.fileTitle, "2026-01-02_030405.kvf");
}

}  // namespace
