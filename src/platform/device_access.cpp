/*
 * Answers questions about a device node, the current user, running processes and serial locks by
 * asking the system anew on each call; only the list of lock folders is kept. Failed lookups give
 * empty or zero values instead of errors. The path that node() returns has its links followed,
 * which is the form lockHolder() needs, because lock file names are built from the path's text.
 */
#include "platform/device_access.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string UserName(unsigned id) {
    const passwd* user = ::getpwuid(id);  // one thread: the static result is safe here
    return user ? user->pw_name : "";
}

std::string GroupName(unsigned id) {
    const group* found = ::getgrgid(id);
    return found ? found->gr_name : "";
}

std::string Resolved(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return path;
    std::string resolved = real;
    ::free(real);
    return resolved;
}

// The effective group goes in first because getgroups() need not report it; it may therefore
// appear twice.
std::vector<unsigned> SessionGroups() {
    std::vector<gid_t> groups(std::max(::getgroups(0, nullptr), 0));
    const int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
    std::vector<unsigned> session{::getegid()};
    session.insert(session.end(), groups.begin(), groups.begin() + std::max(count, 0));
    return session;
}

// The groups the database gives the user now, which a new login would have.
std::vector<unsigned> DatabaseGroups(const passwd& user) {
    int count = 0;
    ::getgrouplist(user.pw_name, user.pw_gid, nullptr, &count);  // counts them
    std::vector<gid_t> groups(count);
    // Fails if the user gained groups since the counting call; the list is then empty, not cut
    // short.
    if (::getgrouplist(user.pw_name, user.pw_gid, groups.data(), &count) < 0) return {};
    return {groups.begin(), groups.begin() + count};
}

// The entries of a folder; false when it cannot be read (a process's, of another user).
bool ReadFolder(const fs::path& folder, std::vector<fs::path>& entries) {
    std::error_code error;
    for (fs::directory_iterator at(folder, error), end; !error && at != end; at.increment(error))
        entries.push_back(at->path());
    return !error;
}

// The name a serial lock file has for the device: LCK..ttyUSB0, LCK..pts_3.
std::string LockName(const std::string& devicePath) {
    std::string name = devicePath.starts_with("/dev/") ? devicePath.substr(5) : devicePath;
    std::replace(name.begin(), name.end(), '/', '_');
    return "LCK.." + name;
}

// Signal 0 delivers nothing and only tests for existence; EPERM means the process exists but
// belongs to another user. Zero and negative ids are excluded because kill() takes them as process
// groups.
bool IsRunning(int pid) {
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

// A lock file begins with the process id in text: "       812" of the old serial programs,
// "812\nprogram\nhost" of Qt's.
int PidInLockFile(const fs::path& file) {
    std::ifstream in(file);
    int pid = 0;
    return in >> pid ? pid : 0;
}

// The process may end while it is being read: its name then stays empty or filesSeen false, and a
// descriptor closed meanwhile is left out.
RunningProcess ProcessAt(const fs::path& folder, int pid) {
    RunningProcess process{pid, "", false, {}};
    std::getline(std::ifstream(folder / "comm"), process.name);
    std::vector<fs::path> descriptors;
    process.filesSeen = ReadFolder(folder / "fd", descriptors);
    for (const fs::path& descriptor : descriptors) {
        std::error_code closed;
        const fs::path target = fs::read_symlink(descriptor, closed);
        if (!closed) process.openFiles.push_back(target.string());
    }
    return process;
}

}  // namespace

DeviceNode SystemDeviceAccess::node(const std::string& path) {
    struct stat s {};
    if (::stat(path.c_str(), &s) != 0) return {};
    // AT_EACCESS checks with the effective ids, as a real open would, where a plain access() uses
    // the real ones.
    const bool mayOpen = ::faccessat(AT_FDCWD, path.c_str(), R_OK | W_OK, AT_EACCESS) == 0;
    return {true,
            Resolved(path),
            s.st_uid,
            s.st_gid,
            s.st_mode & 07777u,
            UserName(s.st_uid),
            GroupName(s.st_gid),
            mayOpen};
}

Account SystemDeviceAccess::account() {
    const uid_t id = ::geteuid();
    Account account{id, "", SessionGroups(), {}};
    if (const passwd* user = ::getpwuid(id)) {
        account.name = user->pw_name;
        account.databaseGroups = DatabaseGroups(*user);
    }
    return account;
}

std::vector<RunningProcess> SystemDeviceAccess::processes() {
    std::vector<fs::path> entries;
    ReadFolder("/proc", entries);
    std::vector<RunningProcess> running;
    for (const fs::path& entry : entries) {
        const std::string name = entry.filename().string();
        // Process folders in /proc are named by number alone, so "812" is taken and "self" or
        // "meminfo" passed over.
        if (name.find_first_not_of("0123456789") == std::string::npos)
            running.push_back(ProcessAt(entry, std::atoi(name.c_str())));
    }
    return running;
}

int SystemDeviceAccess::ownProcess() {
    return ::getpid();
}

int SystemDeviceAccess::lockHolder(const std::string& devicePath) {
    for (const std::string& folder : lockFolders_) {
        const int pid = PidInLockFile(fs::path(folder) / LockName(devicePath));
        // A lock left by a process that has ended does not count, and the search goes on in the
        // next folder.
        if (IsRunning(pid)) return pid;
    }
    return 0;
}

}  // namespace platform
