// kvclone-cli around a clone: the checks that refuse a write, the read-back of --verify, and
// the backups every read leaves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "model/image_map.h"
#include "support/cli_runner.h"
#include "support/file_bytes.h"
#include "support/sim_process.h"

namespace {

namespace fs = std::filesystem;

class CliSafetyTest : public ::testing::Test {
  protected:
    // The process id in the folder's name keeps test processes that run side by side out of each
    // other's files.
    CliSafetyTest()
        : dir(fs::temp_directory_path() / ("kvclone-safety-" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
        ::setenv("KVCLONE_INI", (dir / "kvclone.ini").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        EXPECT_EQ(RunCli("new " + path("new.kvf")).status, 0);
    }
    ~CliSafetyTest() override { fs::remove_all(dir); }
    std::string path(const char* name) const { return (dir / name).string(); }
    // The radio on the test's link, serving until the test ends, holding the new data set.
    std::vector<std::string> Radio(std::vector<std::string> faults = {}) const {
        // Arguments for SimProcess; each fault is passed with a --fault of its own in front.
        std::vector<std::string> args{"--fast", "--link", path("tty"), "--image", path("new.kvf")};
        for (const auto& f : faults) args.insert(args.end(), {"--fault", f});
        return args;
    }
    // new.kvf with its channel 1 moved to 146.520 MHz and, if asked, a fault of its own.
    void WriteEdited(const char* name, bool blankChannelOne = false) const {
        Bytes block = ReadFileBytes(dir / "new.kvf");
        // The frequency is packed two digits a byte, so 146520 is 14 65 20. The first byte already
        // holds 14, and just the other two change.
        block[layout::kImageOffset + 1] = 0x65;
        block[layout::kImageOffset + 2] = 0x20;
        // Sets the blank flag and leaves the other flags alone; this is what the check before a
        // write reports as "not programmed".
        if (blankChannelOne) block[layout::kImageOffset + 7] |= 0x10;
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(block.data()),
                   static_cast<std::streamsize>(block.size()));
    }
    fs::path dir;
};

TEST_F(CliSafetyTest, AWriteWithAProblemIsRefusedUnlessForced) {
    WriteEdited("bad.kvf", true);
    SimProcess sim(Radio());
    const CliResult refused = RunCli("write --port " + path("tty") + " " + path("bad.kvf"));
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("Problem: Channel 1: not programmed"), std::string::npos)
        << refused.err;
    // The refusal has to come before the transfer starts, not after a part of the data has gone
    // out.
    EXPECT_EQ(refused.err.find("Send Data"), std::string::npos) << "nothing was sent";

    // The same simulated radio is still serving, so the forced write also shows that the refused
    // one left it ready for a clone.
    const CliResult forced = RunCli("write --force --port " + path("tty") + " " + path("bad.kvf"));
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_NE(forced.err.find("The download was successful."), std::string::npos);
}

TEST_F(CliSafetyTest, VerifyPassesOnACleanWriteAndNamesWhatTheRadioChanged) {
    WriteEdited("edited.kvf");
    {
        // The inner block ends this radio before the next one starts on the same link.
        SimProcess sim(Radio());
        const CliResult run =
            RunCli("write --verify --port " + path("tty") + " " + path("edited.kvf"));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("Verified: the radio holds exactly the data that was sent."),
                  std::string::npos)
            << run.err;
    }
    // This radio stores something other than what it was sent, so the write itself goes through
    // and just the read-back can tell.
    SimProcess sim(Radio({"change-stored=6"}));
    const CliResult run = RunCli("write --verify --port " + path("tty") + " " + path("edited.kvf"));
    EXPECT_EQ(run.status, 1) << run.err;
    // The differences go to standard output, compared here in full, and the summary to standard
    // error. Tone index 8, which is 88.5 Hz, comes back as 247.
    EXPECT_EQ(run.out, "Channel 1: encode tone 88.5 Hz -> index 247 (outside the tone table)\n");
    EXPECT_NE(run.err.find("differing: Channel 1"), std::string::npos) << run.err;
}

TEST_F(CliSafetyTest, EveryReadLeavesABackupThatBackupsLists) {
    // Asked before the first read, while the backups folder does not exist yet: that counts as
    // having no backups.
    EXPECT_NE(RunCli("backups").out.find("no backups"), std::string::npos);
    SimProcess sim(Radio());
    // Two reads in quick succession need two names; if the second backup replaced the first, the
    // count at the end would be 1.
    for (const char* out : {"one.kvf", "two.kvf"})
        ASSERT_EQ(RunCli("read --port " + path("tty") + " " + path(out)).status, 0);
    const CliResult list = RunCli("backups");
    EXPECT_EQ(list.status, 0);
    const auto backups = dir / "data" / "kvclone" / "backups";
    EXPECT_EQ(list.out.substr(0, list.out.find('\n')), backups.string());
    int listed = 0;
    for (const auto& entry : fs::directory_iterator(backups)) {
        const std::string name = entry.path().filename().string();
        // A directory is walked in no fixed order, so each name is looked up anywhere in the list
        // instead of at a set position.
        EXPECT_NE(list.out.find("  " + name + "  read  4 programmed channels\n"), std::string::npos)
            << list.out;
        // Nothing writes to the radio between the reads, so one.kvf can stand for both of them.
        EXPECT_EQ(ImageIn(ReadFileBytes(entry.path())), ImageIn(ReadFileBytes(dir / "one.kvf")));
        ++listed;
    }
    EXPECT_EQ(listed, 2);
}

TEST_F(CliSafetyTest, TheReadBackOfVerifyIsListedAsSuch) {
    WriteEdited("edited.kvf");
    SimProcess sim(Radio());
    ASSERT_EQ(RunCli("write --verify --port " + path("tty") + " " + path("edited.kvf")).status, 0);
    const CliResult list = RunCli("backups");
    EXPECT_EQ(list.status, 0);
    EXPECT_NE(list.out.find(".kvf  verify read-back  4 programmed channels\n"), std::string::npos)
        << list.out;
    // The two spaces on either side matter: "verify read-back" does not match them, while an
    // ordinary read's entry would.
    EXPECT_EQ(list.out.find("  read  "), std::string::npos) << list.out;
}

TEST_F(CliSafetyTest, ABackupsFolderThatCannotBeReadFails) {
    fs::create_directories(dir / "data" / "kvclone");
    fs::permissions(dir / "data" / "kvclone", fs::perms::owner_all);
    // A plain file takes the folder's place, so opening it as a directory fails, unlike a folder
    // that is merely absent.
    std::ofstream(dir / "data" / "kvclone" / "backups") << "not a folder";
    const CliResult list = RunCli("backups");
    EXPECT_EQ(list.status, 1);
    // Standard output stays empty, so a script cannot take the failure for an empty list.
    EXPECT_EQ(list.out, "");
    EXPECT_NE(list.err.find("Cannot read the backups folder:"), std::string::npos) << list.err;
    EXPECT_NE(list.err.find("Not a directory."), std::string::npos) << list.err;
}

}  // namespace
