#include "platform/ini_profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class IniProfileTest : public ::testing::Test {
  protected:
    IniProfileTest()
        : dir(std::filesystem::temp_directory_path() /
              ("kvclone-ini-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          path((dir / "sub" / "kvclone.ini").string()) {
        std::filesystem::remove_all(dir);
    }
    ~IniProfileTest() override { std::filesystem::remove_all(dir); }
    std::string contents() const {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void write(const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << text;
    }
    std::filesystem::path dir;
    std::string path;
};

TEST_F(IniProfileTest, MissingFileOrKeyGivesTheDefault) {
    platform::IniProfile profile(path);
    EXPECT_EQ(profile.getString("KV-640 Programmer", "Com", "0", 19), "0");
    write("[Other]\nCom=4\n");
    EXPECT_EQ(profile.getString("KV-640 Programmer", "Com", "0", 19), "0");
}

TEST_F(IniProfileTest, NamesMatchWithoutRegardToCaseAndValuesAreCut) {
    write("; settings\n[kv-640 programmer]\n com = 3 \nDATADIR=/home/ham/radio\n");
    platform::IniProfile profile(path);
    EXPECT_EQ(profile.getString("KV-640 Programmer", "Com", "0", 19), "3");
    EXPECT_EQ(profile.getString("KV-640 Programmer", "DataDir", "", 9), "/home/ham");
}

TEST_F(IniProfileTest, WritingKeepsEverythingElse) {
    write("[Ports]\nCOM1=/dev/ttyS0\n\n[KV-640 Programmer]\nCom=1\n");
    platform::IniProfile profile(path);
    ASSERT_TRUE(profile.writeString("KV-640 Programmer", "Com", "2"));
    ASSERT_TRUE(profile.writeString("KV-640 Programmer", "DataDir", "/srv/kv"));
    ASSERT_TRUE(profile.writeString("Ports", "COM2", "/dev/ttyUSB1"));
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

TEST_F(IniProfileTest, EnvironmentChoosesThePath) {
    ::setenv("KVCLONE_INI", "/tmp/elsewhere.ini", 1);
    EXPECT_EQ(platform::IniProfile::defaultPath(), "/tmp/elsewhere.ini");
    ::unsetenv("KVCLONE_INI");
    ::setenv("XDG_CONFIG_HOME", "/home/ham/.cfg", 1);
    EXPECT_EQ(platform::IniProfile::defaultPath(), "/home/ham/.cfg/kvclone/kvclone.ini");
}

}  // namespace
