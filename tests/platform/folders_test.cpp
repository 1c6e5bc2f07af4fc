// Where the program keeps its data and settings: the base folders of the XDG rules.
#include "platform/folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/ini_profile.h"

namespace {

// Sets an environment variable for the test's length.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedVariable() {
        if (old_.empty())
            ::unsetenv(name_);
        else
            ::setenv(name_, old_.c_str(), 1);
    }

  private:
    const char* name_;
    std::string old_;
};

// A relative base folder would follow the current folder, so it counts as none.
TEST(UserFolders, ARelativeBaseFolderIsIgnored) {
    const ScopedVariable home("HOME", "/home/ham");
    const ScopedVariable noIni("KVCLONE_INI", "");
    const struct {
        const char* value;
        std::string data;
        std::string settings;
    } cases[] = {
        {"/srv/ham", "/srv/ham/kvclone", "/srv/ham/kvclone/kvclone.ini"},
        {"relative", "/home/ham/.local/share/kvclone", "/home/ham/.config/kvclone/kvclone.ini"},
        {"./here", "/home/ham/.local/share/kvclone", "/home/ham/.config/kvclone/kvclone.ini"},
        {"", "/home/ham/.local/share/kvclone", "/home/ham/.config/kvclone/kvclone.ini"},
    };
    for (const auto& c : cases) {
        const ScopedVariable data("XDG_DATA_HOME", c.value);
        const ScopedVariable config("XDG_CONFIG_HOME", c.value);
        EXPECT_EQ(platform::UserDataFolder(), c.data) << c.value;
        EXPECT_EQ(platform::IniProfile::defaultPath(), c.settings) << c.value;
    }
}

}  // namespace
