#pragma once
// An import file, read whole into program text: its lines in order, however long and however
// many, up to a size that keeps an import from ever filling the memory.
#include <cstddef>
#include <string>
#include <string_view>

// The most an import file may be and hold. A channel list of a million lines of 60 characters (and
// a header line) fits; a device that never ends (/dev/zero) or a file that is no list at all stops
// there, and the lines read into entries and list lines can never fill the memory.
inline constexpr std::size_t kImportFileLimit = 64u << 20;
inline constexpr std::size_t kImportLineLimit = 1u << 20;  // 1,048,576: a million and a header

class ImportFile {
  public:
    // Reads the file through the process's file system, in UTF-8 (with or without a byte-order
    // mark), UTF-16 (by its byte-order mark) or Windows-1252. Only a regular file is read unless
    // pipes are allowed (a pipe given to the console waits for its writer). "" when read; else
    // why it cannot be, as a sentence.
    std::string open(const std::string& path, bool pipesAllowed);
    void close();
    // The number of lines, the header line included, as counted when the file was opened.
    std::size_t countLines() const { return lineCount_; }
    void rewind();
    // The next line without its line end (LF, CR LF or a CR alone), a view of the file's text
    // until it is closed or opened again; false at the end of the file.
    bool readLine(std::string_view& line);

    // The next line end of one kind at or after a position, looked up by memchr and kept until
    // the reading passes it: a file that ends its lines with only one kind looks for the other
    // once, not once a line.
    struct NextByte {
        char byte;
        std::size_t at = 0;
        bool known = false;
        std::size_t from(const std::string& text, std::size_t position);
    };
    struct LineEnds {
        NextByte lf{'\n'};
        NextByte cr{'\r'};
    };

  private:
    std::string text_;
    std::size_t lineCount_ = 0;
    std::size_t position_ = 0;
    LineEnds ends_;
};
