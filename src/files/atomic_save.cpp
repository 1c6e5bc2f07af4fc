#include "files/atomic_save.h"

#include "platform/file_system.h"

// A name of the program's own, so that a user's "name.tmp" beside the file is never touched.
std::string TemporaryPathFor(const std::string& path) {
    return path + ".kvclone-saving";
}

SaveResult SaveAtomically(const std::string& path, const std::uint8_t* bytes, std::size_t count) {
    auto& files = platform::fileSystem();
    // Writing the file in place would fail on a read-only file; the rename must not bypass that.
    if (!files.mayWrite(path)) return SaveResult::CannotCreate;
    const std::string temporary = TemporaryPathFor(path);
    auto file = files.create(temporary);
    if (!file) return SaveResult::CannotCreate;
    const bool written = file->write(bytes, count) == count;
    if (file->close() && written && files.replace(temporary, path)) return SaveResult::Saved;
    files.remove(temporary);
    return SaveResult::WriteFailed;
}
