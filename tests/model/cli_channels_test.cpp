// kvclone-cli's channel views, run as a user runs them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct CliRun {
    int status;
    std::string out;
};

CliRun Cli(const std::string& arguments) {
    const std::string command = "KVCLONE_INI=/dev/null \"" KVCLONE_BINARY_DIR "/kvclone-cli\" " +
                                arguments + " 2>/dev/null";
    CliRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> chunk;
    while (std::fgets(chunk.data(), chunk.size(), pipe)) run.out += chunk.data();
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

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
    ASSERT_EQ(Cli("new \"" + file + "\"").status, 0);
    const CliRun run = Cli("list \"" + file + "\"");
    ASSERT_EQ(run.status, 0);
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 160u);
    EXPECT_EQ(lines[0], "1  146.010   88.5       ");
    EXPECT_EQ(lines[1], "2  440.000   88.5       ");
    EXPECT_EQ(lines[150], "1A 140.000   88.5       ");
    EXPECT_EQ(lines[151], "1B 450.000   88.5       ");
    const char* edges[] = {"2A", "2B", "3A", "3B", "4A", "4B", "5A", "5B"};
    for (int i = 2; i < 150; ++i) EXPECT_EQ(lines[i], std::to_string(i + 1));
    for (int i = 152; i < 160; ++i) EXPECT_EQ(lines[i], edges[i - 152]);
}

TEST_F(CliChannelsTest, PrintAndSummaryOfANewDataSet) {
    ASSERT_EQ(Cli("new \"" + file + "\"").status, 0);
    const CliRun print = Cli("list --print \"" + file + "\"");
    EXPECT_EQ(print.status, 0);
    EXPECT_EQ(print.out,
              "  1 146.010   0.600                 \n"
              "  2 440.000   5.000                 \n"
              " 1A 140.000   0.600                 \n"
              " 1B 450.000   5.000                 \n");

    const CliRun summary = Cli("summary \"" + file + "\"");
    EXPECT_EQ(summary.status, 0);
    const auto lines = Lines(summary.out);
    ASSERT_EQ(lines.size(), 160u);
    EXPECT_EQ(lines[0], "0 1 14601000 14601000 885");
    EXPECT_EQ(lines[2], "2 0 0 0 0");
    EXPECT_EQ(lines[151], "151 1 45000000 45000000 885");
}

TEST_F(CliChannelsTest, MissingOrShortFilesAndBadUsageFail) {
    EXPECT_EQ(Cli("list \"" + (dir / "none.kvf").string() + "\"").status, 1);
    std::ofstream(dir / "short.kvf") << "KV";
    EXPECT_EQ(Cli("list \"" + (dir / "short.kvf").string() + "\"").status, 1);
    EXPECT_EQ(Cli("summary \"" + (dir / "short.kvf").string() + "\"").status, 1);
    EXPECT_EQ(Cli("list").status, 2);
    EXPECT_EQ(Cli("summary a b").status, 2);
}

}  // namespace
