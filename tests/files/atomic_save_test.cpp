#include "files/atomic_save.h"

#include <filesystem>

#include "files/radio_file_writer.h"
#include "files_fixture.h"
#include "model/image_map.h"
#include "platform/headless/faulty_file_system.h"

namespace {

class AtomicSaveTest : public FilesTest {
  protected:
    AtomicSaveTest() {
        old = Bytes(layout::kBlockSize, 0x0f);
        path = WriteFile("radio.kvf", old);
        radio->ResetData();
    }
    int Save(RadioFileForm form = RadioFileForm::Standard) {
        return WriteRadioFile(*radio, appWindows().main, RadioBuffer, path, form);
    }
    void ExpectOldFileWholeAndNoLeftovers() {
        EXPECT_EQ(ReadFileBytes(path), old);
        EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(path)));
    }
    platform::FaultyFileSystem disk;
    Bytes old;
    std::string path;
};

TEST_F(AtomicSaveTest, ReplacesTheFileOnlyWhenItIsWrittenWhole) {
    EXPECT_EQ(Save(), 1);
    EXPECT_EQ(ReadFileBytes(path), Bytes(RadioBuffer, RadioBuffer + layout::kBlockSize));
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(path)));
    EXPECT_EQ(disk.created, std::vector<std::string>{TemporaryPathFor(path)});
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(AtomicSaveTest, AFullDiskKeepsThePreviousFile) {
    for (const auto form : {RadioFileForm::Standard, RadioFileForm::Dos}) {
        disk.diskSpace = 4000;
        EXPECT_EQ(Save(form), 0);
        EXPECT_EQ(LastMessage(), "Error writing file:\n" + path);
        EXPECT_EQ(ui.messages.back().icon, platform::Icon::Stop);
        ExpectOldFileWholeAndNoLeftovers();
    }
}

TEST_F(AtomicSaveTest, AFailedRenameKeepsThePreviousFile) {
    disk.failReplace = true;
    EXPECT_EQ(Save(), 0);
    EXPECT_EQ(LastMessage(), "Error writing file:\n" + path);
    ExpectOldFileWholeAndNoLeftovers();
}

TEST_F(AtomicSaveTest, AFileThatCannotBeCreatedIsReported) {
    disk.failCreate = true;
    EXPECT_EQ(Save(), 0);
    EXPECT_EQ(LastMessage(), "Cannot create file:\n" + path);
    ExpectOldFileWholeAndNoLeftovers();

    disk.failCreate = false;  // a real one: the directory is not there
    path = PathOf("no-such-directory/radio.kvf");
    EXPECT_EQ(Save(), 0);
    EXPECT_EQ(LastMessage(), "Cannot create file:\n" + path);
}

// The rename could replace a file that the user may not write; it must not.
TEST_F(AtomicSaveTest, AFileThatMayNotBeWrittenIsNotReplaced) {
    disk.readOnly = {path};
    for (const auto form : {RadioFileForm::Standard, RadioFileForm::Dos}) {
        EXPECT_EQ(Save(form), 0);
        EXPECT_EQ(LastMessage(), "Cannot create file:\n" + path);
        EXPECT_TRUE(disk.created.empty());
        ExpectOldFileWholeAndNoLeftovers();
    }
}

}  // namespace
