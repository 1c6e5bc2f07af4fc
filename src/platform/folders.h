#pragma once
// Folders as the program's own data needs them: where the user's data lives, making a folder,
// and the local date and time that names what is kept there.
#include <cstdint>
#include <string>

namespace platform {

// The program's folder in one of the user's base folders: $variable/kvclone when the variable
// names an absolute path, else ~/underHome/kvclone (the current folder without a home).
std::string UserFolder(const char* variable, const char* underHome);
// $XDG_DATA_HOME/kvclone, else ~/.local/share/kvclone.
std::string UserDataFolder();
// Makes the folder and any missing parents; false when it cannot be made.
bool MakeFolders(const std::string& path);
// The same, the last folder made readable by this user only when it is made.
bool MakePrivateFolder(const std::string& path);
// The local time of the calendar seconds, formatted as strftime does.
std::string LocalTimeText(std::int64_t seconds, const char* format);

}  // namespace platform
