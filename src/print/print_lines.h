#pragma once
// The printed listing as the page loop reads it: one block of items, each a 16-bit length, the
// characters and a 0 byte, ended by the length -1. The block is built whole before a printer
// is chosen, so a listing too large to print is refused before anything is printed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PrintLineList {
  public:
    explicit PrintLineList(std::vector<std::uint8_t> block) : block_(std::move(block)) {}
    // Reads the line at pos and moves pos past it; false at the end of the list.
    bool next(std::size_t& pos, std::string_view& line) const;
    const std::vector<std::uint8_t>& bytes() const { return block_; }
    // The lines every page after the first begins with: the column heading, so that a page
    // read alone still says what its columns are.
    void setPageHeading(std::vector<std::string> lines) { pageHeading_ = std::move(lines); }
    const std::vector<std::string>& pageHeading() const { return pageHeading_; }

  private:
    std::vector<std::uint8_t> block_;
    std::vector<std::string> pageHeading_;
};

inline constexpr int kMaxPrintLine = 2496;
inline constexpr int kFirstPrintBlock = 5000;
inline constexpr int kPrintBlockStep = 2500;
inline constexpr int kPrintBlockLimit = 59999;  // the block grows no further than 57500 bytes

// A list being built, held by the one who builds it. Once an append fails the list is gone
// and every further append fails; once ended it is spent the same way.
struct PrintLineBuilder {
    std::vector<std::uint8_t> block;
    int used = 0;
    bool lost = false;
};

PrintLineBuilder BeginPrintLines();
bool AppendPrintLine(PrintLineBuilder& lines, std::string_view text);
// At most 259 characters of the formatted text.
bool AppendPrintLineFormat(PrintLineBuilder& lines, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// Ends the list; nullptr when it was lost on the way.
std::unique_ptr<PrintLineList> EndPrintLines(PrintLineBuilder& lines);
