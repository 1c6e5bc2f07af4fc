#include "support/file_bytes.h"

#include <fstream>
#include <iterator>

#include "model/image_map.h"

Bytes ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes ImageIn(const Bytes& block) {
    constexpr auto kEnd = static_cast<std::size_t>(layout::kImageOffset + layout::kImageSize);
    if (block.size() < kEnd) return {};
    return Bytes(block.begin() + layout::kImageOffset, block.begin() + kEnd);
}
