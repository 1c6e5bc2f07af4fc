#pragma once
// An import file, read whole into program text: its lines in order, however long and however
// many, up to a size that keeps an import from ever filling the memory.
#include <cstddef>
#include <string>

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
    // The number of lines, the header line included.
    std::size_t countLines() const;
    void rewind() { position_ = 0; }
    // The next line without its line end (LF, CR LF or a CR alone); false at the end of the file.
    bool readLine(std::string& line);

  private:
    std::string text_;
    std::size_t position_ = 0;
};
