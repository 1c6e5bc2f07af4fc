#include "platform/folders.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace platform {

namespace fs = std::filesystem;

std::string UserFolder(const char* variable, const char* underHome) {
    fs::path base;
    if (const char* x = std::getenv(variable); x && *x) {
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
    return fs::is_directory(path, error);
}

std::vector<std::string> FileNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error)) names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool FileExists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

std::string LocalTimeText(std::int64_t seconds, const char* format) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    const std::tm* local = std::localtime(&time);  // one thread: the static result is safe here
    char text[64] = "";
    if (local) std::strftime(text, sizeof text, format, local);
    return text;
}

}  // namespace platform
