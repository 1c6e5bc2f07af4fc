#pragma once
// What the system says about a device and about who may open it or holds it: the device node's
// owner, group and mode, the user's groups as this session has them and as the group database
// lists them now, the running processes with the files they hold open, and the lock files that
// serial programs leave. The reasons a port will not open are looked up here alone, so that a
// test can answer with a stand-in. The program makes one and hands it to its clone port.
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct DeviceNode {
    bool exists = false;
    std::string path;  // the node itself, its links followed
    unsigned owner = 0;
    unsigned group = 0;
    unsigned mode = 0;      // permission bits
    std::string ownerName;  // empty when the user database does not know the owner
    std::string groupName;  // the same for the group
    bool mayOpen = false;   // this process may open it to read and write now (access lists too)
};

struct Account {
    unsigned id = 0;
    std::string name;                      // empty when the user database does not know it
    std::vector<unsigned> sessionGroups;   // those the running session has, its own included
    std::vector<unsigned> databaseGroups;  // those the group database gives the user now
};

struct RunningProcess {
    int pid = 0;
    std::string name;                    // as the system names it: brltty, ModemManager
    bool filesSeen = false;              // false when this user may not see its open files
    std::vector<std::string> openFiles;  // where its descriptors lead
};

class DeviceAccess {
  public:
    virtual ~DeviceAccess() = default;
    // What is at the path: missing, or a node with its owner, group and mode.
    virtual DeviceNode node(const std::string& path) = 0;
    virtual Account account() = 0;
    // Every process this user may see, this one included.
    virtual std::vector<RunningProcess> processes() = 0;
    virtual int ownProcess() = 0;
    // The live process that a serial lock file (LCK..ttyUSB0) names for the device at the path
    // (a node's own path); 0 when there is none.
    virtual int lockHolder(const std::string& devicePath) = 0;
};

// The system's own answers: stat and access, the user and group databases, /proc, and the lock
// files in /var/lock and /run/lock (or the folders given).
class SystemDeviceAccess : public DeviceAccess {
  public:
    SystemDeviceAccess() = default;
    explicit SystemDeviceAccess(std::vector<std::string> lockFolders)
        : lockFolders_(std::move(lockFolders)) {}

    DeviceNode node(const std::string& path) override;
    Account account() override;
    std::vector<RunningProcess> processes() override;
    int ownProcess() override;
    int lockHolder(const std::string& devicePath) override;

  private:
    std::vector<std::string> lockFolders_{"/var/lock", "/run/lock"};
};

}  // namespace platform
