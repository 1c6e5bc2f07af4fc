#pragma once
// The DOS radio file: a text file that carries only the clone image, each byte as two
// characters, high half first. The first eight characters are the radio's model code, the next
// 21 are not interpreted, then come 62 lines of 32 bytes, each line a six-character prefix (the
// line's image offset as four characters and its byte count as two), the data and CR LF.
#include <cstddef>
#include <cstdint>
#include <string>

enum class RadioFileForm { Standard, Dos };

inline constexpr int kDosFileLength = 4493;  // 29 + 62 * (6 + 64 + 2)
inline constexpr int kDosDataStart = 29;
inline constexpr int kDosLineBytes = 32;

// A file is a DOS radio file when its first eight characters are the model code.
RadioFileForm FormOf(const std::uint8_t* start, std::size_t count, const std::string& modelCode);

// Decodes the first kDosFileLength characters of a DOS radio file into a 1984-byte image. The
// text must be followed by one more readable character (a pair may start at the last one).
void DecodeDosImage(const char* text, std::uint8_t* image);

// The whole DOS radio file of an image: the model code, the radio comment, the data lines.
std::string EncodeDosFile(const std::uint8_t* image, const std::string& modelCode);
