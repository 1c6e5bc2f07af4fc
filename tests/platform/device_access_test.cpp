// The system's own answers about devices, the user and the processes, on files, lock files and
// processes of the test's own.
#include "platform/device_access.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;

template <typename List, typename Value>
bool Has(const List& list, const Value& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

class SystemDeviceAccessTest : public ScratchDirTest {
  protected:
    platform::SystemDeviceAccess access{{PathOf("locks"), PathOf("more-locks")}};
};

TEST_F(SystemDeviceAccessTest, ANodeIsFoundThroughItsLinksWithOwnerGroupAndMode) {
    const std::string device = WriteFile("device", "", 0640);
    fs::create_symlink(device, dir / "link");
    const platform::DeviceNode node = access.node(PathOf("link"));
    EXPECT_TRUE(node.exists);
    EXPECT_EQ(node.path, fs::canonical(device).string());
    EXPECT_EQ(node.owner, ::geteuid());
    EXPECT_EQ(node.group, ::getegid());
    EXPECT_EQ(node.mode, 0640u);
    EXPECT_EQ(node.ownerName, ::getpwuid(::geteuid())->pw_name);
    EXPECT_EQ(node.groupName, ::getgrgid(::getegid())->gr_name);
    EXPECT_TRUE(node.mayOpen);  // its owner may read and write it

    EXPECT_FALSE(access.node(PathOf("missing")).exists);
    fs::create_symlink(dir / "missing", dir / "dangling");
    EXPECT_FALSE(access.node(PathOf("dangling")).exists);
}

TEST_F(SystemDeviceAccessTest, TheAccountIsThisSessionsUserWithBothListsOfGroups) {
    const platform::Account account = access.account();
    const passwd* user = ::getpwuid(::geteuid());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(account.id, ::geteuid());
    EXPECT_EQ(account.name, user->pw_name);
    EXPECT_TRUE(Has(account.sessionGroups, ::getegid()));
    EXPECT_TRUE(Has(account.databaseGroups, user->pw_gid));
}

// This process and a child of it, each by its name, with the files they hold open.
TEST_F(SystemDeviceAccessTest, TheProcessesAreListedWithTheFilesTheyHoldOpen) {
    const std::string file = WriteFile("held", "");
    const int fd = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::pause();
        ::_exit(0);
    }
    std::string name;
    std::getline(std::ifstream("/proc/self/comm"), name);
    const auto processes = access.processes();
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(fd);

    EXPECT_EQ(access.ownProcess(), ::getpid());
    for (const pid_t pid : {::getpid(), child}) {
        const auto found = std::find_if(processes.begin(), processes.end(),
                                        [&](const auto& p) { return p.pid == pid; });
        ASSERT_NE(found, processes.end()) << pid;
        EXPECT_EQ(found->name, name);
        EXPECT_TRUE(found->filesSeen);
        EXPECT_TRUE(Has(found->openFiles, fs::canonical(file).string())) << pid;
    }
}

// The lock files of the old serial programs hold the number in ten columns, Qt's on a line of
// its own before the program and the host; a device under /dev/pts has its slash in the name
// as an underscore. A number of a process that has ended names nobody.
TEST_F(SystemDeviceAccessTest, ALockFileNamesItsLiveHolder) {
    fs::create_directory(dir / "locks");
    fs::create_directory(dir / "more-locks");
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    char column[16];
    std::snprintf(column, sizeof column, "%10d\n", ::getpid());
    std::ofstream(dir / "more-locks" / "LCK..ttyUSB0") << column;
    std::ofstream(dir / "locks" / "LCK..pts_3") << ::getpid() << "\ntest_platform\nhost\n";
    std::ofstream(dir / "locks" / "LCK..ttyUSB1") << ended << "\n";
    std::ofstream(dir / "locks" / "LCK..ttyUSB2") << "garbage\n";

    EXPECT_EQ(access.lockHolder("/dev/ttyUSB0"), ::getpid());
    EXPECT_EQ(access.lockHolder("/dev/pts/3"), ::getpid());
    EXPECT_EQ(access.lockHolder("/dev/ttyUSB1"), 0);
    EXPECT_EQ(access.lockHolder("/dev/ttyUSB2"), 0);
    EXPECT_EQ(access.lockHolder("/dev/ttyUSB3"), 0);
}

}  // namespace
