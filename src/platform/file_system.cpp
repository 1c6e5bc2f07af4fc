#include "platform/file_system.h"

#include <algorithm>
#include <cerrno>

#if __has_include(<unistd.h>)
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>  // renameat2
#include <ctime>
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
            if (n < 0) error = error_ = LastError();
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
            if (n <= 0) {
                error_ = n < 0 ? LastError() : std::make_error_code(std::errc::io_error);
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        return done;
    }
    bool resize(std::size_t size) override {
        return succeeded(::ftruncate(fd_, static_cast<off_t>(size)));
    }
    bool sync() override { return succeeded(::fsync(fd_)); }
    bool setMode(unsigned mode) override {
        return succeeded(::fchmod(fd_, static_cast<mode_t>(mode)));
    }
    bool setOwner(unsigned owner, unsigned group) override {
        return succeeded(::fchown(fd_, static_cast<uid_t>(owner), static_cast<gid_t>(group)));
    }
    bool close() override {
        const int fd = fd_;
        fd_ = -1;
        return succeeded(::close(fd));
    }
    std::error_code error() const override { return error_; }

  private:
    bool succeeded(int result) {
        if (result != 0) error_ = LastError();
        return result == 0;
    }
    int fd_;
    std::error_code error_;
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
        case OpenMode::WriteDevice:
            return O_WRONLY;
    }
    return O_RDONLY;
}

FileStatus StatusOf(const struct stat& s) {
    const std::int64_t age = static_cast<std::int64_t>(std::time(nullptr)) - s.st_mtime;
    return {KindOf(s.st_mode), static_cast<unsigned>(s.st_mode & 07777), s.st_uid, s.st_gid, age};
}

// Whether an open file is of the kind its mode asks for; a FIFO opened to read is made to
// block again once it is known to be none.
bool OfTheKindAsked(int fd, OpenMode mode) {
    struct stat s {};
    if (::fstat(fd, &s) != 0) return false;
    if (mode == OpenMode::ReadRegular) {
        if (!S_ISREG(s.st_mode)) return false;
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    return mode != OpenMode::WriteDevice || !(S_ISREG(s.st_mode) || S_ISDIR(s.st_mode));
}

constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kPrivateFile = 0600;

class DescriptorFolder : public Folder {
  public:
    explicit DescriptorFolder(int fd) : fd_(fd) {}
    ~DescriptorFolder() override { ::close(fd_); }

    FileStatus status() override {
        struct stat s {};
        return ::fstat(fd_, &s) == 0 ? StatusOf(s) : FileStatus{};
    }
    FileStatus statusOf(const std::string& name) override {
        struct stat s {};
        return ::fstatat(fd_, name.c_str(), &s, AT_SYMLINK_NOFOLLOW) == 0 ? StatusOf(s)
                                                                          : FileStatus{};
    }
    std::vector<std::string> names(std::error_code& error) override {
        std::vector<std::string> found;
        const int copy = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | kNoInherit);
        DIR* listing = copy >= 0 ? ::fdopendir(copy) : nullptr;
        if (!listing) {
            error = LastError();
            if (copy >= 0) ::close(copy);
            return found;
        }
        errno = 0;
        while (const dirent* entry = ::readdir(listing)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") found.push_back(name);
        }
        error = errno ? LastError() : std::error_code();
        ::closedir(listing);
        std::sort(found.begin(), found.end());
        return found;
    }
    std::unique_ptr<Folder> openFolder(const std::string& name, std::error_code& error) override {
        if (::mkdirat(fd_, name.c_str(), kPrivateFolder) != 0 && errno != EEXIST) {
            error = LastError();
            return nullptr;
        }
        const int fd =
            ::openat(fd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | kNoInherit);
        if (fd < 0) {
            error = LastError();
            return nullptr;
        }
        error.clear();
        return std::make_unique<DescriptorFolder>(fd);
    }
    std::unique_ptr<OpenFile> createPrivate(const std::string& name,
                                            std::error_code& error) override {
        const int fd =
            ::openat(fd_, name.c_str(), FlagsFor(OpenMode::CreateNew) | kNoInherit, kPrivateFile);
        if (fd < 0) {
            error = LastError();
            return nullptr;
        }
        error.clear();
        return std::make_unique<DescriptorFile>(fd);
    }
    std::error_code renameNew(const std::string& from, const std::string& to) override {
#if defined(RENAME_NOREPLACE)
        if (::renameat2(fd_, from.c_str(), fd_, to.c_str(), RENAME_NOREPLACE) == 0) return {};
        if (errno != EINVAL && errno != ENOSYS) return LastError();
#endif
        // Where the file system cannot rename without replacing: a second name made
        // exclusively, then the first one removed.
        if (::linkat(fd_, from.c_str(), fd_, to.c_str(), 0) != 0) return LastError();
        ::unlinkat(fd_, from.c_str(), 0);
        return {};
    }
    void remove(const std::string& name) override {
        ::unlinkat(fd_, name.c_str(), 0);
    }
    bool sync() override {
        return ::fsync(fd_) == 0;
    }

  private:
    int fd_;
};

}  // namespace

FileStatus StandardFileSystem::targetStatus(const std::string& path) {
    struct stat s {};
    return ::stat(path.c_str(), &s) == 0 ? StatusOf(s) : FileStatus{};
}

std::unique_ptr<Folder> StandardFileSystem::openFolder(const std::string& path,
                                                       std::error_code& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | kNoInherit);
    if (fd < 0) {
        error = LastError();
        return nullptr;
    }
    error.clear();
    return std::make_unique<DescriptorFolder>(fd);
}

std::unique_ptr<OpenFile> StandardFileSystem::openStandardOutput(std::error_code& error) {
    const int fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        error = LastError();
        return nullptr;
    }
    error.clear();
    return std::make_unique<DescriptorFile>(fd);
}

FileStatus StandardFileSystem::status(const std::string& path) {
    struct stat s {};
    return ::lstat(path.c_str(), &s) == 0 ? StatusOf(s) : FileStatus{};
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
    if (!OfTheKindAsked(fd, mode)) {
        error = std::make_error_code(std::errc::invalid_argument);
        return nullptr;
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
        const std::size_t n = std::fwrite(bytes, 1, count, file_);
        if (n < count) error_ = std::make_error_code(std::errc::io_error);
        return n;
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
        if (!keepOpen_ && std::fclose(file) == 0) return true;
        if (keepOpen_ && std::fflush(file) == 0) return true;
        error_ = std::make_error_code(std::errc::io_error);
        return false;
    }
    std::error_code error() const override { return error_; }
    bool keepOpen_ = false;  // standard output, which outlives the file

  private:
    std::FILE* file_;
    std::string path_;
    std::error_code error_;
};

FileStatus StatusOf(const std::filesystem::file_status& s) {
    namespace fs = std::filesystem;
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

// Without descriptors of folders, a folder is its path.
class PathFolder : public Folder {
  public:
    explicit PathFolder(std::filesystem::path path) : path_(std::move(path)) {}
    FileStatus status() override { return fileSystem().targetStatus(path_.string()); }
    FileStatus statusOf(const std::string& name) override {
        return fileSystem().status((path_ / name).string());
    }
    std::vector<std::string> names(std::error_code& error) override {
        std::vector<std::string> found;
        for (std::filesystem::directory_iterator it(path_, error), end; !error && it != end;
             it.increment(error))
            found.push_back(it->path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    std::unique_ptr<Folder> openFolder(const std::string& name, std::error_code& error) override {
        std::filesystem::create_directory(path_ / name, error);
        if (error) return nullptr;
        return std::make_unique<PathFolder>(path_ / name);
    }
    std::unique_ptr<OpenFile> createPrivate(const std::string& name,
                                            std::error_code& error) override {
        return fileSystem().open((path_ / name).string(), OpenMode::CreateNew, error);
    }
    std::error_code renameNew(const std::string& from, const std::string& to) override {
        if (std::filesystem::exists(std::filesystem::symlink_status(path_ / to)))
            return std::make_error_code(std::errc::file_exists);
        return fileSystem().replace((path_ / from).string(), (path_ / to).string());
    }
    void remove(const std::string& name) override { fileSystem().remove((path_ / name).string()); }
    bool sync() override { return true; }

  private:
    std::filesystem::path path_;
};

}  // namespace

FileStatus StandardFileSystem::targetStatus(const std::string& path) {
    std::error_code error;
    return StatusOf(std::filesystem::status(path, error));
}

std::unique_ptr<Folder> StandardFileSystem::openFolder(const std::string& path,
                                                       std::error_code& error) {
    if (!std::filesystem::is_directory(path, error)) {
        if (!error) error = std::make_error_code(std::errc::not_a_directory);
        return nullptr;
    }
    return std::make_unique<PathFolder>(path);
}

std::unique_ptr<OpenFile> StandardFileSystem::openStandardOutput(std::error_code& error) {
    error.clear();
    auto file = std::make_unique<StreamFile>(stdout, "");
    file->keepOpen_ = true;
    return file;
}

FileStatus StandardFileSystem::status(const std::string& path) {
    std::error_code error;
    return StatusOf(std::filesystem::symlink_status(path, error));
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
    const auto kind = std::filesystem::status(path, error).type();
    if (mode == OpenMode::WriteDevice && (kind == std::filesystem::file_type::regular ||
                                          kind == std::filesystem::file_type::directory)) {
        error = std::make_error_code(std::errc::invalid_argument);
        return nullptr;
    }
    const char* how = reading                         ? "rb"
                      : mode == OpenMode::CreateNew   ? "wbx"
                      : mode == OpenMode::WriteDevice ? "wb"
                                                      : "r+b";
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
