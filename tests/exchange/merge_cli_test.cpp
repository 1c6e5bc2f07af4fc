// kvclone-cli merge, run as a user would run it.
#include <cstdlib>
#include <filesystem>

#include "model/radio_file_header.h"
#include "merge_fixture.h"
#include "model/image_map.h"
#include "support/cli_runner.h"

namespace {

// Runs the command on two files in the test's folder and judges its exit status, its output and
// the bytes it writes. The constructor saves RadioBuffer, with channel 24 in use, as the target
// and writes a source of three channels. Merge builds the command line from the two paths as they
// stand at the call, so a test can point source at another file first.
class MergeCliTest : public MergeTest {
  protected:
    MergeCliTest() {
        // Set before the first run, so that the command is pointed at the test's folder; the
        // destructor removes it again for the tests that follow.
        setenv("KVCLONE_INI", PathOf("kvclone.ini").c_str(), 1);
        radio->SetChannelUsed(data.RadioBuffer, 23, 1);  // channel 24
        file = WriteFile("mine.kvf", Bytes(data.RadioBuffer, data.RadioBuffer + layout::kBlockSize));
        source = WriteFile("other.rdf",
                           OtherModelFile({{14694000, 14634000, 0x11, 885, "CLUBRPT", "Club"},
                                           {14652000, 14652000, 0x01, 885, "SIMPLEX", "Calling"},
                                           {16255000, 16255000, 0x01, 885, "WX", "club weather"}}));
    }
    ~MergeCliTest() override { unsetenv("KVCLONE_INI"); }

    CliResult Merge(const std::string& options) {
        return RunCli("merge " + file + " " + source + " --out " + PathOf("out.kvf") + " " +
                      options);
    }

    std::string file;
    std::string source;
};

TEST_F(MergeCliTest, MergesWithTheDialogsFiltersAndWritesTheResult) {
    // The key ignores case and searches names and comments: CLUB finds CLUBRPT and the comment of
    // WX, but not SIMPLEX. The two go to channels 20 and 21.
    const CliResult run = Merge("--start 20 --overwrite --key CLUB");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Radio Type: Kavo KV-700\nAvailable memories: 3\nSelected: 2\n"
              "Starting memory channel: 20\n");
    EXPECT_EQ(run.err, "");
    const Bytes out = ReadFileBytes(PathOf("out.kvf"));
    ASSERT_EQ(out.size(), std::size_t{layout::kBlockSize});
    EXPECT_EQ(Record(out.data(), 19), "14 69 40 00 06 00 08 43");
    EXPECT_EQ(Name(out.data(), 20), "WX");
    // The written file has its summary renewed as well: entries are 12 bytes long, and 6 bytes
    // into that of index 19 stands the transmit frequency.
    EXPECT_EQ(ReadLong(out.data() + layout::kSummaryOffset + 12 * 19 + 6), 14634000u);

    const CliResult ham = Merge("--start 20 --overwrite --ham");
    ASSERT_EQ(ham.status, 0) << ham.err;
    EXPECT_NE(ham.out.find("Selected: 2\n"), std::string::npos) << ham.out;
}

TEST_F(MergeCliTest, ListsTheChannelsTheRadioCannotHold) {
    source = WriteFile("split.rdf", OtherModelFile({{14652000, 14652000, 0x01, 885, "GOOD", ""},
                                                    {14652000, 44652000, 0x21, 885, "SPLIT", ""}}));
    // A refused channel does not fail the run: the status is 0, the file is written and the reason
    // goes to the error stream.
    const CliResult run = Merge("--start 30");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Selected: 1\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.err,
              "Not merged, the radio cannot hold them:\n"
              "  Channel 2: an offset of 300.000 MHz is not possible\n");
    const Bytes out = ReadFileBytes(PathOf("out.kvf"));
    EXPECT_EQ(Name(out.data(), 29), "GOOD");
    EXPECT_FALSE(radio->IsChannelUsed(out.data(), 30));
}

TEST_F(MergeCliTest, ExitsWithTheDialogsMessageWhereTheDialogRefuses) {
    struct Case {
        const char* options;
        const char* message;
    };
    // From 22 only channels 22 and 23 are free before channel 24, one too few for the three of the
    // source. The key nowhere matches none of them, which gives its own message instead.
    const Case cases[] = {
        {"--start 160", "Illegal Start Channel"},
        {"--start 22",
         "Cannot fit selected memories.\nUse lower start channel, and/or select "
         "overwrite."},
        {"--start 22 --key nowhere", "No memories selected for merge"},
    };
    for (const Case& c : cases) {
        const CliResult run = Merge(c.options);
        EXPECT_EQ(run.status, 1) << c.options;
        EXPECT_EQ(run.err, std::string("KV-640 Programmer: ") + c.message + "\n") << c.options;
        EXPECT_FALSE(std::filesystem::exists(PathOf("out.kvf"))) << c.options;
    }
    // Has to follow the loop, since it writes out.kvf, whose absence the loop checks. Overwrite
    // lets the three channels run on over channel 24.
    EXPECT_EQ(Merge("--start 22 --overwrite").status, 0);

    source = PathOf("missing.rdf");
    const CliResult missing = Merge("");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "KV-640 Programmer: Cannot open file:\n" + source + "\n");
}

}  // namespace
