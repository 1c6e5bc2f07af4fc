// kvclone-cli read and write against kvradio-sim on its pseudo-terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "model/image_map.h"
#include "model/radio_file_header.h"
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

  public:
    const std::string& device() const { return process_.device(); }
    void signal(int number) { process_.signal(number); }

  private:
    SimProcess process_;
};

extern "C" char** environ;

// kvclone-cli running beside the test, which watches what it prints and can press Ctrl-C.
class Cli {
  public:
    Cli(const std::filesystem::path& dir, std::vector<std::string> args) : err_(dir / "cli.err") {
        args.insert(args.begin(), KVCLONE_BINARY_DIR "/kvclone-cli");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Cli() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }

    std::string err() const {
        std::stringstream text;
        text << std::ifstream(err_).rdbuf();
        return text.str();
    }
    // True once the text has been printed; false if the command ended or a minute passed first.
    bool waitForText(const std::string& text) {
        for (int i = 0; i < 600; ++i) {
            if (err().find(text) != std::string::npos) return true;
            if (ended()) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    void interrupt() { ::kill(pid_, SIGINT); }
    // The exit status, or -1 when the command has not ended within the seconds given (then it
    // is stopped).
    int status(int seconds) {
        for (int i = 0; i < seconds * 10 && !ended(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return ended() ? status_ : -1;
    }

  private:
    bool ended() {
        int raw = 0;
        if (pid_ > 0 && ::waitpid(pid_, &raw, WNOHANG) == pid_) {
            pid_ = -1;
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        }
        return pid_ <= 0;
    }
    std::filesystem::path err_;
    pid_t pid_ = -1;
    int status_ = -1;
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

// The pattern image is no channel list the checks before a write would pass: writes of it are
// forced.
std::string Command(const std::string& name) {
    return name == "write" ? "write --force" : name;
}
std::vector<std::string> Forced(std::vector<std::string> args) {
    if (args[0] == "write") args.insert(args.begin() + 1, "--force");
    return args;
}

class CliTransferTest : public ::testing::Test {
  protected:
    CliTransferTest()
        : dir(std::filesystem::temp_directory_path() /
              ("kvclone-transfer-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir);
        ::setenv("KVCLONE_INI", (dir / "kvclone.ini").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);  // the backups of every read
        WriteRadioFile(dir / "radio.kvf", Pattern());
    }
    ~CliTransferTest() override { std::filesystem::remove_all(dir); }
    // A read makes read.kvf, a write sends radio.kvf.
    std::string fileFor(const std::string& command) const {
        return (dir / (command == "read" ? "read.kvf" : "radio.kvf")).string();
    }
    // The radio holds radio.kvf, with the fault given, if any.
    std::vector<std::string> withFault(const std::string& fault) const {
        std::vector<std::string> args{"--image", (dir / "radio.kvf").string()};
        if (!fault.empty()) args.insert(args.end(), {"--fault", fault});
        return args;
    }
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
    const CliResult run = RunCli("write --force --port " + (dir / "tty").string() + " " +
                                 (dir / "radio.kvf").string());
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
        // Not once: a radio that ends after its stream would be a cable pulled.
        Sim sim(dir / "tty", {"--fault", c.fault}, false);
        const auto file = dir / (std::string(c.command) == "read" ? "fail.kvf" : "radio.kvf");
        const CliResult run =
            RunCli(Command(c.command) + " --port " + (dir / "tty").string() + " " + file.string());
        EXPECT_EQ(run.status, 1) << c.fault << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.fault << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "fail.kvf")) << c.fault;
    }
}

// After a Retry the whole write starts over with OK, until the retries are used up.
TEST_F(CliTransferTest, RetriesAnswerRetryAndStartOver) {
    Sim sim(dir / "tty", {"--fault", "reject"}, false);
    const CliResult run = RunCli("write --force --retries 1 --port " + (dir / "tty").string() +
                                 " " + (dir / "radio.kvf").string());
    EXPECT_EQ(run.status, 1);
    const std::string message = "Data Download Failed";
    const auto first = run.err.find(message);
    ASSERT_NE(first, std::string::npos) << run.err;
    EXPECT_NE(run.err.find(message, first + 1), std::string::npos) << run.err;
}

TEST_F(CliTransferTest, APortThatWillNotOpen) {
    const std::string port = (dir / "nothing").string();
    const CliResult run = RunCli("read --port " + port + " " + (dir / "x.kvf").string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("COM1 (" + port + ") is not there. Is the cable plugged in?"),
              std::string::npos)
        << run.err;
}

// Nobody watches the console to press Cancel: a line silent for the time given ends the
// transfer with its message. In the start sequence only a cable check that hears nothing at
// all counts against it; the sequence's own waits for the radio do not.
TEST_F(CliTransferTest, ASilentLineEndsTheTransfer) {
    const struct {
        const char* command;
        const char* fault;
        const char* retries;
        int status;
        std::vector<std::string> messages;  // in this order
    } cases[] = {
        {"read", "stop-after=0", "0", 1, {"Communications Error: Receive Timeout"}},
        {"read", "bad-end", "1", 1, {"Receive Failed", "Receive Timeout"}},
        {"read", "no-reply", "0", 0, {"Time out waiting for Radio response", "100%"}},
        // The cable on another port: the whole check ends, not each of its 40 pings.
        {"read", "no-echo", "0", 1, {"Commication Error: INFO: Cloning Cable is not"}},
        {"write", "no-echo", "0", 1, {"Commication Error: INFO: Cloning Cable is not"}},
    };
    for (const auto& c : cases) {
        Sim sim(dir / "tty", withFault(c.fault), false);
        Cli cli(dir, Forced({c.command, "--timeout", "2", "--retries", c.retries, "--port",
                             (dir / "tty").string(), fileFor(c.command)}));
        EXPECT_EQ(cli.status(60), c.status) << c.fault << cli.err();
        std::size_t at = 0;
        for (const auto& message : c.messages) {
            at = cli.err().find(message, at);
            EXPECT_NE(at, std::string::npos) << c.fault << ": " << message << '\n' << cli.err();
        }
        EXPECT_EQ(std::filesystem::exists(dir / "read.kvf"), c.status == 0) << c.fault;
        std::filesystem::remove(dir / "read.kvf");
    }
}

// With the default timeout too, a cable that gives nothing back ends the cable check in its
// time, not after every ping has waited out its deadline.
TEST_F(CliTransferTest, TheDefaultTimeoutBoundsTheCableCheck) {
    for (const char* command : {"read", "write"}) {
        Sim sim(dir / "tty", withFault("no-echo"), false);
        const auto begin = std::chrono::steady_clock::now();
        Cli cli(dir, Forced({command, "--port", (dir / "tty").string(), fileFor(command)}));
        EXPECT_EQ(cli.status(30), 1) << command << cli.err();
        EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(12)) << command;
        EXPECT_NE(cli.err().find("Cloning Cable is not connected"), std::string::npos)
            << command << cli.err();
    }
}

// The radio's end going away in the middle of a transfer is a pulled cable: it is said within
// two seconds, and nothing is saved.
TEST_F(CliTransferTest, APulledCableEndsTheTransferAtOnce) {
    const struct {
        const char* command;
        const char* fault;
    } cases[] = {{"read", "stop-after=3000"}, {"write", ""}};
    for (const auto& c : cases) {
        Sim sim(dir / "tty", withFault(c.fault), false);
        Cli cli(dir, Forced({c.command, "--timeout", "600", "--port", (dir / "tty").string(),
                             fileFor(c.command)}));
        ASSERT_TRUE(cli.waitForText("#")) << cli.err();
        sim.signal(SIGKILL);
        EXPECT_EQ(cli.status(2), 1) << c.command << cli.err();
        for (const char* said : {"Communications Error: The cable was disconnected during the "
                                 "transfer.",
                                 "\nDiagnosis: the cable was unplugged"})
            EXPECT_NE(cli.err().find(said), std::string::npos) << c.command << cli.err();
        EXPECT_FALSE(std::filesystem::exists(dir / "read.kvf")) << c.command;
    }
}

// Every failed transfer ends with one line that tells its cause apart from the others.
TEST_F(CliTransferTest, EveryFailureEndsWithOneDiagnosis) {
    const struct {
        const char* command;
        const char* fault;
        const char* diagnosis;
    } cases[] = {
        {"read", "no-echo", "Diagnosis: no echo from the cable: it is not connected, or another"},
        {"write", "no-echo", "Diagnosis: no echo from the cable"},
        {"read", "radio-off",
         "Diagnosis: the cable echoes but the radio does not answer: it is "
         "off or not in clone mode. Turn the radio off, remove the display"},
        {"write", "radio-off", "Diagnosis: the cable echoes but the radio does not answer"},
        {"read", "stop-after=3000",
         "Diagnosis: the transfer stopped after 3000 of 4851 bytes: a "
         "loose plug, or the radio left clone mode. Push the plug"},
        {"read", "corrupt=1000", "Diagnosis: the data came corrupted by line noise: use a shorter"},
        {"write", "reject", "Diagnosis: the radio refused the data it was sent"},
    };
    for (const auto& c : cases) {
        Sim sim(dir / "tty", withFault(c.fault), false);
        Cli cli(dir, Forced({c.command, "--timeout", "2", "--port", (dir / "tty").string(),
                             fileFor(c.command)}));
        EXPECT_EQ(cli.status(60), 1) << c.fault << cli.err();
        const std::string err = cli.err();
        const auto at = err.find("\n" + std::string(c.diagnosis));
        EXPECT_NE(at, std::string::npos) << c.fault << '\n' << err;
        EXPECT_EQ(err.find("Diagnosis:", at + 2), std::string::npos) << c.fault << '\n' << err;
        EXPECT_FALSE(std::filesystem::exists(dir / "read.kvf")) << c.fault;
    }
}

// Ctrl-C ends the command at once, whatever it waits for: the cable's echo in the start
// sequence, the radio's stream, or its turn to send the next frame.
TEST_F(CliTransferTest, CtrlCEndsTheCommandAtEveryMoment) {
    const struct {
        const char* command;
        const char* fault;
        const char* pressedAfter;
    } cases[] = {
        {"read", "no-echo", "INFO: Cloning Cable is not connected"},
        {"write", "no-echo", "INFO: Cloning Cable is not connected"},
        {"read", "stop-after=0", "] 0%"},
        {"write", "noise", "#"},
    };
    for (const auto& c : cases) {
        Sim sim(dir / "tty", {"--fault", c.fault}, false);
        const auto file = dir / (std::string(c.command) == "read" ? "read.kvf" : "radio.kvf");
        Cli cli(dir, Forced({c.command, "--timeout", "600", "--port", (dir / "tty").string(),
                             file.string()}));
        ASSERT_TRUE(cli.waitForText(c.pressedAfter)) << c.fault << cli.err();
        cli.interrupt();
        // Without Ctrl-C each case waits for minutes; ended within seconds it was Ctrl-C.
        EXPECT_EQ(cli.status(20), 1) << c.fault << cli.err();
        EXPECT_NE(cli.err().find("Cancelled"), std::string::npos) << c.fault << cli.err();
        EXPECT_FALSE(std::filesystem::exists(dir / "read.kvf")) << c.fault;
    }
}

// The device is held by the first transfer, whatever name the second one reaches it by.
TEST_F(CliTransferTest, ThePortIsHeldByItsDeviceNotByItsName) {
    Sim sim(dir / "tty", {"--fault", "stop-after=0"}, false);
    std::filesystem::create_symlink(dir / "tty", dir / "other-link");
    Cli first(dir, {"read", "--timeout", "600", "--port", (dir / "tty").string(),
                    (dir / "first.kvf").string()});
    ASSERT_TRUE(first.waitForText("] 0%")) << first.err();
    for (const std::string& name : {sim.device(), (dir / "other-link").string()}) {
        const CliResult second = RunCli("read --port " + name + " " + (dir / "x.kvf").string());
        EXPECT_EQ(second.status, 1) << name;
        EXPECT_NE(second.err.find("COM1 (" + name + ") is in use by "), std::string::npos)
            << name << second.err;
        EXPECT_NE(second.err.find("kvclone-cli (process "), std::string::npos)
            << name << second.err;
    }
    first.interrupt();
    EXPECT_EQ(first.status(20), 1);
}

}  // namespace

// The cable test sends the model query alone: its echo, then the radio's reply, decide.
TEST_F(CliTransferTest, CableTestTellsTheEchoAndTheRadio) {
    const struct {
        const char* fault;
        int status;
        const char* said;
    } cases[] = {
        {"", 0, "The cable echoes; the radio answers as KV-640."},
        {"no-echo", 1, "it is not connected, or the wrong port is chosen."},
        {"no-reply", 1, "the radio does not answer: it is not in clone mode, or is off."},
    };
    for (const auto& c : cases) {
        Sim sim(dir / "tty", withFault(c.fault), false);
        const CliResult run = RunCli("cable-test --port " + (dir / "tty").string());
        EXPECT_EQ(run.status, c.status) << c.fault << run.err;
        EXPECT_NE(run.out.find(c.said), std::string::npos) << c.fault << run.out;
    }
}

// The cable test's --timeout bounds the whole test: a wait still going then gives up, sooner
// than a byte's own deadline, and says what the line has shown so far.
TEST_F(CliTransferTest, TheTimeoutBoundsTheCableTest) {
    const struct {
        const char* fault;
        const char* said;
    } cases[] = {
        {"no-echo", "it is not connected, or the wrong port is chosen."},
        {"no-reply", "the radio does not answer: it is not in clone mode, or is off."},
    };
    for (const auto& c : cases) {
        Sim sim(dir / "tty", withFault(c.fault), false);
        const auto begin = std::chrono::steady_clock::now();
        const CliResult run = RunCli("cable-test --timeout 1 --port " + (dir / "tty").string());
        EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(2500))
            << c.fault;
        EXPECT_EQ(run.status, 1) << c.fault << run.err;
        EXPECT_NE(run.out.find(c.said), std::string::npos) << c.fault << run.out;
    }
    EXPECT_NE(RunCli("cable-test --timeout 0 --port " + (dir / "tty").string()).status, 0);
}
