// kvclone-cli info and convert, run as a user would run them.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "files_fixture.h"
#include "model/image_map.h"
#include "support/cli_runner.h"
#include "support/file_bytes.h"

namespace {

// Runs the command line program on files in the test's directory. Each Cli call overwrites out and
// errors, so a test has to check them before its next run.
class CliFilesTest : public FilesTest {
  protected:
    // The last argument, 1, replaces a value already in the environment, so a setting of the
    // person running the tests does not get in.
    CliFilesTest() { setenv("KVCLONE_INI", PathOf("kvclone.ini").c_str(), 1); }

    // Runs kvclone-cli; keeps what it printed and returns its exit status.
    int Cli(const std::string& arguments) {
        const CliResult run = RunCli(arguments);
        out = run.out;
        errors = run.err;
        return run.status;
    }
    std::string out;
    std::string errors;
};

TEST_F(CliFilesTest, InfoPrintsTheHeaderAndTheFormOfEitherForm) {
    const std::string standard = WriteFile("radio.kvf", StandardFile());
    ASSERT_EQ(Cli("info " + standard), 0) << errors;
    EXPECT_NE(out.find("model name: Kavo KV-640\n"), std::string::npos) << out;
    EXPECT_NE(out.find("form: standard\n"), std::string::npos) << out;
    EXPECT_NE(out.find("programmed channels: "), std::string::npos) << out;

    ASSERT_EQ(Cli("convert " + standard + " " + PathOf("dos.kvf") + " --dos"), 0) << errors;
    ASSERT_EQ(Cli("info " + PathOf("dos.kvf")), 0) << errors;
    EXPECT_NE(out.find("form: DOS\n"), std::string::npos) << out;
    // The DOS file takes 4493 bytes on disk, yet the size printed is 10344, that of the standard
    // form.
    EXPECT_NE(out.find("file size: 10344\n"), std::string::npos) << out;
}

TEST_F(CliFilesTest, InfoReportsARejectedFileOnStandardError) {
    const std::string bad = WriteFile("bad.kvf", std::string(200, 'x'));
    EXPECT_EQ(Cli("info " + bad), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(errors, "KV-640 Programmer: Not a radio data file:\n" + bad + "\n");
    for (const char* name : {"missing.kvf", "folder.kvf"}) {
        // The second pass finds the folder already there; create_directory then returns false
        // without an error. A folder is expected to give the same message as a missing file.
        std::filesystem::create_directory(PathOf("folder.kvf"));
        EXPECT_EQ(Cli("info " + PathOf(name)), 1);
        EXPECT_EQ(errors, "KV-640 Programmer: Cannot open file:\n" + PathOf(name) + "\n");
    }
}

// A DOS radio file from a pipe: its bytes come once and cannot be read again.
TEST_F(CliFilesTest, InfoReadsADosFileFromAFifo) {
    ASSERT_EQ(Cli("convert " + WriteFile("radio.kvf", StandardFile()) + " " + PathOf("dos.kvf") +
                  " --dos"),
              0);
    const std::string fifo = PathOf("dos.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing waits until a reader opens it, so the writing needs a thread of
    // its own while Cli runs the reader.
    std::thread writer([&] { WriteFile("dos.fifo", ReadFileBytes(PathOf("dos.kvf"))); });
    EXPECT_EQ(Cli("info " + fifo), 0) << errors;
    // The thread must be joined before it goes out of scope, since destroying a joinable
    // std::thread ends the process.
    writer.join();
    EXPECT_NE(out.find("form: DOS\n"), std::string::npos) << out;
}

TEST_F(CliFilesTest, ConvertToDosAndBackKeepsTheImage) {
    Bytes original = StandardFile();
    // As 13 is odd, each run of 256 bytes holds every byte value once; byte 20, for example, is
    // 260 & 0xff = 4. A conversion that loses or shifts bytes therefore shows.
    for (int i = 0; i < layout::kImageSize; ++i) original[layout::kImageOffset + i] = i * 13 & 0xff;
    const std::string standard = WriteFile("radio.kvf", original);
    ASSERT_EQ(Cli("convert " + standard + " " + PathOf("dos.kvf") + " --dos"), 0) << errors;
    EXPECT_EQ(ReadFileBytes(PathOf("dos.kvf")).size(), 4493u);
    ASSERT_EQ(Cli("convert " + PathOf("dos.kvf") + " " + PathOf("back.kvf")), 0) << errors;
    const Bytes back = ReadFileBytes(PathOf("back.kvf"));
    ASSERT_EQ(back.size(), 10344u);
    // Only the image is compared, because the DOS form does not carry the names and comments of
    // the standard form.
    EXPECT_EQ(ImageIn(back), ImageIn(original));
}

TEST_F(CliFilesTest, ConvertFailsWithoutTouchingTheTarget) {
    const std::string target = WriteFile("target.kvf", std::string("keep me"));
    EXPECT_EQ(Cli("convert " + PathOf("missing.kvf") + " " + target), 1);
    EXPECT_EQ(Cli("convert " + WriteFile("radio.kvf", StandardFile()) + " " +
                  PathOf("no-such-directory/out.kvf")),
              1);
    EXPECT_NE(errors.find("Cannot create file:\n"), std::string::npos) << errors;
    EXPECT_EQ(ReadFileBytes(target), Bytes({'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
    // Leaving out the second file name gives status 2, which a script can tell from the 1 of a
    // conversion that failed.
    EXPECT_EQ(Cli("convert " + target), 2);  // usage
}

}  // namespace
