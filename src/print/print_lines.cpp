#include "print/print_lines.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>

namespace {

// The list being built; empty once it is lost.
struct Building {
    std::vector<std::uint8_t> block;
    int used = 0;
};
std::optional<Building> building;

int Capacity() {
    return static_cast<int>(building->block.size());
}

bool Lose() {
    building.reset();
    return false;
}

void StoreLength(std::uint8_t* at, int length) {
    const auto value = static_cast<std::uint16_t>(static_cast<std::int16_t>(length));
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

bool PrintLineList::next(std::size_t& pos, std::string_view& line) const {
    if (pos + 2 > block_.size()) return false;
    const auto length = static_cast<std::int16_t>(block_[pos] | block_[pos + 1] << 8);
    if (length < 0 || pos + 3 + static_cast<std::size_t>(length) > block_.size()) return false;
    line = {reinterpret_cast<const char*>(block_.data() + pos + 2),
            static_cast<std::size_t>(length)};
    pos += 3 + static_cast<std::size_t>(length);
    return true;
}

void BeginPrintLines() {
    building.emplace();
    try {
        building->block.resize(kFirstPrintBlock);
    } catch (const std::bad_alloc&) {
        building->block.clear();  // capacity 0: the first append grows it or fails
    }
}

bool AppendPrintLine(std::string_view text) {
    if (!building) return false;
    const int n = static_cast<int>(text.size());
    if (n > kMaxPrintLine) return Lose();
    if (Capacity() < building->used + n + 3) {
        if (Capacity() + kPrintBlockStep > kPrintBlockLimit) return Lose();
        try {
            building->block.resize(static_cast<std::size_t>(Capacity() + kPrintBlockStep));
        } catch (const std::bad_alloc&) {
            return Lose();
        }
    }
    std::uint8_t* at = building->block.data() + building->used;
    StoreLength(at, n);
    std::memcpy(at + 2, text.data(), text.size());
    at[2 + n] = 0;
    building->used += n + 3;
    return true;
}

bool AppendPrintLineFormat(const char* format, ...) {
    char text[260];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return AppendPrintLine(text);
}

std::unique_ptr<PrintLineList> EndPrintLines() {
    if (!AppendPrintLine("")) return nullptr;
    StoreLength(building->block.data() + building->used - 3, -1);
    if (Capacity() - building->used >= 100)
        building->block.resize(static_cast<std::size_t>(building->used));
    auto list = std::make_unique<PrintLineList>(std::move(building->block));
    building.reset();
    return list;
}
