/*
 * Moves one whole data block between memory and a radio file. A file whose size and header match
 * the standard form is copied straight in; any other goes to the radio's own reader. Saving passes
 * the block to the atomic writer and turns its result into a message for the caller.
 */
#include "image_file.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "model/radio_file_header.h"
#include "model/image_map.h"
#include "platform/atomic_save.h"
#include "radio/radio.h"

namespace {

// The length is tested first because ReadHeader gets a bare pointer and no size. A longer file
// still passes if its header gives kBlockSize, and only its first block is then copied.
bool IsStandardFile(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < static_cast<std::size_t>(layout::kBlockSize)) return false;
    const RadioFileHeader h = ReadHeader(bytes.data());
    return h.magic == "KV" && h.version == kFormatVersion && h.modelTag == kModelTag &&
           h.fileSize == static_cast<std::uint32_t>(layout::kBlockSize);
}

}  // namespace

// When this returns false, error is filled only if the file could not be opened; a failure in the
// radio's reader leaves it as it was.
bool LoadRadioFile(CRadio& radio, const std::string& path, std::uint8_t* block,
                   std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Cannot open file:\n" + path;
        return false;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    // Any other form is read the way the program reads it, which reports its own failures.
    if (!IsStandardFile(bytes)) return radio.ReadRadioFile(nullptr, block, path) == 1;
    std::copy_n(bytes.begin(), layout::kBlockSize, block);
    return true;
}

bool SaveRadioFile(const std::string& path, const std::uint8_t* block, std::string& error) {
    switch (platform::saveAtomically(path, block, layout::kBlockSize)) {
        case platform::SaveResult::Saved:
            return true;
        case platform::SaveResult::CannotCreate:
            error = "Cannot create file:\n" + path;
            return false;
        case platform::SaveResult::WriteFailed:
            error = "Error writing file:\n" + path;
            return false;
    }
    return false;
}
