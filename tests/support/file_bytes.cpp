/*
 * Reads and writes whole files in binary mode, and cuts the clone image out of a larger block.
 */
#include "support/file_bytes.h"

#include <fstream>
#include <iterator>

#include "model/image_map.h"

Bytes ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::string WriteFileBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    return path;
}

Bytes ImageIn(const Bytes& block) {
    constexpr auto kEnd = static_cast<std::size_t>(layout::kImageOffset + layout::kImageSize);
    // A block of exactly kEnd bytes still yields its image; bytes after that are left out.
    if (block.size() < kEnd) return {};
    return Bytes(block.begin() + layout::kImageOffset, block.begin() + kEnd);
}
