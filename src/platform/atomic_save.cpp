#include "platform/atomic_save.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <vector>

#include "platform/file_system.h"

namespace platform {
namespace {

constexpr int kMaxLinks = 40;  // as many as the system itself follows
constexpr int kNameAttempts = 100;
constexpr unsigned kStickyAndWritableByAll = 01002;

std::string DirectoryOf(const std::string& path) {
    const std::string directory = std::filesystem::path(path).parent_path().string();
    return directory.empty() ? "." : directory;
}

// The system's own rule for shared directories such as /tmp: a link there is followed only
// when it belongs to this user or to the directory's owner, so that another user cannot point
// a name this user is about to save at one of this user's files.
bool MayFollow(FileSystem& files, const std::string& link, const FileStatus& linkStatus) {
    const FileStatus directory = files.status(DirectoryOf(link));
    const bool shared = directory.kind == FileKind::Directory &&
                        (directory.mode & kStickyAndWritableByAll) == kStickyAndWritableByAll;
    const unsigned me = files.userId();
    return !shared || linkStatus.owner == me || linkStatus.owner == directory.owner;
}

// The file that saving at path changes: the end of its chain of links, which may not exist
// yet. Nothing for a loop of links or one that may not be followed.
std::optional<std::string> ResolveLinks(FileSystem& files, std::string path) {
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        const FileStatus s = files.status(path);
        if (s.kind != FileKind::Link) return path;
        if (!MayFollow(files, path, s)) return std::nullopt;
        const std::filesystem::path target = files.linkTarget(path);
        if (target.empty()) return std::nullopt;
        path = (std::filesystem::path(path).parent_path() / target).string();
    }
    return std::nullopt;
}

// Short, so that a target name of the longest length allowed still works.
std::string TemporaryName() {
    static std::mt19937 random{std::random_device{}()};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string name = kTemporaryPrefix;
    for (int i = 0; i < 6; ++i) name += kLetters[pick(random)];
    return name;
}

// The failures of a directory that will not take a new file, or will not let this user replace
// the one there (a shared directory), while the file itself may still be written.
bool DirectoryRefuses(const std::error_code& error) {
    static constexpr std::array kRefusals = {
        std::errc::permission_denied, std::errc::operation_not_permitted,
        std::errc::read_only_file_system, std::errc::device_or_resource_busy};
    for (const auto refusal : kRefusals)
        if (error == refusal) return true;
    return false;
}

struct Temporary {
    std::unique_ptr<OpenFile> file;
    std::string path;
    std::error_code error;
};

// A new file of a unique name beside the target. The exclusive creation never opens what is
// already there, such as a link planted by another user or a leftover of a killed save.
Temporary CreateTemporaryBeside(FileSystem& files, const std::string& target) {
    const std::filesystem::path directory = std::filesystem::path(target).parent_path();
    std::error_code error;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string path = (directory / TemporaryName()).string();
        if (auto file = files.open(path, OpenMode::CreateNew, error))
            return {std::move(file), path};
        if (error != std::errc::file_exists) break;
    }
    return {nullptr, "", error};
}

// Before a byte is written, so that a private file's data is never readable by others. Owner
// and group first: changing them clears the set-id bits that the mode then gives. Only the mode
// must be kept.
bool TakeOverModeAndOwner(FileSystem& files, OpenFile& file, const FileStatus& old) {
    if (!file.setOwner(old.owner, old.group)) file.setOwner(files.userId(), old.group);
    return file.setMode(old.mode);
}

// Nothing when the directory refuses the new file or the rename, so that the caller may write
// the file in place instead.
std::optional<SaveResult> SaveThroughTemporary(FileSystem& files, const std::string& target,
                                               const FileStatus& old, const std::uint8_t* bytes,
                                               std::size_t count) {
    const bool replacing = old.kind == FileKind::Regular;
    Temporary temporary = CreateTemporaryBeside(files, target);
    if (!temporary.file) {
        if (replacing && DirectoryRefuses(temporary.error)) return std::nullopt;
        return SaveResult::CannotCreate;
    }
    if (replacing && !TakeOverModeAndOwner(files, *temporary.file, old)) {
        temporary.file->close();
        files.remove(temporary.path);
        return std::nullopt;
    }
    // Writing clears the set-id bits: they are given again once the bytes are in.
    bool written = temporary.file->write(bytes, count) == count &&
                   (!replacing || temporary.file->setMode(old.mode)) && temporary.file->sync();
    written = temporary.file->close() && written;
    if (written) {
        const std::error_code error = files.replace(temporary.path, target);
        if (!error) {
            files.syncDirectory(DirectoryOf(target));
            return SaveResult::Saved;
        }
        if (replacing && DirectoryRefuses(error)) {
            files.remove(temporary.path);
            return std::nullopt;
        }
    }
    files.remove(temporary.path);
    return SaveResult::WriteFailed;
}

bool Overwrite(OpenFile& file, const std::uint8_t* bytes, std::size_t count, bool regular) {
    bool written = file.write(bytes, count) == count;
    if (regular) written = written && file.resize(count) && file.sync();
    return file.close() && written;
}

// A device or a FIFO takes the bytes as they come. A regular file that cannot be replaced gets
// its old contents back when the new ones could not be written whole.
SaveResult SaveInPlace(FileSystem& files, const std::string& target, const std::uint8_t* bytes,
                       std::size_t count, bool regular) {
    std::vector<std::uint8_t> previous;
    const bool restorable = regular && !readFile(target, OpenMode::ReadRegular, SIZE_MAX, previous);
    std::error_code error;
    auto file = files.open(target, OpenMode::WriteExisting, error);
    if (!file) return SaveResult::CannotCreate;
    if (Overwrite(*file, bytes, count, regular)) return SaveResult::Saved;
    if (!restorable) return SaveResult::WriteFailed;
    if (auto again = files.open(target, OpenMode::WriteExisting, error))
        Overwrite(*again, previous.data(), previous.size(), true);
    return SaveResult::WriteFailed;
}

}  // namespace

SaveResult saveAtomically(const std::string& path, const std::uint8_t* bytes, std::size_t count) {
    FileSystem& files = fileSystem();
    const std::optional<std::string> target = ResolveLinks(files, path);
    if (!target) return SaveResult::CannotCreate;
    const FileStatus old = files.status(*target);
    switch (old.kind) {
        case FileKind::Missing:  // nothing to write in place instead
            return *SaveThroughTemporary(files, *target, old, bytes, count);
        case FileKind::Regular:
            // Replacing the file must not get round its being read-only.
            if (!files.mayWrite(*target)) return SaveResult::CannotCreate;
            if (auto saved = SaveThroughTemporary(files, *target, old, bytes, count)) return *saved;
            return SaveInPlace(files, *target, bytes, count, true);
        case FileKind::Other:
            return SaveInPlace(files, *target, bytes, count, false);
        case FileKind::Directory:
        case FileKind::Link:
            break;
    }
    return SaveResult::CannotCreate;
}

}  // namespace platform
