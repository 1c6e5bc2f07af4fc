// The block the listing is kept in: its items, its end, its limits.
#include "print/print_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PrintLines, ItemsAreALengthTheTextAndAZeroAndTheListEndsWithMinusOne) {
    BeginPrintLines();
    ASSERT_TRUE(AppendPrintLine("AB"));
    ASSERT_TRUE(AppendPrintLineFormat("%s %d", "x", 7));
    const auto list = EndPrintLines();
    ASSERT_NE(list, nullptr);
    // Shrunk to what is used once 100 bytes or more are free.
    EXPECT_EQ(list->bytes(), (std::vector<std::uint8_t>{2, 0, 'A', 'B', 0, 3, 0, 'x', ' ', '7', 0,
                                                        0xFF, 0xFF, 0}));
    std::vector<std::string> lines;
    std::size_t pos = 0;
    for (std::string_view line; list->next(pos, line);) lines.emplace_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"AB", "x 7"}));
}

TEST(PrintLines, ALineTooLongLosesTheListAndEveryLaterAppendFails) {
    BeginPrintLines();
    EXPECT_TRUE(AppendPrintLine(std::string(kMaxPrintLine, 'a')));
    EXPECT_FALSE(AppendPrintLine(std::string(kMaxPrintLine + 1, 'a')));
    EXPECT_FALSE(AppendPrintLine("short"));
    EXPECT_EQ(EndPrintLines(), nullptr);
}

// The block grows by 2500 bytes to at most 57500: 23 of the longest lines fit, the 24th not.
TEST(PrintLines, TheBlockGrowsToItsLimitAndNoFurther) {
    BeginPrintLines();
    for (int i = 0; i < 23; ++i) ASSERT_TRUE(AppendPrintLine(std::string(kMaxPrintLine, 'a'))) << i;
    EXPECT_FALSE(AppendPrintLine(std::string(kMaxPrintLine, 'a')));
    EXPECT_EQ(EndPrintLines(), nullptr);

    BeginPrintLines();
    for (int i = 0; i < 23; ++i) ASSERT_TRUE(AppendPrintLine(std::string(kMaxPrintLine, 'a')));
    const auto full = EndPrintLines();  // the end item still fits, 20 bytes are left free
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->bytes().size(), 57500u);
}

TEST(PrintLines, FormattedLinesAreCutAt259Characters) {
    BeginPrintLines();
    ASSERT_TRUE(AppendPrintLineFormat("%s", std::string(300, 'z').c_str()));
    const auto list = EndPrintLines();
    std::size_t pos = 0;
    std::string_view line;
    ASSERT_TRUE(list->next(pos, line));
    EXPECT_EQ(line.size(), 259u);
}

}  // namespace
