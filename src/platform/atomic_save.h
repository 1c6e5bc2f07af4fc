#pragma once
// Saving a file so that the previous one survives any failure: the bytes go to a new file
// beside the target, which replaces the target only once every byte is on the disk. The saved
// file is the one a link points to, and keeps the old one's permissions (and owner and group
// where that is allowed). What cannot be replaced that way is written in place: a device or a
// FIFO, and a file that may be written in a directory that may not.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <system_error>

#include "platform/file_system.h"

namespace platform {

enum class SaveResult { Saved, CannotCreate, WriteFailed };

// The reason, when given, tells why a save failed. After a save the program's own leftovers of
// earlier saves killed midway are removed from the folder.
SaveResult saveAtomically(const std::string& path, const std::uint8_t* bytes, std::size_t count,
                          std::error_code* reason = nullptr);

// Saves the bytes under a new name in the folder, readable by this user only and never in place
// of anything there: the first of nameFor(0), nameFor(1) ... that is free when the file is
// whole. savedName is the name it got.
SaveResult saveAsNewFile(Folder& folder, const std::function<std::string(int)>& nameFor,
                         const std::uint8_t* bytes, std::size_t count, std::string& savedName,
                         std::error_code& reason);

// Saving at this name writes standard output as it was given: appended to the file it appends
// to, into a pipe or onto the terminal.
inline constexpr const char* kStandardOutputPath = "/dev/stdout";

// The names the new files of a save take before they replace their targets, so that a test or
// a user can tell a leftover of a killed save.
inline constexpr const char* kTemporaryPrefix = ".kvclone-";
}  // namespace platform
