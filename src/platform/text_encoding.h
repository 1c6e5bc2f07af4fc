#pragma once
// The program's text is Latin-1 (ISO 8859-1): one byte a character, what the radio file's name
// and comment slots hold and what the windows show. Text from outside is turned into it by one
// rule, ToProgramText's: import files in UTF-8, UTF-16 or Windows-1252, what is typed or pasted
// into the windows (UTF-8 from the window system) and the names and comments of a merged radio
// file (Windows-1252). Text for a terminal is turned into UTF-8.
#include <string>
#include <string_view>

namespace platform {

// How a text file's bytes were written.
enum class TextEncoding { Utf8, Utf16LittleEndian, Utf16BigEndian, Windows1252 };

// The encoding of a file's bytes: a byte-order mark says it (UTF-8, UTF-16 either way round);
// without one, bytes that are valid UTF-8 are UTF-8 and anything else Windows-1252.
TextEncoding DetectTextEncoding(std::string_view bytes);

// A file's bytes as program text, without the byte-order mark. Every code point up to U+00FF is
// its byte, so program text shown in a window comes back as it went. A character Latin-1 lacks
// takes its plain letter or sign where there is an obvious one (Ł as L, the typographic quotes as
// ', the dashes as -, the euro sign as EUR), otherwise "?". Line ends and tabs are kept.
std::string ToProgramText(std::string_view bytes, TextEncoding encoding);

// Program text as UTF-8, for a terminal or a file that wants UTF-8.
std::string ProgramTextToUtf8(std::string_view text);

// Program text with every control character (below 0x20, 0x7F and 0x80 to 0x9F) a blank, as the
// import and the merge store them: a name or comment from a file never moves the cursor, clears
// a terminal or breaks a line.
std::string BlankControlCharacters(std::string_view text);

// A line of program text as UTF-8 for a terminal, its control characters blanks.
std::string ProgramLineToUtf8(std::string_view line);

}  // namespace platform
