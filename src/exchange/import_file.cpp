#include "exchange/import_file.h"

#include <algorithm>
#include <fstream>

bool ImportFile::open(const std::string& path) {
    close();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // Read in blocks: a stream read reports a failure (a directory, a device error) in its
    // state, where an iterator over the stream would throw.
    char block[65536];
    while (in.read(block, sizeof block) || in.gcount() > 0)
        text_.append(block, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        text_.clear();
        return false;
    }
    return true;
}

void ImportFile::close() {
    text_.clear();
    text_.shrink_to_fit();
    position_ = 0;
}

std::size_t ImportFile::countLines() const {
    const auto breaks = static_cast<std::size_t>(std::ranges::count(text_, '\n'));
    const bool unterminated = !text_.empty() && text_.back() != '\n';
    return breaks + (unterminated ? 1 : 0);
}

bool ImportFile::readLine(std::string& line) {
    if (position_ >= text_.size()) return false;
    std::size_t end = text_.find('\n', position_);
    if (end == std::string::npos) end = text_.size();
    line.assign(text_, position_, end - position_);
    position_ = end + 1;
    // Lines are text: a NUL byte ends what a line says.
    if (const auto nul = line.find('\0'); nul != std::string::npos) line.resize(nul);
    return true;
}
