/*
 * Drives the commands that start, open and save radio files, using real files in the test's
 * directory and scripted dialogs and message boxes. Tests queue a dialog choice or an answer
 * first, then run the command, since a file dialog with nothing queued counts as cancelled.
 * Afterwards they compare the radio's buffer, title, path, caption and flags with the files on
 * disk. The data directory is followed in two places, the radio's own field and the in-memory
 * profile, whose write count shows when it was stored.
 */
#include <cstring>
#include <filesystem>

#include "files/dos_radio_file.h"
#include "files_fixture.h"
#include "model/image_map.h"
#include "platform/stand_ins/faulty_file_system.h"

namespace {

using platform::Answer;

class FileCommandsTest : public FilesTest {
  protected:
    // The data directory is set before the reset so that the untitled data set gets its NONAME.kvf
    // path inside the test's directory.
    FileCommandsTest() {
        radio->file.dataDir = dir.string();
        radio->ResetData();
    }
    // A copy of the whole block, so a snapshot taken before a command stays as it was when the
    // command changes the buffer.
    Bytes Radio() const { return Bytes(data.RadioBuffer, data.RadioBuffer + layout::kBlockSize); }
    // Opens a file of the test's directory holding the bytes given.
    void Open(const std::string& name, const Bytes& file, int filterIndex = 1) {
        // The file must exist before the command runs. If the data is modified, the test has to
        // queue an answer to the save question before calling this; on Cancel the choice queued
        // here is not used.
        WriteFile(name, file);
        ui.chooseFileAs(Choice(name, filterIndex));
        radio->OpenFile();
    }
    void ExpectState(bool untitled, bool modified) const {
        EXPECT_EQ(radio->file.untitled, untitled);
        EXPECT_EQ(radio->file.modified, modified);
    }
    // Counts writes to the profile without regard to their key, so tests compare it before and
    // after a step that may store the directory.
    int DataDirWrites() const { return ui.memoryProfile.writes; }
    std::string SavedDataDir() { return ui.memoryProfile.values["kv-640 programmer"]["datadir"]; }
};

TEST_F(FileCommandsTest, ANewDataSetIsUntitledAndClean) {
    EXPECT_EQ(Caption(), "KV-640 Programmer - NONAME.kvf");
    EXPECT_EQ(radio->file.filePath, PathOf("NONAME.kvf"));
    ExpectState(1, 0);
    EXPECT_EQ(Bytes(data.TransferBuffer, data.TransferBuffer + layout::kBlockSize), Radio());
}

TEST_F(FileCommandsTest, SaveOfUntitledDataAsksForANameWithTheRadioFileFilters) {
    radio->file.modified = true;
    // Nothing is queued for the dialog, which is what cancels it; the request is recorded all the
    // same and checked below.
    EXPECT_EQ(radio->SaveFile(), 0);  // the dialog is cancelled: nothing changes
    ExpectState(1, 1);
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    const auto& request = ui.fileDialogs[0];
    EXPECT_EQ(request.kind, platform::FileDialogRequest::Save);
    EXPECT_EQ(request.caption, "Save Radio File");
    ASSERT_EQ(request.filters.size(), 3u);
    EXPECT_EQ(request.filters[0].description, "Radio Files (*.kvf)");
    EXPECT_EQ(request.filters[1].description, "Dos Radio Files (*.kvf)");
    EXPECT_EQ(request.filters[2].description, "All files (*.*)");
    EXPECT_EQ(request.filters[2].pattern, "*.*");
    // Filter indexes count from 1, so this preselects filters[0], the standard form.
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_EQ(request.initialDirectory, dir.string());
    EXPECT_EQ(request.fileName, "");  // nothing chosen yet in this run
    EXPECT_EQ(request.defaultExtension, "kvf");
    EXPECT_TRUE(request.promptOverwrite);

    ui.chooseFileAs(Choice("first.kvf"));
    EXPECT_EQ(radio->SaveFile(), 1);
    ExpectState(0, 0);
    EXPECT_EQ(Caption(), "KV-640 Programmer - first.kvf");
    EXPECT_EQ(ReadFileBytes(PathOf("first.kvf")), Radio());

    // From now on Save writes the file without asking.
    data.RadioBuffer[layout::kNameOffset] = 'X';
    radio->file.modified = true;
    EXPECT_EQ(radio->SaveFile(), 1);
    ExpectState(0, 0);
    // Still two: the cancelled dialog and the one that chose first.kvf.
    EXPECT_EQ(ui.fileDialogs.size(), 2u);
    EXPECT_EQ(ReadFileBytes(PathOf("first.kvf")), Radio());
}

TEST_F(FileCommandsTest, SaveAsWritesTheFormOfTheChosenFilter) {
    const struct {
        int filter;
        RadioFileForm form;
    } cases[] = {
        {1, RadioFileForm::Standard}, {2, RadioFileForm::Dos}, {3, RadioFileForm::Standard}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        const std::string name = "saved" + std::to_string(c.filter) + ".kvf";
        ui.chooseFileAs(Choice(name, c.filter));
        ASSERT_EQ(radio->SaveFileAs(), 1);
        const Bytes file = ReadFileBytes(PathOf(name));
        // The form is recognised from the bytes written, not from the name, since all three files
        // end in .kvf. Filter 3, all files, falls back to the standard form of 10344 bytes.
        EXPECT_EQ(FormOf(file.data(), file.size(), radio->modelCode), c.form);
        EXPECT_EQ(file.size(), c.form == RadioFileForm::Dos ? 4493u : 10344u);
    }
}

TEST_F(FileCommandsTest, AFailedSaveAsChangesNothingButTheDialogChoice) {
    platform::FaultyFileSystem disk;
    disk.fail(platform::FaultyFileSystem::Call::Create);
    radio->file.modified = true;
    ui.chooseFileAs(Choice("rejected.kvf"));
    EXPECT_EQ(radio->SaveFileAs(), 0);
    EXPECT_EQ(LastMessage(), "Cannot create file:\n" + PathOf("rejected.kvf"));
    EXPECT_EQ(ui.messages.back().owner, radio->windows.main);
    ExpectState(1, 1);
    EXPECT_EQ(radio->file.fileTitle, "NONAME.kvf");
    EXPECT_EQ(Caption(), "KV-640 Programmer - NONAME.kvf");
    // The dialog's last choice is kept apart from the path of the data set, so it may name a file
    // that was never written while the title stays NONAME.kvf.
    EXPECT_EQ(radio->file.dialogFileName, PathOf("rejected.kvf"));
    EXPECT_EQ(radio->file.dialogFileTitle, "rejected.kvf");
    EXPECT_EQ(DataDirWrites(), 0);
}

TEST_F(FileCommandsTest, TheSaveQuestionGoesOnOrStopsAsAnswered) {
    // Saving first gives the data a name, so that answering Yes below writes radio.kvf without
    // opening a dialog.
    ui.chooseFileAs(Choice("radio.kvf"));
    ASSERT_EQ(radio->SaveFileAs(), 1);
    EXPECT_EQ(radio->QuerySave(radio->windows.main), 1);  // unchanged data: no question
    EXPECT_TRUE(ui.messages.empty());

    const struct {
        Answer answer;
        int result;
        bool saved;
    } cases[] = {{Answer::Yes, 1, true}, {Answer::No, 1, false}, {Answer::Cancel, 0, false}};
    for (const auto& c : cases) {
        // Makes the buffer differ from the file, so that equality afterwards proves a save. After
        // Yes they match; No and Cancel each add one more difference, and the file still holds
        // what Yes wrote.
        data.RadioBuffer[layout::kNameOffset]++;
        radio->file.modified = true;
        ui.answer(c.answer);
        EXPECT_EQ(radio->QuerySave(radio->windows.main), c.result);
        const auto& m = ui.messages.back();
        EXPECT_EQ(m.text, "radio.kvf has been changed.\nSave file before closing?");
        EXPECT_EQ(m.caption, "KV-640 Programmer");
        EXPECT_EQ(m.icon, platform::Icon::Question);
        EXPECT_EQ(m.buttons, platform::Buttons::YesNoCancel);
        EXPECT_EQ(ReadFileBytes(PathOf("radio.kvf")) == Radio(), c.saved);
        // Answering No lets the caller go on but leaves the data marked as modified; only the save
        // clears the flag.
        EXPECT_EQ(radio->file.modified, !c.saved);
    }
}

TEST_F(FileCommandsTest, AFailingSaveInTheQuestionStopsTheNewFile) {
    ui.chooseFileAs(Choice("radio.kvf"));
    ASSERT_EQ(radio->SaveFileAs(), 1);
    radio->file.modified = true;
    platform::FaultyFileSystem disk;
    // Room for 100 of the 10344 bytes, so the file is created and the write then fails.
    disk.diskSpace = 100;
    ui.answer(Answer::Yes);
    radio->NewFile();
    EXPECT_EQ(LastMessage(), "Error writing file:\n" + PathOf("radio.kvf"));
    EXPECT_EQ(radio->file.fileTitle, "radio.kvf");
    // The failed save counts like Cancel: the data set keeps its name and its unsaved mark, and no
    // new one is started.
    ExpectState(0, 1);

    // Answered No, the new data set replaces it.
    ui.answer(Answer::No);
    radio->NewFile();
    EXPECT_EQ(radio->file.fileTitle, "NONAME.kvf");
    ExpectState(1, 0);
}

TEST_F(FileCommandsTest, OpenReadsEitherFormWhateverFilterWasChosen) {
    const Bytes standard = StandardFile();
    // Filter 2 is the DOS one, yet the file is standard; the second half turns this round with a
    // DOS file under filter 1. The content alone decides how it is read.
    Open("standard.kvf", standard, 2);
    EXPECT_EQ(Radio(), standard);
    EXPECT_EQ(radio->file.fileTitle, "standard.kvf");
    EXPECT_EQ(radio->file.filePath, PathOf("standard.kvf"));
    EXPECT_EQ(Caption(), "KV-640 Programmer - standard.kvf");
    ExpectState(0, 0);
    const auto& request = ui.fileDialogs.back();
    EXPECT_EQ(request.kind, platform::FileDialogRequest::Open);
    EXPECT_EQ(request.caption, "Open Radio File");
    EXPECT_EQ(request.fileName, "");
    EXPECT_TRUE(request.fileMustExist);

    std::string dos = "18930001" + std::string(21, ' ');
    // The head is 8 + 21 = 29 characters and the rest is all F, without line ends. After one
    // 6-character prefix that leaves 4458 characters, or 2229 bytes, more than the 1984 of the
    // image, so its last byte, 1983, must be 0xff.
    dos.resize(kDosFileLength, 'F');
    Open("dos.kvf", Bytes(dos.begin(), dos.end()), 1);
    EXPECT_EQ(data.RadioBuffer[layout::kImageOffset + 1983], 0xff);
    // A DOS file carries no comments, so the field is zero after the load.
    EXPECT_EQ(data.RadioBuffer[layout::kCommentOffset], 0);
    EXPECT_EQ(radio->file.fileTitle, "dos.kvf");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FileCommandsTest, ARejectedFileKeepsTheDataTitleAndFlags) {
    Open("good.kvf", StandardFile());
    // An edit made after loading: the rejected file must leave this change in place, not merely
    // the contents of good.kvf.
    data.RadioBuffer[layout::kNameOffset] = 'X';
    radio->file.modified = true;
    const Bytes before = Radio();
    // No lets the command go on to the dialog and the bad file, without saving the edit.
    ui.answer(Answer::No);
    Open("bad.kvf", Bytes(50, 'x'));
    EXPECT_EQ(LastMessage(), "Not a radio data file:\n" + PathOf("bad.kvf"));
    EXPECT_EQ(Radio(), before);
    EXPECT_EQ(radio->file.fileTitle, "good.kvf");
    EXPECT_EQ(radio->file.filePath, PathOf("good.kvf"));
    EXPECT_EQ(Caption(), "KV-640 Programmer - good.kvf");
    ExpectState(0, 1);
}

TEST_F(FileCommandsTest, CancellingTheSaveQuestionOpensNothing) {
    radio->file.modified = true;
    ui.answer(Answer::Cancel);
    Open("good.kvf", StandardFile());
    // The question comes before the dialog, so the choice queued by Open is never asked for.
    EXPECT_TRUE(ui.fileDialogs.empty());
    EXPECT_EQ(radio->file.fileTitle, "NONAME.kvf");
}

TEST_F(FileCommandsTest, SaveAsOffersTheNameLastChosenInTheDataDirectory) {
    Open("chosen.kvf", StandardFile());
    radio->SaveFileAs();  // cancelled
    EXPECT_EQ(ui.fileDialogs.back().fileName, "chosen.kvf");
    EXPECT_EQ(ui.fileDialogs.back().initialDirectory, dir.string());
}

TEST_F(FileCommandsTest, TheDataDirectoryIsWrittenOnlyWhenItChanges) {
    // Emptied so that the first open has a change to store; the constructor had already set the
    // test's directory.
    radio->file.dataDir = "";
    Open("a.kvf", StandardFile());
    EXPECT_EQ(DataDirWrites(), 1);
    EXPECT_EQ(SavedDataDir(), dir.string());
    EXPECT_EQ(radio->file.dataDir, dir.string());
    Open("b.kvf", StandardFile());
    EXPECT_EQ(DataDirWrites(), 1);

    // The same directory in other letters does not write again, but is the one used.
    std::filesystem::create_directory(dir / "Data");
    std::filesystem::create_directory(dir / "DATA");
    ui.chooseFileAs(Choice("Data/x.kvf"));
    ASSERT_EQ(radio->SaveFileAs(), 1);
    EXPECT_EQ(DataDirWrites(), 2);
    ui.chooseFileAs(Choice("DATA/y.kvf"));
    ASSERT_EQ(radio->SaveFileAs(), 1);
    EXPECT_EQ(DataDirWrites(), 2);
    // The comparison that decides on a write ignores case, so the profile keeps Data while the
    // radio goes on with DATA, the directory really chosen.
    EXPECT_EQ(SavedDataDir(), PathOf("Data"));
    EXPECT_EQ(radio->file.dataDir, PathOf("DATA"));

    // A dialog that cannot tell where the name starts leaves the directory alone.
    auto choice = Choice("c.kvf");
    // The file lies in the test's directory, not in DATA, so the check below would fail if the
    // directory were taken from this choice despite the offset of 0.
    choice.fileNameOffset = 0;
    ui.chooseFileAs(choice);
    ASSERT_EQ(radio->SaveFileAs(), 1);
    EXPECT_EQ(radio->file.dataDir, PathOf("DATA"));
}

TEST_F(FileCommandsTest, AFileOpenedByNameIsTakenAsIfChosenInTheOpenDialog) {
    const Bytes standard = StandardFile();
    WriteFile("named.kvf", standard);
    std::filesystem::create_directory(dir / "sub");
    radio->file.dataDir = "";
    const auto cwd = std::filesystem::current_path();
    // The current directory belongs to the whole process, so it is put back right after the call.
    // From sub, ../named.kvf leads to the file in the test's directory, and the stored path must
    // come out absolute and without the dots.
    std::filesystem::current_path(dir / "sub");
    radio->OpenFileNamed("../named.kvf");  // relative to where the program was started
    std::filesystem::current_path(cwd);
    EXPECT_TRUE(ui.fileDialogs.empty());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Radio(), standard);
    EXPECT_EQ(radio->file.fileTitle, "named.kvf");
    EXPECT_EQ(radio->file.filePath, PathOf("named.kvf"));
    EXPECT_EQ(Caption(), "KV-640 Programmer - named.kvf");
    ExpectState(0, 0);
    EXPECT_EQ(radio->file.dataDir, dir.string());
    EXPECT_EQ(SavedDataDir(), dir.string());
    // The cancelled dialog shows that a file opened by name also becomes the name offered next.
    radio->SaveFileAs();  // cancelled
    EXPECT_EQ(ui.fileDialogs.back().fileName, "named.kvf");
}

TEST_F(FileCommandsTest, AFileByNameThatCannotBeReadKeepsTheDataWithTheOpenMessages) {
    WriteFile("bad.kvf", Bytes(50, 'x'));
    const struct {
        const char* name;
        const char* message;
    } cases[] = {{"bad.kvf", "Not a radio data file:\n"}, {"missing.kvf", "Cannot open file:\n"}};
    for (const auto& c : cases) {
        radio->OpenFileNamed(PathOf(c.name));
        EXPECT_EQ(LastMessage(), c.message + PathOf(c.name));
        EXPECT_EQ(radio->file.fileTitle, "NONAME.kvf");
        EXPECT_EQ(Caption(), "KV-640 Programmer - NONAME.kvf");
        ExpectState(1, 0);
    }
    // One message for each case: the failed opens leave the data unmodified, so no save question
    // is added.
    EXPECT_EQ(ui.messages.size(), 2u);
}

TEST_F(FileCommandsTest, AFileByNameAsksFirstAboutUnsavedChanges) {
    WriteFile("named.kvf", StandardFile());
    radio->file.modified = true;
    // Cancel must stop the command before the file is read, although the file is valid.
    ui.answer(Answer::Cancel);
    radio->OpenFileNamed(PathOf("named.kvf"));
    EXPECT_EQ(radio->file.fileTitle, "NONAME.kvf");
    ExpectState(1, 1);
}

}  // namespace
