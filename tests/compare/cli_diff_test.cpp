// kvclone-cli diff: the comparison on the command line, with its exit status.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/cli_runner.h"
#include "support/file_bytes.h"

namespace {

namespace fs = std::filesystem;

// Runs the diff command on pairs of files made in a scratch folder and checks its output together
// with its exit status: 0 for equal data, 1 for differences, 2 for a file it cannot read. The new
// and convert commands supply the good files, so the test depends on them working first.
class CliDiffTest : public ::testing::Test {
  protected:
    CliDiffTest()
        : dir(fs::temp_directory_path() / ("kvclone-diff-" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
        ::setenv("KVCLONE_INI", (dir / "kvclone.ini").c_str(), 1);
    }
    ~CliDiffTest() override { fs::remove_all(dir); }
    std::string path(const char* name) const { return (dir / name).string(); }
    fs::path dir;
};

TEST_F(CliDiffTest, EqualDifferentAndUnreadableInEitherForm) {
    ASSERT_EQ(RunCli("new " + path("a.kvf")).status, 0);
    ASSERT_EQ(RunCli("convert --dos " + path("a.kvf") + " " + path("dos.kvf")).status, 0);
    Bytes changed = ReadFileBytes(dir / "a.kvf");
    // 2100 is where the image starts in the standard form, so the byte is changed in a copy of
    // a.kvf and not in the converted file.
    changed[2100 + 1856] = 0;  // dimmer
    std::ofstream(dir / "b.kvf", std::ios::binary)
        .write(reinterpret_cast<const char*>(changed.data()),
               static_cast<std::streamsize>(changed.size()));
    std::ofstream(dir / "junk.kvf") << "not a radio file";

    const CliResult same = RunCli("diff " + path("a.kvf") + " " + path("dos.kvf"));
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, "No differences.\n");

    // The value left of the arrow comes from the first file named; swapping the arguments would
    // swap the two values.
    const CliResult differ = RunCli("diff " + path("dos.kvf") + " " + path("b.kvf"));
    EXPECT_EQ(differ.status, 1) << differ.err;
    EXPECT_EQ(differ.out, "Dimmer: 4 (bright) -> 1 (dark)\n");

    // The first file is readable both times, so the status comes from the second: one does not
    // exist, the other exists but holds no radio data.
    for (const char* bad : {"missing.kvf", "junk.kvf"}) {
        const CliResult unreadable = RunCli("diff " + path("a.kvf") + " " + path(bad));
        EXPECT_EQ(unreadable.status, 2) << bad;
        EXPECT_FALSE(unreadable.err.empty()) << bad;
    }
}

}  // namespace
