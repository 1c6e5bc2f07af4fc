// Import files as other programs write them: their line ends, their encodings, and inputs that
// are no file of channels at all.
#include "exchange/import_file.h"

#include <sys/stat.h>

#include <chrono>
#include <string>
#include <vector>

#include "exchange_fixture.h"
#include "platform/text_encoding.h"

namespace {

using Lines = std::vector<std::string>;
using namespace std::string_literals;

class ImportFileReadingTest : public ExchangeTest {
  protected:
    // The lines of a file written with these bytes, and how many lines it counts.
    Lines LinesOf(const std::string& bytes) {
        WriteFile("in.csv", bytes);
        ImportFile file;
        EXPECT_EQ(file.open(PathOf("in.csv"), false), "");
        Lines lines;
        for (std::string_view line; file.readLine(line);) lines.emplace_back(line);
        EXPECT_EQ(file.countLines(), lines.size()) << bytes;
        return lines;
    }
    std::string OpenProblem(const std::string& path, bool pipes) {
        ImportFile file;
        return file.open(path, pipes);
    }
};

TEST_F(ImportFileReadingTest, LfCrLfAndALoneCrEachEndALine) {
    const std::pair<std::string, Lines> cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},  // an old spreadsheet's own line ends
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\r\nb\rc", {"a", "", "b", "c"}},
        {"last line unterminated", {"last line unterminated"}},
    };
    for (const auto& [bytes, lines] : cases) EXPECT_EQ(LinesOf(bytes), lines) << bytes;
}

// Program text is Latin-1: what Latin-1 has is kept, what it lacks takes a plain form.
TEST_F(ImportFileReadingTest, EachEncodingIsReadIntoTheProgramsText) {
    const std::pair<std::string, std::string> cases[] = {
        {"\xEF\xBB\xBFLocation,Name", "Location,Name"},          // UTF-8 byte-order mark
        {"Caf\xC3\xA9 \xC3\x9F \xC2\xB1", "Caf\xE9 \xDF \xB1"},  // UTF-8: é ß ±
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA \xE2\x80\x9CK\xE2\x80\x9D \xE2\x82\xAC",
         "L\xF3"
         "dz 'K' EUR"},
        {"\xD0\x9C\xD0\xB8\xD1\x80", "???"},            // Cyrillic has no plain form
        {"Caf\xE9 \x93K\x94 \x80", "Caf\xE9 'K' EUR"},  // Windows-1252
        {"\xFF\xFE"
         "1\0"
         "4\0"
         "6\0"
         "\xE9\0"
         "\n\0"
         "x\0"s,
         "146\xE9"},  // UTF-16 little-endian
        {"\xFE\xFF\0"
         "A\0"
         "\xE9\0"
         "\n\0"
         "B"s,
         "A\xE9"},  // UTF-16 big-endian
        {"\xFF\xFE"
         "=\xD8\x01\xDE",
         "?"},  // a surrogate pair
    };
    for (const auto& [bytes, first] : cases) {
        const Lines lines = LinesOf(bytes);
        ASSERT_FALSE(lines.empty()) << bytes;
        EXPECT_EQ(lines.front(), first) << bytes;
    }
}

TEST(ProgramText, IsWrittenForATerminalAsUtf8) {
    EXPECT_EQ(platform::ProgramTextToUtf8("146.520\t\xB1\tCaf\xE9"),
              "146.520\t\xC2\xB1\tCaf\xC3\xA9");
}

TEST_F(ImportFileReadingTest, WhatCannotBeReadSaysWhy) {
    std::filesystem::create_directory(PathOf("folder.csv"));
    ASSERT_EQ(::mkfifo(PathOf("fifo.csv").c_str(), 0600), 0);
    EXPECT_EQ(OpenProblem(PathOf("gone.csv"), false), "The file does not exist.");
    EXPECT_EQ(OpenProblem(PathOf("folder.csv"), false), "It is a folder, not a file.");
    // The desktop never waits for a pipe's writer, and a device is no list.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(OpenProblem(PathOf("fifo.csv"), false),
              "It is not a regular file (a device, a pipe or a socket).");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(OpenProblem("/dev/zero", false),
              "It is not a regular file (a device, a pipe or a socket).");
}

// A device that never ends is read no further than the limit.
TEST_F(ImportFileReadingTest, NoInputIsReadBeyondTheLimit) {
    EXPECT_EQ(OpenProblem("/dev/zero", true),
              "It is larger than 64 MB, the most an import file may be.");
    WriteFile("big.csv", "");
    std::filesystem::resize_file(PathOf("big.csv"), kImportFileLimit + 1);
    EXPECT_EQ(OpenProblem(PathOf("big.csv"), false),
              "It is larger than 64 MB, the most an import file may be.");
    std::filesystem::resize_file(PathOf("big.csv"), kImportFileLimit);
    EXPECT_EQ(OpenProblem(PathOf("big.csv"), false), "");
    // Short lines would make more entries than the memory holds.
    std::string lines;
    for (std::size_t n = 0; n < kImportLineLimit; ++n) lines += "1\n";
    WriteFile("many.csv", lines);
    EXPECT_EQ(OpenProblem(PathOf("many.csv"), false), "");
    WriteFile("many.csv", lines + "1");
    EXPECT_EQ(OpenProblem(PathOf("many.csv"), false),
              "It has more than 1,048,576 lines, the most an import file may have.");
}

}  // namespace
