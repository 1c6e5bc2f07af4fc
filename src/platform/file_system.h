#pragma once
// The file system calls the program makes: asking what is at a path, opening, reading, writing,
// syncing, renaming and removing files. Everything goes through one object so that a test can
// make any of these calls fail (a full disk, a directory that cannot be written, a rename that
// fails) and see that nothing is lost.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

enum class FileKind { Missing, Regular, Directory, Link, Other };  // Other: device, FIFO, socket

struct FileStatus {
    FileKind kind = FileKind::Missing;
    unsigned mode = 0;  // permission bits, with set-id and sticky bits
    unsigned owner = 0;
    unsigned group = 0;
    std::int64_t secondsSinceChange = 0;  // since its contents were last written
};

enum class OpenMode {
    Read,           // reading, whatever the file is (a FIFO waits for its writer)
    ReadRegular,    // reading a regular file only: anything else fails at once, never blocks
    CreateNew,      // a new file for writing; fails when anything, even a link, has the name
    WriteExisting,  // writing over a file that is there, from its start; never follows a link
    WriteDevice,    // writing into a device or FIFO that is there, through links; refuses a
                    // regular file or a directory
};

class OpenFile {
  public:
    virtual ~OpenFile() = default;
    // Reads until count bytes or the end; the number read. An error sets error.
    virtual std::size_t read(std::uint8_t* bytes, std::size_t count, std::error_code& error) = 0;
    // The number of bytes written; fewer than count means the rest could not be written.
    virtual std::size_t write(const std::uint8_t* bytes, std::size_t count) = 0;
    // Cuts (or extends) the file to size bytes.
    virtual bool resize(std::size_t size) = 0;
    // Waits until what was written is on the disk.
    virtual bool sync() = 0;
    // Gives the file these permission bits, owner and group; false when that is not allowed.
    virtual bool setMode(unsigned mode) = 0;
    virtual bool setOwner(unsigned owner, unsigned group) = 0;
    // Closes; false when that failed (what was written may be lost).
    virtual bool close() = 0;
    // Why the last call that failed did; none before any failure.
    virtual std::error_code error() const = 0;
};

// A folder held open, so that what is done in it stays in it even when its path is moved or
// replaced meanwhile. Names are of entries in the folder; nothing in it is reached through a
// link.
class Folder {
  public:
    virtual ~Folder() = default;
    // Of the folder itself.
    virtual FileStatus status() = 0;
    // Of an entry, a link reported as a link.
    virtual FileStatus statusOf(const std::string& name) = 0;
    // The names of its entries, sorted; error set when it cannot be read.
    virtual std::vector<std::string> names(std::error_code& error) = 0;
    // A folder in it, made readable by this user only when missing; never a link.
    virtual std::unique_ptr<Folder> openFolder(const std::string& name, std::error_code& error) = 0;
    // A new file readable by this user only; fails when anything, even a link, has the name.
    virtual std::unique_ptr<OpenFile> createPrivate(const std::string& name,
                                                    std::error_code& error) = 0;
    // Gives a file another name, failing with file_exists when anything has that name already.
    virtual std::error_code renameNew(const std::string& from, const std::string& to) = 0;
    virtual void remove(const std::string& name) = 0;
    // Makes the renames in it survive a crash.
    virtual bool sync() = 0;
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;
    // What is at the path itself: a link is reported as a link, not followed. Missing also
    // when the path cannot be examined at all.
    virtual FileStatus status(const std::string& path) = 0;
    // What the path names at the end of its links.
    virtual FileStatus targetStatus(const std::string& path) = 0;
    // Where a link points, as written in it; "" when path is not a link.
    virtual std::string linkTarget(const std::string& path) = 0;
    // The user this process acts for, as owners are counted.
    virtual unsigned userId() = 0;
    // False when the file exists and this process may not write it (a read-only file).
    virtual bool mayWrite(const std::string& path) = 0;
    // nullptr, with error set, when the file cannot be opened so. A created file gets the
    // usual permissions of a new file.
    virtual std::unique_ptr<OpenFile> open(const std::string& path, OpenMode mode,
                                           std::error_code& error) = 0;
    // Moves a file onto another name in one step, replacing what is there.
    virtual std::error_code replace(const std::string& from, const std::string& to) = 0;
    virtual void remove(const std::string& path) = 0;
    // Makes a rename in the directory survive a crash; false when that failed.
    virtual bool syncDirectory(const std::string& directory) = 0;
    // The folder at path, its links followed (where it lives is the user's choice).
    virtual std::unique_ptr<Folder> openFolder(const std::string& path, std::error_code& error) = 0;
    // The process's standard output as it was given, to write at its own position (a file it
    // appends to, a pipe, a terminal). Closing the file leaves standard output open.
    virtual std::unique_ptr<OpenFile> openStandardOutput(std::error_code& error) = 0;
};

// Reads a file whole, or its first limit bytes, through the process's file system.
std::error_code readFile(const std::string& path, OpenMode mode, std::size_t limit,
                         std::vector<std::uint8_t>& bytes);

// The process's file system: the standard one unless a test has set another.
FileSystem& fileSystem();
// nullptr restores the standard one.
void setFileSystem(FileSystem* replacement);

// The system's own calls.
class StandardFileSystem : public FileSystem {
  public:
    FileStatus status(const std::string& path) override;
    FileStatus targetStatus(const std::string& path) override;
    std::string linkTarget(const std::string& path) override;
    unsigned userId() override;
    bool mayWrite(const std::string& path) override;
    std::unique_ptr<OpenFile> open(const std::string& path, OpenMode mode,
                                   std::error_code& error) override;
    std::error_code replace(const std::string& from, const std::string& to) override;
    void remove(const std::string& path) override;
    bool syncDirectory(const std::string& directory) override;
    std::unique_ptr<Folder> openFolder(const std::string& path, std::error_code& error) override;
    std::unique_ptr<OpenFile> openStandardOutput(std::error_code& error) override;
};

}  // namespace platform
