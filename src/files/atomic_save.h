#pragma once
// Saving a file so that the previous one survives any failure: the bytes go to a temporary file
// beside the target, which replaces the target only once every byte has been written.
#include <cstddef>
#include <cstdint>
#include <string>

enum class SaveResult { Saved, CannotCreate, WriteFailed };

SaveResult SaveAtomically(const std::string& path, const std::uint8_t* bytes, std::size_t count);

// The temporary file a save of path writes first (in the same directory, so the rename stays on
// one file system).
std::string TemporaryPathFor(const std::string& path);
