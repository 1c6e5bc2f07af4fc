#include "platform/file_system.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#if __has_include(<unistd.h>)
#include <unistd.h>
#endif

namespace platform {

namespace {

// Makes sure the bytes are on the disk before the file is renamed over an older one, so that
// a crash right after the rename cannot leave an empty file in its place.
bool SyncToDisk(std::FILE* file) {
#if __has_include(<unistd.h>)
    return fsync(fileno(file)) == 0;
#else
    (void)file;
    return true;
#endif
}

class StandardOutputFile : public OutputFile {
  public:
    explicit StandardOutputFile(std::FILE* file) : file_(file) {}
    ~StandardOutputFile() override {
        if (file_) std::fclose(file_);
    }
    std::size_t write(const std::uint8_t* bytes, std::size_t count) override {
        return std::fwrite(bytes, 1, count, file_);
    }
    bool close() override {
        const bool flushed = std::fflush(file_) == 0 && SyncToDisk(file_);
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        return flushed && closed;
    }

  private:
    std::FILE* file_;
};

StandardFileSystem standardFileSystem;
FileSystem* current = &standardFileSystem;

}  // namespace

FileSystem& fileSystem() {
    return *current;
}
void setFileSystem(FileSystem* replacement) {
    current = replacement ? replacement : &standardFileSystem;
}

std::unique_ptr<OutputFile> StandardFileSystem::create(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return nullptr;
    return std::make_unique<StandardOutputFile>(file);
}

bool StandardFileSystem::mayWrite(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return true;
#if __has_include(<unistd.h>)
    return access(path.c_str(), W_OK) == 0;
#else
    using std::filesystem::perms;
    return (std::filesystem::status(path, error).permissions() & perms::owner_write) != perms::none;
#endif
}

bool StandardFileSystem::replace(const std::string& from, const std::string& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    return !error;
}

void StandardFileSystem::remove(const std::string& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
}

}  // namespace platform
