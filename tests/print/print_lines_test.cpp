// The block the listing is kept in: its items, its end, its limits.
#include "print/print_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PrintLines, ItemsAreALengthTheTextAndAZeroAndTheListEndsWithMinusOne) {
    PrintLineBuilder lines = BeginPrintLines();
    ASSERT_TRUE(AppendPrintLine(lines, "AB"));
    ASSERT_TRUE(AppendPrintLineFormat(lines, "%s %d", "x", 7));
    const auto list = EndPrintLines(lines);
    ASSERT_NE(list, nullptr);
    // Shrunk to what is used once 100 bytes or more are free.
    EXPECT_EQ(list->bytes(), (std::vector<std::uint8_t>{2, 0, 'A', 'B', 0, 3, 0, 'x', ' ', '7', 0,
                                                        0xFF, 0xFF, 0}));
    std::vector<std::string> texts;
    std::size_t pos = 0;
    for (std::string_view line; list->next(pos, line);) texts.emplace_back(line);
    EXPECT_EQ(texts, (std::vector<std::string>{"AB", "x 7"}));
}

TEST(PrintLines, ALineTooLongLosesTheListAndEveryLaterAppendFails) {
    PrintLineBuilder lines = BeginPrintLines();
    EXPECT_TRUE(AppendPrintLine(lines, std::string(kMaxPrintLine, 'a')));
    EXPECT_FALSE(AppendPrintLine(lines, std::string(kMaxPrintLine + 1, 'a')));
    EXPECT_FALSE(AppendPrintLine(lines, "short"));
    EXPECT_EQ(EndPrintLines(lines), nullptr);
}

// The block grows by 2500 bytes to at most 57500: 23 of the longest lines fit, the 24th not.
TEST(PrintLines, TheBlockGrowsToItsLimitAndNoFurther) {
    PrintLineBuilder lines = BeginPrintLines();
    for (int i = 0; i < 23; ++i)
        ASSERT_TRUE(AppendPrintLine(lines, std::string(kMaxPrintLine, 'a'))) << i;
    EXPECT_FALSE(AppendPrintLine(lines, std::string(kMaxPrintLine, 'a')));
    EXPECT_EQ(EndPrintLines(lines), nullptr);

    PrintLineBuilder again = BeginPrintLines();
    for (int i = 0; i < 23; ++i)
        ASSERT_TRUE(AppendPrintLine(again, std::string(kMaxPrintLine, 'a')));
    const auto full = EndPrintLines(again);  // the end item still fits, 20 bytes are left free
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->bytes().size(), 57500u);
}

// Each list is its builder's own: losing one leaves another being built at the same time whole.
TEST(PrintLines, ListsBuiltAtOnceKeepTheirOwnLines) {
    PrintLineBuilder kept = BeginPrintLines();
    PrintLineBuilder lost = BeginPrintLines();
    ASSERT_TRUE(AppendPrintLine(kept, "K"));
    EXPECT_FALSE(AppendPrintLine(lost, std::string(kMaxPrintLine + 1, 'a')));
    const auto list = EndPrintLines(kept);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->bytes(), (std::vector<std::uint8_t>{1, 0, 'K', 0, 0xFF, 0xFF, 0}));
    EXPECT_EQ(EndPrintLines(lost), nullptr);
    EXPECT_EQ(EndPrintLines(kept), nullptr);  // an ended list is spent
}

TEST(PrintLines, FormattedLinesAreCutAt259Characters) {
    PrintLineBuilder lines = BeginPrintLines();
    ASSERT_TRUE(AppendPrintLineFormat(lines, "%s", std::string(300, 'z').c_str()));
    const auto list = EndPrintLines(lines);
    std::size_t pos = 0;
    std::string_view line;
    ASSERT_TRUE(list->next(pos, line));
    EXPECT_EQ(line.size(), 259u);
}

}  // namespace
