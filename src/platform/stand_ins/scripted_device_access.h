#pragma once
// The system's answers about devices, the user and the processes, as a test writes them: the
// device nodes by path, the user's account, the processes running with their open files, and
// the lock files. A device the test has not described is there and may be opened; nothing runs
// and nothing is locked until the test says so.
#include <map>
#include <string>
#include <vector>

#include "platform/device_access.h"

namespace platform {

class ScriptedDeviceAccess : public DeviceAccess {
  public:
    std::map<std::string, DeviceNode> nodes;
    Account user{1000, "alice", {1000}, {1000}};
    std::vector<RunningProcess> running;
    std::map<std::string, int> locks;  // device path -> the live process its lock file names
    int self = 4000;                   // this program's process

    DeviceNode node(const std::string& path) override {
        const auto found = nodes.find(path);
        if (found != nodes.end()) return found->second;
        return {true, path, 0, 0, 0666, "root", "root", true};
    }
    Account account() override { return user; }
    std::vector<RunningProcess> processes() override { return running; }
    int ownProcess() override { return self; }
    int lockHolder(const std::string& devicePath) override {
        const auto found = locks.find(devicePath);
        return found == locks.end() ? 0 : found->second;
    }
};

}  // namespace platform
