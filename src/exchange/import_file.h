#pragma once
// An import file, read whole: its lines in order, however long and however many.
#include <cstddef>
#include <string>

class ImportFile {
  public:
    bool open(const std::string& path);  // false when it cannot be read
    void close();
    // The number of lines, the header line included.
    std::size_t countLines() const;
    void rewind() { position_ = 0; }
    // The next line without its line feed; false at the end of the file.
    bool readLine(std::string& line);

  private:
    std::string text_;
    std::size_t position_ = 0;
};
