#pragma once
// The standard file system with faults a test switches on: a file that cannot be created, a
// disk that fills after so many bytes, a rename that fails.
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace platform {

class FaultyFileSystem : public StandardFileSystem {
  public:
    // Installs itself as the process's file system for its lifetime.
    FaultyFileSystem();
    ~FaultyFileSystem() override;

    bool failCreate = false;
    long diskSpace = -1;  // bytes that still fit on the disk; -1 for no limit
    bool failReplace = false;
    std::vector<std::string> readOnly;  // paths that may not be written

    std::vector<std::string> created;  // paths, in order

    std::unique_ptr<OutputFile> create(const std::string& path) override;
    bool mayWrite(const std::string& path) override;
    bool replace(const std::string& from, const std::string& to) override;
};

}  // namespace platform
