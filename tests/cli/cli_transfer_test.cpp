// kvclone-cli read and write against kvradio-sim on its pseudo-terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "files/radio_file_header.h"
#include "model/image_map.h"
#include "support/cli_runner.h"
#include "support/file_bytes.h"
#include "support/sim_process.h"

namespace {

// The virtual radio, serving one transfer (or, without once, until the test ends) on a link in
// the test's folder.
class Sim {
  public:
    Sim(const std::filesystem::path& link, std::vector<std::string> args, bool once = true)
        : process_(Arguments(link, std::move(args), once)) {}

  private:
    static std::vector<std::string> Arguments(const std::filesystem::path& link,
                                              std::vector<std::string> args, bool once) {
        args.insert(args.begin(), {"--fast", "--link", link.string()});
        if (once) args.push_back("--once");
        return args;
    }
    SimProcess process_;
};

Bytes Pattern() {
    Bytes image(layout::kImageSize);
    for (int i = 0; i < layout::kImageSize; ++i) image[i] = static_cast<std::uint8_t>(i * 31 + 3);
    return image;
}

void WriteRadioFile(const std::filesystem::path& path, const Bytes& image) {
    Bytes block(layout::kBlockSize, 0);
    WriteNewHeader(block.data());
    std::copy(image.begin(), image.end(), block.begin() + layout::kImageOffset);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(block.data()),
               static_cast<std::streamsize>(block.size()));
}

class CliTransferTest : public ::testing::Test {
  protected:
    CliTransferTest()
        : dir(std::filesystem::temp_directory_path() /
              ("kvclone-transfer-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir);
        ::setenv("KVCLONE_INI", (dir / "kvclone.ini").c_str(), 1);
        WriteRadioFile(dir / "radio.kvf", Pattern());
    }
    ~CliTransferTest() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(CliTransferTest, ReadSavesTheRadiosImage) {
    Sim sim(dir / "tty", {"--image", (dir / "radio.kvf").string()});
    const CliResult run =
        RunCli("read --port " + (dir / "tty").string() + " " + (dir / "read.kvf").string());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ImageIn(ReadFileBytes(dir / "read.kvf")), Pattern());
    EXPECT_NE(run.err.find("Get Data From Radio"), std::string::npos);
    EXPECT_NE(run.err.find("100%"), std::string::npos);
}

TEST_F(CliTransferTest, WriteIsTheImageTheRadioSaves) {
    WriteRadioFile(dir / "old.kvf", Bytes(layout::kImageSize, 0));
    Sim sim(dir / "tty", {"--save", "--image", (dir / "old.kvf").string()});
    const CliResult run =
        RunCli("write --port " + (dir / "tty").string() + " " + (dir / "radio.kvf").string());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("The download was successful."), std::string::npos);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the radio saves after its reply
    EXPECT_EQ(ImageIn(ReadFileBytes(dir / "old.kvf")), Pattern());
}

TEST_F(CliTransferTest, ThroughTheSettingsPortMapping) {
    std::ofstream(dir / "kvclone.ini") << "[Ports]\nCOM3=" << (dir / "tty").string() << "\n";
    Sim sim(dir / "tty", {"--image", (dir / "radio.kvf").string()});
    EXPECT_EQ(RunCli("read --port COM3 " + (dir / "read.kvf").string()).status, 0);
    EXPECT_EQ(ImageIn(ReadFileBytes(dir / "read.kvf")), Pattern());
}

TEST_F(CliTransferTest, FaultsFailWithTheirMessagesAndNoFile) {
    const struct {
        const char* command;
        const char* fault;
        const char* message;
    } cases[] = {
        {"read", "bad-end", "Communications Error: Receive Failed"},
        {"read", "corrupt=1000", "Communications Error: Receive Checksum Failed"},
        {"read", "stop-after=3000", "Communications Error: Receive Timeout"},
        {"write", "reject", "Communications Error: Data Download Failed"},
        {"write", "no-reply", "Commication Error: Time out waiting for Radio response"},
    };
    for (const auto& c : cases) {
        Sim sim(dir / "tty", {"--fault", c.fault});
        const auto file = dir / (std::string(c.command) == "read" ? "fail.kvf" : "radio.kvf");
        const CliResult run = RunCli(std::string(c.command) + " --port " + (dir / "tty").string() +
                                     " " + file.string());
        EXPECT_EQ(run.status, 1) << c.fault << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.fault << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "fail.kvf")) << c.fault;
    }
}

// After a Retry the whole write starts over with OK, until the retries are used up.
TEST_F(CliTransferTest, RetriesAnswerRetryAndStartOver) {
    Sim sim(dir / "tty", {"--fault", "reject"}, false);
    const CliResult run = RunCli("write --retries 1 --port " + (dir / "tty").string() + " " +
                                 (dir / "radio.kvf").string());
    EXPECT_EQ(run.status, 1);
    const std::string message = "Data Download Failed";
    const auto first = run.err.find(message);
    ASSERT_NE(first, std::string::npos) << run.err;
    EXPECT_NE(run.err.find(message, first + 1), std::string::npos) << run.err;
}

TEST_F(CliTransferTest, APortThatWillNotOpen) {
    const CliResult run =
        RunCli("read --port " + (dir / "nothing").string() + " " + (dir / "x.kvf").string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("COM1: Cannot open port."), std::string::npos) << run.err;
}

}  // namespace
