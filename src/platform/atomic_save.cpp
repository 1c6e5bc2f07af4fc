#include "platform/atomic_save.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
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

struct Target {
    std::string path;
    bool throughLinks = false;  // a device or FIFO a link names, opened through the link
};

// The file that saving at path changes: the end of its chain of links, which may not exist
// yet; or the link itself when it names a device or FIFO, which links such as /dev/stdout reach
// only through the system's own (a pipe has no path). Nothing for a loop of links or one that
// may not be followed.
std::optional<Target> ResolveLinks(FileSystem& files, std::string path) {
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        const FileStatus s = files.status(path);
        if (s.kind != FileKind::Link) return Target{path};
        if (!MayFollow(files, path, s)) return std::nullopt;
        if (files.targetStatus(path).kind == FileKind::Other) return Target{path, true};
        const std::filesystem::path target = files.linkTarget(path);
        if (target.empty()) return std::nullopt;
        path = (std::filesystem::path(path).parent_path() / target).string();
    }
    return std::nullopt;
}

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTemporaryLetters = 6;

// Short, so that a target name of the longest length allowed still works.
std::string TemporaryName() {
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string name = kTemporaryPrefix;
    for (std::size_t i = 0; i < kTemporaryLetters; ++i) name += kLetters[pick(random)];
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

bool IsTemporaryName(const std::string& name) {
    const std::string_view prefix = kTemporaryPrefix;
    return name.size() == prefix.size() + kTemporaryLetters && name.starts_with(prefix) &&
           name.find_first_not_of(kLetters, prefix.size()) == std::string::npos;
}

// A new file of a save that has stood this long untouched is a leftover of a killed save: no
// save takes that long between its first write and its rename.
constexpr std::int64_t kLeftoverSeconds = 10 * 60;

// Removes the leftovers of killed saves in the folder: files of the temporary name pattern,
// of this user, older than the time above.
void RemoveLeftovers(Folder& folder, unsigned user) {
    std::error_code error;
    for (const std::string& name : folder.names(error)) {
        if (!IsTemporaryName(name)) continue;
        const FileStatus s = folder.statusOf(name);
        if (s.kind == FileKind::Regular && s.owner == user &&
            s.secondsSinceChange >= kLeftoverSeconds)
            folder.remove(name);
    }
}

void RemoveLeftoversBeside(FileSystem& files, const std::string& target) {
    std::error_code error;
    if (auto folder = files.openFolder(DirectoryOf(target), error))
        RemoveLeftovers(*folder, files.userId());
}

// Before a byte is written, so that a private file's data is never readable by others. Owner
// and group first: changing them clears the set-id bits that the mode then gives. Only the mode
// must be kept.
bool TakeOverModeAndOwner(FileSystem& files, OpenFile& file, const FileStatus& old) {
    if (!file.setOwner(old.owner, old.group)) file.setOwner(files.userId(), old.group);
    return file.setMode(old.mode);
}

// The bytes into a new file, on the disk and closed; the reason when that failed.
std::error_code WriteWhole(OpenFile& file, const std::uint8_t* bytes, std::size_t count,
                           const std::function<bool()>& beforeSync) {
    bool written = file.write(bytes, count) == count && beforeSync() && file.sync();
    written = file.close() && written;
    if (written) return {};
    return file.error() ? file.error() : std::make_error_code(std::errc::io_error);
}

// Nothing when the directory refuses the new file or the rename, so that the caller may write
// the file in place instead.
std::optional<SaveResult> SaveThroughTemporary(FileSystem& files, const std::string& target,
                                               const FileStatus& old, const std::uint8_t* bytes,
                                               std::size_t count, std::error_code& reason) {
    const bool replacing = old.kind == FileKind::Regular;
    Temporary temporary = CreateTemporaryBeside(files, target);
    if (!temporary.file) {
        if (replacing && DirectoryRefuses(temporary.error)) return std::nullopt;
        reason = temporary.error;
        return SaveResult::CannotCreate;
    }
    if (replacing && !TakeOverModeAndOwner(files, *temporary.file, old)) {
        temporary.file->close();
        files.remove(temporary.path);
        return std::nullopt;
    }
    // Writing clears the set-id bits: they are given again once the bytes are in.
    reason = WriteWhole(*temporary.file, bytes, count,
                        [&] { return !replacing || temporary.file->setMode(old.mode); });
    if (!reason) {
        reason = files.replace(temporary.path, target);
        if (!reason) {
            files.syncDirectory(DirectoryOf(target));
            RemoveLeftoversBeside(files, target);
            return SaveResult::Saved;
        }
        if (replacing && DirectoryRefuses(reason)) {
            files.remove(temporary.path);
            return std::nullopt;
        }
    }
    files.remove(temporary.path);
    return SaveResult::WriteFailed;
}

bool Overwrite(OpenFile& file, const std::uint8_t* bytes, std::size_t count, bool regular,
               std::error_code& reason) {
    bool written = file.write(bytes, count) == count;
    if (regular) written = written && file.resize(count) && file.sync();
    written = file.close() && written;
    if (!written) reason = file.error() ? file.error() : std::make_error_code(std::errc::io_error);
    return written;
}

// A device or a FIFO takes the bytes as they come. A regular file that cannot be replaced gets
// its old contents back when the new ones could not be written whole.
SaveResult SaveInPlace(FileSystem& files, const Target& target, const std::uint8_t* bytes,
                       std::size_t count, bool regular, std::error_code& reason) {
    std::vector<std::uint8_t> previous;
    const bool restorable =
        regular && !readFile(target.path, OpenMode::ReadRegular, SIZE_MAX, previous);
    const OpenMode mode = target.throughLinks ? OpenMode::WriteDevice : OpenMode::WriteExisting;
    auto file = files.open(target.path, mode, reason);
    if (!file) return SaveResult::CannotCreate;
    if (Overwrite(*file, bytes, count, regular, reason)) return SaveResult::Saved;
    if (!restorable) return SaveResult::WriteFailed;
    std::error_code ignored;
    if (auto again = files.open(target.path, OpenMode::WriteExisting, ignored))
        Overwrite(*again, previous.data(), previous.size(), true, ignored);
    return SaveResult::WriteFailed;
}

SaveResult SaveToStandardOutput(FileSystem& files, const std::uint8_t* bytes, std::size_t count,
                                std::error_code& reason) {
    auto file = files.openStandardOutput(reason);
    if (!file) return SaveResult::CannotCreate;
    return Overwrite(*file, bytes, count, false, reason) ? SaveResult::Saved
                                                         : SaveResult::WriteFailed;
}

SaveResult SaveAt(FileSystem& files, const std::string& path, const std::uint8_t* bytes,
                  std::size_t count, std::error_code& reason) {
    if (path == kStandardOutputPath) return SaveToStandardOutput(files, bytes, count, reason);
    const std::optional<Target> target = ResolveLinks(files, path);
    if (!target) {
        reason = std::make_error_code(std::errc::too_many_symbolic_link_levels);
        return SaveResult::CannotCreate;
    }
    if (target->throughLinks) return SaveInPlace(files, *target, bytes, count, false, reason);
    const FileStatus old = files.status(target->path);
    switch (old.kind) {
        case FileKind::Missing:  // nothing to write in place instead
            return *SaveThroughTemporary(files, target->path, old, bytes, count, reason);
        case FileKind::Regular:
            // Replacing the file must not get round its being read-only.
            if (!files.mayWrite(target->path)) {
                reason = std::make_error_code(std::errc::permission_denied);
                return SaveResult::CannotCreate;
            }
            if (auto saved = SaveThroughTemporary(files, target->path, old, bytes, count, reason))
                return *saved;
            return SaveInPlace(files, *target, bytes, count, true, reason);
        case FileKind::Other:
            return SaveInPlace(files, *target, bytes, count, false, reason);
        case FileKind::Directory:
            reason = std::make_error_code(std::errc::is_a_directory);
            break;
        case FileKind::Link:
            reason = std::make_error_code(std::errc::too_many_symbolic_link_levels);
            break;
    }
    return SaveResult::CannotCreate;
}

}  // namespace

SaveResult saveAtomically(const std::string& path, const std::uint8_t* bytes, std::size_t count,
                          std::error_code* reason) {
    FileSystem& files = fileSystem();
    std::error_code why;
    const SaveResult result = SaveAt(files, path, bytes, count, why);
    if (result != SaveResult::Saved && !why) why = std::make_error_code(std::errc::io_error);
    if (reason) *reason = result == SaveResult::Saved ? std::error_code() : why;
    return result;
}

SaveResult saveAsNewFile(Folder& folder, const std::function<std::string(int)>& nameFor,
                         const std::uint8_t* bytes, std::size_t count, std::string& savedName,
                         std::error_code& reason) {
    std::string temporaryName;
    std::unique_ptr<OpenFile> file;
    for (int attempt = 0; !file && attempt < kNameAttempts; ++attempt) {
        temporaryName = TemporaryName();
        file = folder.createPrivate(temporaryName, reason);
        if (!file && reason != std::errc::file_exists) break;
    }
    if (!file) return SaveResult::CannotCreate;
    reason = WriteWhole(*file, bytes, count, [] { return true; });
    for (int k = 0; !reason && k < kNameAttempts; ++k) {
        savedName = nameFor(k);
        reason = folder.renameNew(temporaryName, savedName);
        if (!reason) {
            folder.sync();
            RemoveLeftovers(folder, fileSystem().userId());
            return SaveResult::Saved;
        }
        if (reason == std::errc::file_exists) reason.clear();
    }
    if (!reason) reason = std::make_error_code(std::errc::file_exists);
    folder.remove(temporaryName);
    return SaveResult::WriteFailed;
}

}  // namespace platform
