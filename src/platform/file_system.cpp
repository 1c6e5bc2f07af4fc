#include "platform/file_system.h"

#include <algorithm>
#include <cerrno>

#if __has_include(<unistd.h>)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <cstdio>
#include <filesystem>
#endif

namespace platform {

namespace {

StandardFileSystem standardFileSystem;
FileSystem* current = &standardFileSystem;

#if __has_include(<unistd.h>)

std::error_code LastError() {
    return {errno, std::generic_category()};
}

class DescriptorFile : public OpenFile {
  public:
    explicit DescriptorFile(int fd) : fd_(fd) {}
    ~DescriptorFile() override {
        if (fd_ >= 0) ::close(fd_);
    }
    std::size_t read(std::uint8_t* bytes, std::size_t count, std::error_code& error) override {
        std::size_t done = 0;
        while (done < count) {
            const ssize_t n = ::read(fd_, bytes + done, count - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) error = LastError();
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        return done;
    }
    std::size_t write(const std::uint8_t* bytes, std::size_t count) override {
        std::size_t done = 0;
        while (done < count) {
            const ssize_t n = ::write(fd_, bytes + done, count - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        return done;
    }
    bool resize(std::size_t size) override {
        return ::ftruncate(fd_, static_cast<off_t>(size)) == 0;
    }
    bool sync() override { return ::fsync(fd_) == 0; }
    bool setMode(unsigned mode) override { return ::fchmod(fd_, static_cast<mode_t>(mode)) == 0; }
    bool setOwner(unsigned owner, unsigned group) override {
        return ::fchown(fd_, static_cast<uid_t>(owner), static_cast<gid_t>(group)) == 0;
    }
    bool close() override {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

FileKind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::Regular;
    if (S_ISDIR(mode)) return FileKind::Directory;
    if (S_ISLNK(mode)) return FileKind::Link;
    return FileKind::Other;
}

constexpr int kNoInherit = O_CLOEXEC | O_NOCTTY;

int FlagsFor(OpenMode mode) {
    switch (mode) {
        case OpenMode::Read:
            return O_RDONLY;
        case OpenMode::ReadRegular:
            return O_RDONLY | O_NONBLOCK;  // a FIFO opens at once, and is then refused
        case OpenMode::CreateNew:
            return O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
        case OpenMode::WriteExisting:
            return O_WRONLY | O_NOFOLLOW;
    }
    return O_RDONLY;
}

}  // namespace

FileStatus StandardFileSystem::status(const std::string& path) {
    struct stat s {};
    if (::lstat(path.c_str(), &s) != 0) return {};
    return {KindOf(s.st_mode), static_cast<unsigned>(s.st_mode & 07777), s.st_uid, s.st_gid};
}

std::string StandardFileSystem::linkTarget(const std::string& path) {
    std::string target(4096, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) == target.size()) return "";
    target.resize(static_cast<std::size_t>(n));
    return target;
}

unsigned StandardFileSystem::userId() {
    return ::geteuid();
}

bool StandardFileSystem::mayWrite(const std::string& path) {
    return ::access(path.c_str(), W_OK) == 0 || errno == ENOENT;
}

std::unique_ptr<OpenFile> StandardFileSystem::open(const std::string& path, OpenMode mode,
                                                   std::error_code& error) {
    // Not even opened when it is something else: opening a device may have effects of its own.
    struct stat s {};
    if (mode == OpenMode::ReadRegular && ::stat(path.c_str(), &s) == 0 && !S_ISREG(s.st_mode)) {
        error = std::make_error_code(std::errc::invalid_argument);
        return nullptr;
    }
    const int fd = ::open(path.c_str(), FlagsFor(mode) | kNoInherit, 0666);
    if (fd < 0) {
        error = LastError();
        return nullptr;
    }
    auto file = std::make_unique<DescriptorFile>(fd);
    if (mode == OpenMode::ReadRegular) {
        if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
            error = std::make_error_code(std::errc::invalid_argument);
            return nullptr;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    error.clear();
    return file;
}

std::error_code StandardFileSystem::replace(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return LastError();
    return {};
}

void StandardFileSystem::remove(const std::string& path) {
    ::unlink(path.c_str());
}

bool StandardFileSystem::syncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | kNoInherit);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

#else  // Systems without POSIX calls: standard C++ only, without owners, links or syncing.

class StreamFile : public OpenFile {
  public:
    StreamFile(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
    ~StreamFile() override {
        if (file_) std::fclose(file_);
    }
    std::size_t read(std::uint8_t* bytes, std::size_t count, std::error_code& error) override {
        const std::size_t n = std::fread(bytes, 1, count, file_);
        if (std::ferror(file_)) error = std::make_error_code(std::errc::io_error);
        return n;
    }
    std::size_t write(const std::uint8_t* bytes, std::size_t count) override {
        return std::fwrite(bytes, 1, count, file_);
    }
    bool resize(std::size_t size) override {
        std::error_code error;
        std::fflush(file_);
        std::filesystem::resize_file(path_, size, error);
        return !error;
    }
    bool sync() override { return std::fflush(file_) == 0; }
    bool setMode(unsigned mode) override {
        std::error_code error;
        std::filesystem::permissions(path_, static_cast<std::filesystem::perms>(mode), error);
        return !error;
    }
    bool setOwner(unsigned, unsigned) override { return true; }
    bool close() override {
        std::FILE* file = file_;
        file_ = nullptr;
        return std::fclose(file) == 0;
    }

  private:
    std::FILE* file_;
    std::string path_;
};

}  // namespace

FileStatus StandardFileSystem::status(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status s = fs::symlink_status(path, error);
    const auto mode = static_cast<unsigned>(s.permissions() & fs::perms::mask);
    switch (s.type()) {
        case fs::file_type::regular:
            return {FileKind::Regular, mode};
        case fs::file_type::directory:
            return {FileKind::Directory, mode};
        case fs::file_type::symlink:
            return {FileKind::Link, mode};
        case fs::file_type::not_found:
        case fs::file_type::none:
            return {};
        default:
            return {FileKind::Other, mode};
    }
}

std::string StandardFileSystem::linkTarget(const std::string& path) {
    std::error_code error;
    return std::filesystem::read_symlink(path, error).string();
}

unsigned StandardFileSystem::userId() {
    return 0;
}

bool StandardFileSystem::mayWrite(const std::string& path) {
    using std::filesystem::perms;
    std::error_code error;
    const auto s = std::filesystem::status(path, error);
    return !std::filesystem::exists(s) || (s.permissions() & perms::owner_write) != perms::none;
}

std::unique_ptr<OpenFile> StandardFileSystem::open(const std::string& path, OpenMode mode,
                                                   std::error_code& error) {
    const bool reading = mode == OpenMode::Read || mode == OpenMode::ReadRegular;
    if (mode == OpenMode::ReadRegular && !std::filesystem::is_regular_file(path, error)) {
        if (!error) error = std::make_error_code(std::errc::invalid_argument);
        return nullptr;
    }
    const char* how = reading ? "rb" : mode == OpenMode::CreateNew ? "wbx" : "r+b";
    std::FILE* file = std::fopen(path.c_str(), how);
    if (!file) {
        error = {errno, std::generic_category()};
        return nullptr;
    }
    error.clear();
    return std::make_unique<StreamFile>(file, path);
}

std::error_code StandardFileSystem::replace(const std::string& from, const std::string& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    return error;
}

void StandardFileSystem::remove(const std::string& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
}

bool StandardFileSystem::syncDirectory(const std::string&) {
    return true;
}

#endif

std::error_code readFile(const std::string& path, OpenMode mode, std::size_t limit,
                         std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    bytes.clear();
    auto file = fileSystem().open(path, mode, error);
    if (!file) return error;
    constexpr std::size_t kChunk = 16384;
    while (!error && bytes.size() < limit) {
        const std::size_t wanted = std::min(kChunk, limit - bytes.size());
        const std::size_t start = bytes.size();
        bytes.resize(start + wanted);
        const std::size_t got = file->read(bytes.data() + start, wanted, error);
        bytes.resize(start + got);
        if (got < wanted) break;
    }
    file->close();
    return error;
}

FileSystem& fileSystem() {
    return *current;
}
void setFileSystem(FileSystem* replacement) {
    current = replacement ? replacement : &standardFileSystem;
}

}  // namespace platform
