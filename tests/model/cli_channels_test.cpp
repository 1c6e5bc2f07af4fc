// kvclone-cli's channel views, run as a user runs them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_runner.h"

namespace {

// Splits at newlines and drops them; trailing blanks stay, because the expected lines include
// them.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Gives each test a scratch directory and the name of a data file in it. The file does not exist
// until a test runs the "new" command, so that has to come first.
class CliChannelsTest : public ::testing::Test {
  protected:
    CliChannelsTest() {
        dir = std::filesystem::temp_directory_path() /
              ("kvclone-cli-channels-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        file = (dir / "new.kvf").string();
    }
    ~CliChannelsTest() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    std::string file;
};

TEST_F(CliChannelsTest, ListOfANewDataSetShowsItsFourProgrammedChannels) {
    ASSERT_EQ(RunCli("new \"" + file + "\"").status, 0);
    const CliResult run = RunCli("list \"" + file + "\"");
    ASSERT_EQ(run.status, 0);
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 160u);
    EXPECT_EQ(lines[0], "1  146.010   88.5       ");
    EXPECT_EQ(lines[1], "2  440.000   88.5       ");
    EXPECT_EQ(lines[150], "1A 140.000   88.5       ");
    EXPECT_EQ(lines[151], "1B 450.000   88.5       ");
    const char* edges[] = {"2A", "2B", "3A", "3B", "4A", "4B", "5A", "5B"};
    // Blank channels are listed by label alone, so index 2 gives "3"; from 152 on the labels are
    // scan edges, beginning with "2A".
    for (int i = 2; i < 150; ++i) EXPECT_EQ(lines[i], std::to_string(i + 1));
    for (int i = 152; i < 160; ++i) EXPECT_EQ(lines[i], edges[i - 152]);
}

TEST_F(CliChannelsTest, PrintAndSummaryOfANewDataSet) {
    ASSERT_EQ(RunCli("new \"" + file + "\"").status, 0);
    const CliResult print = RunCli("list --print \"" + file + "\"");
    EXPECT_EQ(print.status, 0);
    EXPECT_EQ(print.out,
              "  1 146.010   0.600                 \n"
              "  2 440.000   5.000                 \n"
              " 1A 140.000   0.600                 \n"
              " 1B 450.000   5.000                 \n");

    const CliResult summary = RunCli("summary \"" + file + "\"");
    EXPECT_EQ(summary.status, 0);
    const auto lines = Lines(summary.out);
    ASSERT_EQ(lines.size(), 160u);
    // The fields are index, flags, receive and transmit frequency in units of 10 Hz, and tone in
    // tenths of a hertz.
    EXPECT_EQ(lines[0], "0 1 14601000 14601000 885");
    // A blank channel still gets its line, with zeros after the index.
    EXPECT_EQ(lines[2], "2 0 0 0 0");
    EXPECT_EQ(lines[151], "151 1 45000000 45000000 885");
}

TEST_F(CliChannelsTest, MissingOrShortFilesAndBadUsageFail) {
    EXPECT_EQ(RunCli("list \"" + (dir / "none.kvf").string() + "\"").status, 1);
    // The temporary stream closes at the end of this statement, so the two bytes are in the file
    // before the program reads it.
    std::ofstream(dir / "short.kvf") << "KV";
    EXPECT_EQ(RunCli("list \"" + (dir / "short.kvf").string() + "\"").status, 1);
    EXPECT_EQ(RunCli("summary \"" + (dir / "short.kvf").string() + "\"").status, 1);
    // Wrong arguments end with status 2, which sets them apart from a file that cannot be read,
    // status 1.
    EXPECT_EQ(RunCli("list").status, 2);
    EXPECT_EQ(RunCli("summary a b").status, 2);
}

}  // namespace
