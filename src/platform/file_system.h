#pragma once
// The file system calls whose failure the program must survive: creating a file, writing it,
// renaming it over another and removing it. Everything goes through one object so that a test
// can make any of these calls fail (a full disk, a directory that cannot be written).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class OutputFile {
  public:
    virtual ~OutputFile() = default;
    // The number of bytes written; fewer than count means the rest could not be written.
    virtual std::size_t write(const std::uint8_t* bytes, std::size_t count) = 0;
    // Flushes what is buffered to the disk and closes; false when that failed.
    virtual bool close() = 0;
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;
    // Creates or truncates a file for writing bytes untranslated; nullptr when it cannot.
    virtual std::unique_ptr<OutputFile> create(const std::string& path) = 0;
    // False when the file exists and this process may not write it (a read-only file).
    virtual bool mayWrite(const std::string& path) = 0;
    // Moves a file onto another name, replacing what is there; false when it cannot.
    virtual bool replace(const std::string& from, const std::string& to) = 0;
    virtual void remove(const std::string& path) = 0;
};

// The process's file system: the standard one unless a test has set another.
FileSystem& fileSystem();
// nullptr restores the standard one.
void setFileSystem(FileSystem* replacement);

// Plain standard C++ (and fsync where the system has it).
class StandardFileSystem : public FileSystem {
  public:
    std::unique_ptr<OutputFile> create(const std::string& path) override;
    bool mayWrite(const std::string& path) override;
    bool replace(const std::string& from, const std::string& to) override;
    void remove(const std::string& path) override;
};

}  // namespace platform
