/*
 * Composes the folder paths from environment variables, makes folders and formats local times. The
 * two path functions never touch the disk; a path exists only after one of the Make functions has
 * run.
 */
#include "platform/folders.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace platform {

namespace fs = std::filesystem;

// With the variable unset and HOME as /home/u, ".local/share" gives /home/u/.local/share/kvclone.
// An empty HOME counts as none.
std::string UserFolder(const char* variable, const char* underHome) {
    fs::path base;
    // A relative base folder is no base folder at all: it would follow the current folder.
    if (const char* x = std::getenv(variable); x && fs::path(x).is_absolute()) {
        base = x;
    } else if (const char* h = std::getenv("HOME"); h && *h) {
        base = fs::path(h) / underHome;
    } else {
        base = ".";
    }
    return (base / "kvclone").string();
}

std::string UserDataFolder() {
    return UserFolder("XDG_DATA_HOME", ".local/share");
}

bool MakeFolders(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    // The disk is asked because create_directories also returns false for a folder that was
    // already there.
    return fs::is_directory(path, error);
}

bool MakePrivateFolder(const std::string& path) {
    std::error_code error;
    const fs::path folder(path);
    if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), error);
    // create_directory is true only for a folder made by this call, so an existing one keeps its
    // permissions.
    if (fs::create_directory(folder, error)) fs::permissions(folder, fs::perms::owner_all, error);
    return fs::is_directory(folder, error);
}

std::string LocalTimeText(std::int64_t seconds, const char* format) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    const std::tm* local = std::localtime(&time);  // one thread: the static result is safe here
    char text[64] = "";
    if (local) std::strftime(text, sizeof text, format, local);
    return text;
}

}  // namespace platform
