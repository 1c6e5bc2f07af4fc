// Why a real device will not open, as the console tells a user who meets it, and how its ports
// list shows the device: a pseudo-terminal of group dialout that an unprivileged user opens, one
// that another process holds exclusively, and one that another process has locked.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLockFile>
#include <QString>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "pty_line_end.h"
#include "qt_env.h"
#include "support/cli_runner.h"

namespace {

constexpr const char* kAsNobody = "setpriv --reuid=nobody --regid=nogroup --clear-groups";

// Why the console cannot be run as an unprivileged user here; empty when it can.
std::string WhyNoUnprivilegedRun() {
    if (::geteuid() != 0) return "needs root, to hand the device to a group and to run as nobody";
    if (!::getpwnam("nobody") || !::getgrnam("nogroup")) return "no user nobody or group nogroup";
    if (std::system("command -v setpriv > /dev/null") != 0) return "no setpriv";
    return "";
}

class DeviceDiagnosisTest : public ::testing::Test {
  protected:
    DeviceDiagnosisTest() {
        TestHost();  // the Qt core application, for the lock file of a holder
        master = OpenPtyMaster(device);
    }
    ~DeviceDiagnosisTest() override {
        while (!holders.empty()) StopHolder(holders.back());
        ::close(master);
    }

    // A process of the user given, known by the name given, that holds the device: open and
    // exclusive to it, or locked by a lock file in the folder given. -1 when it could not.
    pid_t StartHolder(const char* name, uid_t user, gid_t group, const std::string& lockFolder) {
        int ready[2];
        if (::pipe(ready) != 0) return -1;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(master);
            const bool asUser = user == 0 || (::setgroups(0, nullptr) == 0 &&
                                              ::setgid(group) == 0 && ::setuid(user) == 0);
            ::prctl(PR_SET_DUMPABLE, 1);  // its open files stay visible to its user
            ::prctl(PR_SET_NAME, name);
            std::optional<QLockFile> lock;  // held until the process is killed
            if (!lockFolder.empty()) lock.emplace(QString::fromStdString(LockFile(lockFolder)));
            const bool held = asUser && (lock ? lock->tryLock(0) : HoldExclusively());
            const char answer = held ? 'y' : 'n';
            if (::write(ready[1], &answer, 1) == 1 && held) ::pause();
            ::_exit(1);
        }
        char answer = 'n';
        const bool told = ::read(ready[0], &answer, 1) == 1;
        ::close(ready[0]);
        ::close(ready[1]);
        holders.push_back(pid);
        return told && answer == 'y' ? pid : -1;
    }
    void StopHolder(pid_t pid) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        std::erase(holders, pid);
    }
    // The name Qt's serial port gives the device's lock file.
    std::string LockFile(const std::string& folder) const {
        return folder + "/LCK..pts_" + device.substr(device.rfind('/') + 1);
    }

    int master = -1;
    std::string device;
    std::vector<pid_t> holders;
    const std::string output = std::string(TestTempDir()) + "/never-written.kvf";

  private:
    bool HoldExclusively() const {
        const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        return fd >= 0 && ::ioctl(fd, TIOCEXCL) == 0;
    }
};

TEST_F(DeviceDiagnosisTest, AUserOutsideTheDevicesGroupIsToldWhichGroupToJoin) {
    if (const std::string why = WhyNoUnprivilegedRun(); !why.empty()) GTEST_SKIP() << why;
    const group* dialout = ::getgrnam("dialout");
    if (!dialout) GTEST_SKIP() << "no group dialout";
    ASSERT_EQ(::chown(device.c_str(), 0, dialout->gr_gid), 0);
    ASSERT_EQ(::chmod(device.c_str(), 0660), 0);

    const CliResult read = RunCli("read --port " + device + " " + output, kAsNobody);
    EXPECT_EQ(read.status, 1);
    EXPECT_NE(read.err.find("You may not open " + device +
                            ": it belongs to group dialout, and you are not in it. Run `sudo "
                            "usermod -aG dialout nobody`, then log out and in again.\n"),
              std::string::npos)
        << read.err;
    EXPECT_EQ(RunCli("ports " + device, kAsNobody).out, device + ": permission (group dialout)\n");
    EXPECT_EQ(RunCli("ports " + device).out, device + ": ok\n");  // root may
}

// The holder is named when its open files can be seen; when they cannot (it is another user's),
// the braille display service that is running is named as the one that may hold it.
TEST_F(DeviceDiagnosisTest, ADeviceHeldExclusivelyNamesItsHolderOrSaysItCannotBeSeen) {
    if (const std::string why = WhyNoUnprivilegedRun(); !why.empty()) GTEST_SKIP() << why;
    ASSERT_EQ(::chmod(device.c_str(), 0666), 0);
    const passwd* nobody = ::getpwnam("nobody");
    const pid_t seen = StartHolder("brltty", nobody->pw_uid, nobody->pw_gid, "");
    ASSERT_GT(seen, 0);
    const std::string process = "brltty (process " + std::to_string(seen) + ")";

    CliResult read = RunCli("read --port " + device + " " + output, kAsNobody);
    EXPECT_EQ(read.status, 1);
    EXPECT_NE(read.err.find("COM1 (" + device + ") is in use by " + process +
                            ".\nbrltty, the braille display service"),
              std::string::npos)
        << read.err;
    const auto ports = nlohmann::json::parse(RunCli("ports --json " + device, kAsNobody).out);
    EXPECT_EQ(ports["ports"][0]["access"], "in use");
    EXPECT_EQ(ports["ports"][0]["holders"], nlohmann::json::parse(R"([{"name": "brltty", "pid": )" +
                                                                  std::to_string(seen) + "}]"));
    StopHolder(seen);

    const pid_t hidden = StartHolder("brltty", 0, 0, "");
    ASSERT_GT(hidden, 0);
    read = RunCli("read --port " + device + " " + output, kAsNobody);
    EXPECT_EQ(read.status, 1);
    EXPECT_NE(read.err.find("COM1 (" + device +
                            ") is in use by a program that this user cannot "
                            "see (one of another user, or of the system). brltty (process " +
                            std::to_string(hidden) + ") is running and may hold it.\n"),
              std::string::npos)
        << read.err;
}

TEST_F(DeviceDiagnosisTest, ADeviceLockedByAnotherProcessNamesIt) {
    const std::string folder = "/var/lock";  // where Qt's serial port looks first
    struct stat s {};
    if (::stat(folder.c_str(), &s) != 0 || !S_ISDIR(s.st_mode) || ::access(folder.c_str(), W_OK))
        GTEST_SKIP() << folder << " is no folder this user may write lock files in";
    const pid_t locker = StartHolder("lock-holder", 0, 0, folder);
    ASSERT_GT(locker, 0);
    const CliResult read = RunCli("read --port " + device + " " + output);
    const CliResult ports = RunCli("ports " + device);
    StopHolder(locker);
    std::remove(LockFile(folder).c_str());

    const std::string process = "lock-holder (process " + std::to_string(locker) + ")";
    EXPECT_EQ(read.status, 1);
    EXPECT_NE(read.err.find("COM1 (" + device + ") is in use by " + process +
                            ". Close it, then try again.\n"),
              std::string::npos)
        << read.err;
    EXPECT_EQ(ports.out, device + ": in use by " + process + "\n");
}

// The devices present here, whatever they are, in both forms.
TEST(PortsCommand, ListsTheDevicesPresentInBothForms) {
    const CliResult text = RunCli("ports");
    const CliResult json = RunCli("ports --json");
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(json.status, 0) << json.err;
    const auto ports = nlohmann::json::parse(json.out)["ports"];
    ASSERT_TRUE(ports.is_array());
    if (ports.empty()) {
        EXPECT_EQ(text.out, "No serial device is present.\n");
    }
    for (const auto& port : ports) {
        const std::string path = port["path"];
        EXPECT_NE(text.out.find(path + ": "), std::string::npos) << text.out;
        EXPECT_TRUE(port.contains("stable_name") && port.contains("usb_id")) << port;
    }
}

}  // namespace
