#pragma once
// The standard file system with faults a test switches on: any call that fails with the error
// the system would give, a disk that fills after so many bytes, names already taken.
#include <functional>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "platform/file_system.h"

namespace platform {

class FaultyFileSystem : public StandardFileSystem {
  public:
    enum class Call {
        OpenRead,      // opening to read, of either kind, or a folder
        Create,        // opening a new file
        OpenExisting,  // opening a file that is there, or standard output, to write it
        Read,
        Write,
        Resize,
        Sync,
        SetMode,
        SetOwner,
        Close,
        Replace,
        SyncDirectory,
    };

    // Installs itself as the process's file system for its lifetime.
    FaultyFileSystem();
    ~FaultyFileSystem() override;

    // Every call of this kind fails from now on.
    void fail(Call call, std::errc error = std::errc::io_error) { failing[call] = error; }
    std::map<Call, std::errc> failing;
    long diskSpace = -1;  // bytes that still fit on the disk; -1 for no limit
    // The next write stops after so many bytes, as at an I/O error; the writes after it work.
    long nextWriteStopsAfter = -1;
    int namesTaken = 0;  // new files that find their name taken first, as by leftovers
    std::vector<std::string> readOnly;  // paths that may not be written

    std::vector<std::string> created;  // new files, in order (in a folder: their names)
    // Called as each new file is about to be created.
    std::function<void(const std::string& path)> onCreate;

    bool mayWrite(const std::string& path) override;
    std::unique_ptr<OpenFile> open(const std::string& path, OpenMode mode,
                                   std::error_code& error) override;
    std::error_code replace(const std::string& from, const std::string& to) override;
    bool syncDirectory(const std::string& directory) override;
    std::unique_ptr<Folder> openFolder(const std::string& path, std::error_code& error) override;
    std::unique_ptr<OpenFile> openStandardOutput(std::error_code& error) override;

    // Whether a new file may be made, as the faults say; records it.
    bool mayCreate(const std::string& path, std::error_code& error);

    // The error a call of this kind is to fail with; none when it is to work.
    std::error_code failureOf(Call call) const;
};

}  // namespace platform
