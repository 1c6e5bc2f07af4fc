/*
 * Loads a whole import file as program text and hands it out line by line. Opening drops the
 * previous file, checks what the path is, reads the bytes within the size limit, converts them and
 * counts the lines; reading then walks the same text from its own position. Both go through
 * LineAt, so the count and the lines read agree on what a line is.
 */
#include "exchange/import_file.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/file_system.h"
#include "platform/text_encoding.h"

namespace {

// Where the line that starts at from ends, and where the next one starts.
struct LineSpan {
    std::size_t end;
    std::size_t next;
};
LineSpan LineAt(const std::string& text, std::size_t from, ImportFile::LineEnds& ends) {
    // A line end that is not found comes back as npos, so the text's size wins and a last line
    // without a line end still has an end.
    const std::size_t end =
        std::min({ends.lf.from(text, from), ends.cr.from(text, from), text.size()});
    const bool crLf = end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n';
    // For "ab\r\ncd" the spans are {2, 4} and {6, 7}: after an unended last line, next lies one
    // past the text, which is why callers compare with < or >= and not for equality.
    return {end, end + (crLf ? 2 : 1)};
}

std::string WhyNotRead(platform::FileKind kind, std::error_code error) {
    if (kind == platform::FileKind::Missing) return "The file does not exist.";
    if (kind == platform::FileKind::Directory || error == std::errc::is_a_directory)
        return "It is a folder, not a file.";
    if (error == std::errc::invalid_argument)
        return "It is not a regular file (a device, a pipe or a socket).";
    return "It cannot be read: " + error.message() + ".";
}

}  // namespace

std::string ImportFile::open(const std::string& path, bool pipesAllowed) {
    close();
    const platform::FileKind kind = platform::fileSystem().status(path).kind;
    if (kind == platform::FileKind::Missing || kind == platform::FileKind::Directory)
        return WhyNotRead(kind, {});
    const auto mode = pipesAllowed ? platform::OpenMode::Read : platform::OpenMode::ReadRegular;
    std::vector<std::uint8_t> bytes;
    // One byte more than the limit tells a file at the limit from one beyond it.
    if (const std::error_code error = platform::readFile(path, mode, kImportFileLimit + 1, bytes))
        return WhyNotRead(kind, error);
    if (bytes.size() > kImportFileLimit)
        return "It is larger than " + std::to_string(kImportFileLimit >> 20) +
               " MB, the most an import file may be.";
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    text_ = platform::ToProgramText(raw, platform::DetectTextEncoding(raw));
    // The count has its own line ends, so ends_ stays fresh for the reading that starts at 0.
    LineEnds ends;
    for (std::size_t from = 0; from < text_.size(); from = LineAt(text_, from, ends).next)
        ++lineCount_;
    if (lineCount_ > kImportLineLimit) {
        close();
        return "It has more than 1,048,576 lines, the most an import file may have.";
    }
    return "";
}

std::size_t ImportFile::NextByte::from(const std::string& text, std::size_t position) {
    // A kept npos is never below a position, so an absent byte is searched for once. Positions
    // must not go backwards, or line ends before the kept one would be missed; that is why rewind
    // clears ends_ too.
    if (!known || at < position) at = text.find(byte, position);
    known = true;
    return at;
}

void ImportFile::close() {
    text_.clear();
    text_.shrink_to_fit();
    lineCount_ = 0;
    rewind();
}

void ImportFile::rewind() {
    position_ = 0;
    ends_ = {};
}

bool ImportFile::readLine(std::string_view& line) {
    if (position_ >= text_.size()) return false;
    const LineSpan span = LineAt(text_, position_, ends_);
    line = std::string_view(text_).substr(position_, span.end - position_);
    // Moves on before the cut at a NUL, so the next line starts after the real line end.
    position_ = span.next;
    // Lines are text: a NUL byte ends what a line says.
    line = line.substr(0, line.find('\0'));
    return true;
}
