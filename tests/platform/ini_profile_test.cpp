/*
 * Pins how settings are looked up in an INI file and written back to it. A lookup that finds
 * nothing gives the caller's default; a write changes one key and keeps the other lines. A write
 * that cannot be done returns false, leaves one message in ui and keeps the file as it was.
 * FaultyFileSystem is never handed to the profile: constructing one is enough for its faults to
 * reach the profile's file calls.
 */
#include "platform/ini_profile.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/stand_ins/faulty_file_system.h"
#include "scratch_dir.h"

namespace {

class IniProfileTest : public ScratchDirTest {
  protected:
    // Only the path is formed here. Neither the file nor its folder exists until a test makes
    // them, which the tests of a missing file rely on.
    IniProfileTest() : path((dir / "sub" / "kvclone.ini").string()) {}
    std::string contents() const { return TextOf(path); }
    void write(const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << text;
    }
    std::string path;
};

TEST_F(IniProfileTest, MissingFileOrKeyGivesTheDefault) {
    platform::IniProfile profile(path);
    EXPECT_EQ(profile.getString("KV-640 Programmer", "Com", "0", 19), "0");
    // The same key under another section must not match, so Com=4 is not returned.
    write("[Other]\nCom=4\n");
    EXPECT_EQ(profile.getString("KV-640 Programmer", "Com", "0", 19), "0");
}

TEST_F(IniProfileTest, NamesMatchWithoutRegardToCaseAndValuesAreCut) {
    write("; settings\n[kv-640 programmer]\n com = 3 \nDATADIR=/home/ham/radio\n");
    platform::IniProfile profile(path);
    EXPECT_EQ(profile.getString("KV-640 Programmer", "Com", "0", 19), "3");
    // The last argument limits the length: 9 characters of /home/ham/radio leave /home/ham.
    EXPECT_EQ(profile.getString("KV-640 Programmer", "DataDir", "", 9), "/home/ham");
}

TEST_F(IniProfileTest, WritingKeepsEverythingElse) {
    write("[Ports]\nCOM1=/dev/ttyS0\n\n[KV-640 Programmer]\nCom=1\n");
    platform::IniProfile profile(path);
    ASSERT_TRUE(profile.writeString("KV-640 Programmer", "Com", "2"));
    ASSERT_TRUE(profile.writeString("KV-640 Programmer", "DataDir", "/srv/kv"));
    ASSERT_TRUE(profile.writeString("Ports", "COM2", "/dev/ttyUSB1"));
    // Com is replaced where it stands. COM2 is new and goes after the last key of its section,
    // before the blank line that parts it from the next one.
    EXPECT_EQ(contents(),
              "[Ports]\nCOM1=/dev/ttyS0\nCOM2=/dev/ttyUSB1\n\n[KV-640 Programmer]\nCom=2\n"
              "DataDir=/srv/kv\n");
}

TEST_F(IniProfileTest, WritingCreatesTheFileAndItsFolder) {
    platform::IniProfile profile(path);
    ASSERT_TRUE(profile.writeString("KV-640 Programmer", "Com", "1"));
    EXPECT_EQ(contents(), "[KV-640 Programmer]\nCom=1\n");
    EXPECT_EQ(profile.getString("KV-640 Programmer", "com", "0", 19), "1");
}

TEST_F(IniProfileTest, AFailedSaveIsToldAndKeepsTheFile) {
    write("[Ports]\nCOM1=/dev/ttyS0\n");
    platform::FaultyFileSystem disk;
    // The old text alone takes 24 bytes, so a file with one more section cannot fit in 10.
    disk.diskSpace = 10;
    platform::IniProfile profile(path);
    EXPECT_FALSE(profile.writeString("KV-640 Programmer", "Com", "1"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Cannot save the settings file:\n" + path);
    EXPECT_EQ(contents(), "[Ports]\nCOM1=/dev/ttyS0\n");
}

TEST_F(IniProfileTest, EnvironmentChoosesThePath) {
    ::setenv("KVCLONE_INI", "/tmp/elsewhere.ini", 1);
    // KVCLONE_INI names the settings file itself, while XDG_CONFIG_HOME names a base folder to
    // which kvclone/kvclone.ini is added.
    EXPECT_EQ(platform::IniProfile::defaultPath(), "/tmp/elsewhere.ini");
    ::unsetenv("KVCLONE_INI");
    ::setenv("XDG_CONFIG_HOME", "/home/ham/.cfg", 1);
    EXPECT_EQ(platform::IniProfile::defaultPath(), "/home/ham/.cfg/kvclone/kvclone.ini");
}

// Whatever cannot be read is left as it is: the defaults serve, and no write replaces the file
// with one that holds only the key written.
TEST_F(IniProfileTest, AFileThatCannotBeReadIsNeverRewritten) {
    // The stored values differ from the defaults asked for below (Com is 1 against "0"), so a
    // default coming back shows that nothing was taken from the file.
    const std::string kept = "[Ports]\nCOM1=/dev/ttyS0\n[KV-640 Programmer]\nCom=1\n";
    const struct {
        const char* what;
        std::function<void(platform::FaultyFileSystem&)> make;
    } cases[] = {
        {"no permission",
         [&](auto& disk) {
             write(kept);
             disk.fail(platform::FaultyFileSystem::Call::OpenRead, std::errc::permission_denied);
         }},
        {"a read error",
         [&](auto& disk) {
             write(kept);
             disk.fail(platform::FaultyFileSystem::Call::Read);
         }},
        {"a directory", [&](auto&) { std::filesystem::create_directories(path); }},
        {"a FIFO, which must not hold the program up",
         [&](auto&) {
             std::filesystem::create_directories(dir / "sub");
             ::mkfifo(path.c_str(), 0600);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases put a file, a directory or a FIFO at the same path, so each one starts without
        // the last one's.
        std::filesystem::remove_all(dir / "sub");
        ui.messages.clear();
        platform::FaultyFileSystem disk;
        c.make(disk);
        // Noted before the profile touches the path, to show at the end that a directory or FIFO
        // was not replaced by a regular file.
        const auto made = std::filesystem::status(path).type();
        platform::IniProfile profile(path);
        EXPECT_EQ(profile.getString("KV-640 Programmer", "Com", "0", 19), "0");
        EXPECT_FALSE(profile.writeString("KV-640 Programmer", "Com", "2"));
        EXPECT_EQ(profile.getString("Ports", "COM1", "/dev/ttyUSB0", 127), "/dev/ttyUSB0");
        EXPECT_FALSE(profile.writeString("KV-640 Programmer", "DataDir", "/srv"));
        ASSERT_EQ(ui.messages.size(), 1u);  // said once
        EXPECT_TRUE(ui.messages[0].text.starts_with("Cannot read the settings file:\n" + path))
            << ui.messages[0].text;
        // The faults are lifted so that the check can read the file. Only a regular file is read
        // back: opening a FIFO that has no writer would block.
        disk.failing.clear();
        if (made == std::filesystem::file_type::regular) {
            EXPECT_EQ(contents(), kept);
        }
        EXPECT_EQ(std::filesystem::status(path).type(), made);
        EXPECT_EQ(std::filesystem::directory_iterator(dir / "sub")->path(), path);
    }
}

// A line break would end the value and start lines of its own, such as another section.
TEST_F(IniProfileTest, AValueWithALineBreakIsRefusedAndThePreviousOneKept) {
    write("[KV-640 Programmer]\nDataDir=/home/ham\n");
    platform::IniProfile profile(path);
    // A lone carriage return counts as a line break, and so does one in a value that holds nothing
    // else.
    for (const char* value : {"/tmp/x\n[Ports]\nCOM2=evil-device", "/tmp/x\r[Ports]", "\n"}) {
        SCOPED_TRACE(value);
        ui.messages.clear();
        EXPECT_FALSE(profile.writeString("KV-640 Programmer", "DataDir", value));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text,
                  "The setting DataDir of [KV-640 Programmer] is not saved: its value holds a line "
                  "break.");
        EXPECT_EQ(contents(), "[KV-640 Programmer]\nDataDir=/home/ham\n");
        // Written as it stands, the first value would have added a [Ports] section with a COM2
        // key. The default shows that the profile did not take it up either.
        EXPECT_EQ(profile.getString("Ports", "COM2", "/dev/ttyUSB1", 127), "/dev/ttyUSB1");
    }
}

// Saved through the atomic save: a link to the settings (kept elsewhere, as many users do)
// stays a link, and a private file stays private.
TEST_F(IniProfileTest, WritingFollowsALinkAndKeepsTheMode) {
    // 0600 differs from WriteFile's default of 0644, so a save that gave the file ordinary
    // permissions would show.
    const std::string real = WriteFile("real.ini", "[Ports]\nCOM1=/dev/ttyS0\n", 0600);
    std::filesystem::create_directories(dir / "sub");
    std::filesystem::create_symlink(real, path);
    platform::IniProfile profile(path);
    ASSERT_TRUE(profile.writeString("KV-640 Programmer", "Com", "1"));
    // Renaming a new file over path would replace the link and leave real.ini with its old text;
    // the save has to reach the link's target.
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(TextOf(real), "[Ports]\nCOM1=/dev/ttyS0\n\n[KV-640 Programmer]\nCom=1\n");
    EXPECT_EQ(ModeOf(real), 0600u);
}

}  // namespace
