#pragma once
// Saving a file so that the previous one survives any failure: the bytes go to a new file
// beside the target, which replaces the target only once every byte is on the disk. The saved
// file is the one a link points to, and keeps the old one's permissions (and owner and group
// where that is allowed). What cannot be replaced that way is written in place: a device or a
// FIFO, and a file that may be written in a directory that may not.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

enum class SaveResult { Saved, CannotCreate, WriteFailed };

SaveResult saveAtomically(const std::string& path, const std::uint8_t* bytes, std::size_t count);

// The names the new files of a save take before they replace their targets, so that a test or
// a user can tell a leftover of a killed save.
inline constexpr const char* kTemporaryPrefix = ".kvclone-";

}  // namespace platform
