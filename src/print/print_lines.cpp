/*
 * Builds a listing in one growing byte block and reads it back line by line. The calls run in the
 * order BeginPrintLines, appends, EndPrintLines, which moves the block into a PrintLineList. A
 * failure is remembered in the builder, so a caller may test the result of EndPrintLines alone.
 */
#include "print/print_lines.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

int Capacity(const PrintLineBuilder& lines) {
    return static_cast<int>(lines.block.size());
}

// Frees the block at once and returns false, so that a failing append can return its result
// directly.
bool Lose(PrintLineBuilder& lines) {
    lines.block = {};
    lines.used = 0;
    lines.lost = true;
    return false;
}

// Stores the low byte first on any machine, as next() reads it; -1 becomes FF FF.
void StoreLength(std::uint8_t* at, int length) {
    const auto value = static_cast<std::uint16_t>(static_cast<std::int16_t>(length));
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

bool PrintLineList::next(std::size_t& pos, std::string_view& line) const {
    if (pos + 2 > block_.size()) return false;
    const auto length = static_cast<std::int16_t>(block_[pos] | block_[pos + 1] << 8);
    // The 3 counts the two length bytes and the closing 0. On false, pos and line are left
    // unchanged.
    if (length < 0 || pos + 3 + static_cast<std::size_t>(length) > block_.size()) return false;
    line = {reinterpret_cast<const char*>(block_.data() + pos + 2),
            static_cast<std::size_t>(length)};
    pos += 3 + static_cast<std::size_t>(length);
    return true;
}

PrintLineBuilder BeginPrintLines() {
    PrintLineBuilder lines;
    try {
        lines.block.resize(kFirstPrintBlock);
    } catch (const std::bad_alloc&) {
        lines.block.clear();  // capacity 0: the first append grows it or fails
    }
    return lines;
}

bool AppendPrintLine(PrintLineBuilder& lines, std::string_view text) {
    if (lines.lost) return false;
    const int n = static_cast<int>(text.size());
    if (n > kMaxPrintLine) return Lose(lines);
    // One step is enough: the longest line needs 2496 + 3 = 2499 bytes, and a step adds 2500.
    if (Capacity(lines) < lines.used + n + 3) {
        if (Capacity(lines) + kPrintBlockStep > kPrintBlockLimit) return Lose(lines);
        try {
            lines.block.resize(static_cast<std::size_t>(Capacity(lines) + kPrintBlockStep));
        } catch (const std::bad_alloc&) {
            return Lose(lines);
        }
    }
    std::uint8_t* at = lines.block.data() + lines.used;
    StoreLength(at, n);
    std::memcpy(at + 2, text.data(), text.size());
    at[2 + n] = 0;
    lines.used += n + 3;
    return true;
}

bool AppendPrintLineFormat(PrintLineBuilder& lines, const char* format, ...) {
    char text[260];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return AppendPrintLine(lines, text);
}

std::unique_ptr<PrintLineList> EndPrintLines(PrintLineBuilder& lines) {
    if (!AppendPrintLine(lines, "")) return nullptr;
    // The empty line just added reserved three bytes; its length is overwritten with the end mark,
    // which therefore needs no growth code of its own.
    StoreLength(lines.block.data() + lines.used - 3, -1);
    // A smaller surplus may stay, as next() stops at the end mark and not at the block's end.
    if (Capacity(lines) - lines.used >= 100)
        lines.block.resize(static_cast<std::size_t>(lines.used));
    auto list = std::make_unique<PrintLineList>(std::move(lines.block));
    Lose(lines);
    return list;
}
