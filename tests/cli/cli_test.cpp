// Runs the built kvclone-cli as a user would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "model/image_map.h"
#include "support/cli_runner.h"
#include "support/file_bytes.h"
#include "support/radio_fixture.h"

namespace {

// Adds a folder to the radio fixture, named after the process id so that test programs running
// side by side do not share it.
class CliTest : public RadioTest {
  protected:
    CliTest()
        : dir(std::filesystem::temp_directory_path() /
              ("kvclone-cli-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir);
        ::setenv("KVCLONE_INI", (dir / "kvclone.ini").c_str(), 1);  // never the user's settings
    }
    ~CliTest() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(CliTest, NewWritesTheNewDataSetAndInfoShowsItsHeader) {
    const std::string file = (dir / "x.kvf").string();
    ASSERT_EQ(RunCli("new " + file).status, 0);

    const Bytes bytes = ReadFileBytes(file);
    ASSERT_EQ(bytes.size(), 10344u);
    // Brings the fixture's buffer to the state of a new data set, so the file can be compared with
    // it byte for byte, header included.
    radio->ResetData();
    EXPECT_EQ(bytes, Bytes(data.RadioBuffer, data.RadioBuffer + sizeof data.RadioBuffer));

    const CliResult info = RunCli("info " + file);
    EXPECT_EQ(info.status, 0);
    // The expected numbers fit together: 180 + 160 * 12 = 2100, 4104 + 160 * 7 = 5224, and 5224 +
    // 160 * 32 = 10344, the file size.
    for (const char* line :
         {"magic: KV\n", "version: 70\n", "model tag: 6400\n", "layout revision: 1\n",
          "file size: 10344\n", "model name: Kavo KV-640\n", "channel count: 160\n",
          "summary record size: 12\n", "name size: 7\n", "comment size: 32\n",
          "summary offset: 180\n", "name offset: 4104\n", "comment offset: 5224\n",
          "image offset: 2100\n"})
        EXPECT_NE(info.out.find(line), std::string::npos) << line;
}

// Status 1 is for a proper command that fails, here on a missing file; status 2 is for a command
// line that is itself wrong, including a timeout of 0.
TEST_F(CliTest, FailuresAndBadUsage) {
    EXPECT_EQ(RunCli("info " + (dir / "missing.kvf").string()).status, 1);
    EXPECT_EQ(RunCli("").status, 2);
    EXPECT_EQ(RunCli("frobnicate").status, 2);
    EXPECT_EQ(RunCli("info").status, 2);
    EXPECT_EQ(RunCli("read --timeout 0 --port COM1 x.kvf").status, 2);
}

}  // namespace
