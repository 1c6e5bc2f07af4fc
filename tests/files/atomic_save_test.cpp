// Saving radio files: whatever call fails, at whatever byte, the previous file stays whole and
// the failure is reported with the program's messages.
#include <filesystem>

#include "files/radio_file_writer.h"
#include "files_fixture.h"
#include "model/image_map.h"
#include "platform/stand_ins/faulty_file_system.h"

namespace {

using Call = platform::FaultyFileSystem::Call;

// Fixture with a full-sized old file on disk and freshly reset data in memory. Tests steer a save
// through disk, by its free space, its failing calls or its read-only paths, and then compare the
// file with old.
class SaveRadioFileTest : public FilesTest {
  protected:
    SaveRadioFileTest() {
        old = Bytes(layout::kBlockSize, 0x0f);
        path = WriteFile("radio.kvf", old);
        radio->ResetData();
    }
    int Save(RadioFileForm form = RadioFileForm::Standard) {
        return WriteRadioFile(*radio, radio->windows.main, data.RadioBuffer, path, form);
    }
    // The old file as it was, and nothing beside it.
    void ExpectOldFileWholeAndNoLeftovers() {
        EXPECT_EQ(ReadFileBytes(path), old);
        // The {} is the end iterator, so the distance is the number of entries: 1 is the old file
        // alone, and a temporary left behind would make it 2.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    }
    platform::FaultyFileSystem disk;
    Bytes old;
    std::string path;
};

TEST_F(SaveRadioFileTest, ReplacesTheFileOnlyWhenItIsWrittenWhole) {
    EXPECT_EQ(Save(), 1);
    EXPECT_EQ(ReadFileBytes(path), Bytes(data.RadioBuffer, data.RadioBuffer + layout::kBlockSize));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    ASSERT_EQ(disk.created.size(), 1u);
    // The temporary has to be made beside the target, because a rename cannot cross file systems.
    EXPECT_EQ(std::filesystem::path(disk.created[0]).parent_path(), dir);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SaveRadioFileTest, AWriteThatStopsAtAnyByteKeepsThePreviousFile) {
    const struct {
        RadioFileForm form;
        // Number of bytes the form writes; every shorter length, from 0 to size - 1, has to fail.
        long size;
    } forms[] = {{RadioFileForm::Standard, layout::kBlockSize},
                 {RadioFileForm::Dos, kDosFileLength}};
    for (const auto& f : forms) {
        for (long written = 0; written < f.size; ++written) {
            SCOPED_TRACE(written);
            disk.diskSpace = written;
            // ASSERT ends the test at the first bad length instead of repeating the failure for
            // thousands of them.
            ASSERT_EQ(Save(f.form), 0);
            ASSERT_EQ(LastMessage(), "Error writing file:\n" + path);
            ASSERT_EQ(ReadFileBytes(path), old);
        }
        ExpectOldFileWholeAndNoLeftovers();
    }
    disk.diskSpace = kDosFileLength;  // exactly enough for the DOS form
    EXPECT_EQ(Save(RadioFileForm::Dos), 1);
}

TEST_F(SaveRadioFileTest, EveryFailingCallKeepsThePreviousFileWithItsMessage) {
    // The message follows the call that failed, not the error: a full disk at Create means the
    // file cannot be created, at Close that writing it failed. Sync and Close are tried because
    // data that a write accepted can still fail to reach the disk there.
    const struct {
        Call call;
        std::errc error;
        const char* message;  // then the path
    } cases[] = {
        {Call::Create, std::errc::io_error, "Cannot create file:\n"},
        {Call::Create, std::errc::no_space_on_device, "Cannot create file:\n"},
        {Call::Write, std::errc::io_error, "Error writing file:\n"},
        {Call::Sync, std::errc::io_error, "Error writing file:\n"},
        {Call::Close, std::errc::no_space_on_device, "Error writing file:\n"},
        {Call::Replace, std::errc::io_error, "Error writing file:\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.call));
        // The assignment drops the previous case's failure, so one call fails at a time.
        disk.failing = {{c.call, c.error}};
        EXPECT_EQ(Save(), 0);
        EXPECT_EQ(LastMessage(), c.message + path);
        EXPECT_EQ(ui.messages.back().icon, platform::Icon::Stop);
        ExpectOldFileWholeAndNoLeftovers();
    }
}

TEST_F(SaveRadioFileTest, AFileThatCannotBeCreatedIsReported) {
    // No fault is set up here: the missing directory itself makes the creation fail.
    path = PathOf("no-such-directory/radio.kvf");
    EXPECT_EQ(Save(), 0);
    EXPECT_EQ(LastMessage(), "Cannot create file:\n" + path);
}

// The rename could replace a file that the user may not write; it must not.
TEST_F(SaveRadioFileTest, AFileThatMayNotBeWrittenIsNotReplaced) {
    disk.readOnly = {path};
    for (const auto form : {RadioFileForm::Standard, RadioFileForm::Dos}) {
        EXPECT_EQ(Save(form), 0);
        EXPECT_EQ(LastMessage(), "Cannot create file:\n" + path);
        // The refusal has to come before a temporary is made, not at the rename.
        EXPECT_TRUE(disk.created.empty());
        ExpectOldFileWholeAndNoLeftovers();
    }
}

}  // namespace
