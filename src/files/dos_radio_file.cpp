#include "files/dos_radio_file.h"

#include <cstring>

#include "model/image_map.h"

namespace {

constexpr char kAlphabet[] = "0123456789ABCDEF";
constexpr int kModelCodeLength = 8;
constexpr int kPrefixLength = 6;

// Letters are read without regard to case; any other character outside the alphabet reads as
// 0, so a damaged character spoils one half byte and never the rest of the file.
int ValueOf(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

void AppendHex(std::string& out, unsigned value, int digits) {
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += kAlphabet[(value >> shift) & 15];
}

}  // namespace

RadioFileForm FormOf(const std::uint8_t* start, std::size_t count, const std::string& modelCode) {
    const bool dos = count >= kModelCodeLength && modelCode.size() == kModelCodeLength &&
                     std::memcmp(start, modelCode.data(), kModelCodeLength) == 0;
    return dos ? RadioFileForm::Dos : RadioFileForm::Standard;
}

void DecodeDosImage(const char* text, std::uint8_t* image) {
    int prefix = 0;
    int out = 0;
    for (int p = kDosDataStart; p < kDosFileLength; p += 2) {
        // A line end counts only where a character pair would start.
        if (text[p] == '\r') {
            prefix = 0;
            continue;
        }
        const int byte = ValueOf(text[p]) * 16 + ValueOf(text[p + 1]);
        if (prefix < kPrefixLength)
            prefix += 2;
        else if (out < layout::kImageSize)  // a file without line ends holds more pairs
            image[out++] = static_cast<std::uint8_t>(byte);
    }
}

std::string EncodeDosFile(const std::uint8_t* image, const std::string& modelCode) {
    std::string out = modelCode.substr(0, kModelCodeLength);
    // The 21 characters the reader passes over carry the radio comment on a line of its own.
    out += "\r\n#";
    out.append(reinterpret_cast<const char*>(image + layout::kSettingsComment), 16);
    out += "\r\n";
    for (int offset = 0; offset < layout::kImageSize; offset += kDosLineBytes) {
        AppendHex(out, offset, 4);
        AppendHex(out, kDosLineBytes, 2);
        for (int i = 0; i < kDosLineBytes; ++i) AppendHex(out, image[offset + i], 2);
        out += "\r\n";
    }
    return out;
}
