/*
 * Converts file bytes to the program's text, which holds one byte per character with the codes
 * U+0000 to U+00FF, and back to UTF-8. DetectTextEncoding picks the encoding, and ToProgramText
 * decodes by it and passes characters to AppendProgramCharacter, which finds a plain substitute
 * for those that do not fit in a byte. Going in can therefore lose detail, while ProgramTextToUtf8
 * loses nothing. Bad input raises no error: what cannot be decoded becomes a question mark.
 */
#include "platform/text_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform {

namespace {

// Stands for undecodable input. No table holds it, so AppendProgramCharacter writes it as '?'.
constexpr char32_t kReplacement = U'\uFFFD';
constexpr char32_t kByteOrderMark = U'\uFEFF';
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";

// Windows-1252 from 0x80 to 0x9F; 0 for its five unassigned codes.
constexpr std::array<char32_t, 32> kWindows1252High{
    U'\u20AC', 0,         U'\u201A', U'\u0192', U'\u201E', U'\u2026', U'\u2020', U'\u2021',
    U'\u02C6', U'\u2030', U'\u0160', U'\u2039', U'\u0152', 0,         U'\u017D', 0,
    0,         U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',
    U'\u02DC', U'\u2122', U'\u0161', U'\u203A', U'\u0153', 0,         U'\u017E', U'\u0178'};

// Typographic double quotes become apostrophes: a straight double quote would enclose text in
// the file's fields where the writer meant none.
// The plain letter of each character from U+0100 to U+017F (Latin Extended-A).
constexpr std::string_view kExtendedALetters =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSs"
    "Ss"
    "SsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
// The table is indexed by c - 0x100, so a missing or extra letter would shift the ones after it to
// the wrong characters.
static_assert(kExtendedALetters.size() == 0x80);

struct Plain {
    char32_t character;
    // May be longer than one character, so the converted text can outgrow the size reserved for
    // it.
    const char* text;
};
constexpr std::array<Plain, 26> kPlainForms{{
    {U'\u0132', "IJ"},  {U'\u0133', "ij"}, {U'\u0152', "OE"}, {U'\u0153', "oe"}, {U'\u0192', "f"},
    {U'\u02C6', "^"},   {U'\u02DC', "~"},  {U'\u2013', "-"},  {U'\u2014', "-"},  {U'\u2015', "-"},
    {U'\u2212', "-"},   {U'\u2018', "'"},  {U'\u2019', "'"},  {U'\u201A', "'"},  {U'\u201C', "'"},
    {U'\u201D', "'"},   {U'\u201E', "'"},  {U'\u2020', "+"},  {U'\u2021', "+"},  {U'\u2022', "*"},
    {U'\u2026', "..."}, {U'\u2030', "%"},  {U'\u2039', "<"},  {U'\u203A', ">"},  {U'\u20AC', "EUR"},
    {U'\u2122', "TM"},
}};

void AppendProgramCharacter(char32_t c, std::string& out) {
    // Dropped wherever it stands, not just at the start of the text.
    if (c == kByteOrderMark) return;
    if (c <= 0xFF) {
        // Codes up to 0xFF are kept as their own byte, control characters included.
        out += static_cast<char>(c);
    } else if (const auto plain = std::ranges::find(kPlainForms, c, &Plain::character);
               plain != kPlainForms.end()) {
        // Searched before the letter table, which also covers U+0152: this way it becomes "OE" and
        // not a single letter.
        out += plain->text;
    } else if (c >= 0x100 && c < 0x100 + kExtendedALetters.size()) {
        out += kExtendedALetters[c - 0x100];
    } else {
        out += '?';
    }
}

// Reads the UTF-8 sequence at bytes[i] into c and moves i past it. False for a byte that starts
// no valid sequence (a stray continuation, an overlong form, a surrogate); i then moves one byte.
bool NextUtf8(std::string_view bytes, std::size_t& i, char32_t& c) {
    const auto lead = static_cast<unsigned char>(bytes[i++]);
    c = lead;
    if (lead < 0x80) return true;
    // The number of continuation bytes to follow. 0x80 to 0xBF are continuations themselves, and
    // 0xC0 and 0xC1 could only start overlong forms, so they give -1; a lead above 0xF4 would pass
    // U+10FFFF.
    const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (more < 0 || lead > 0xF4) return false;
    // Keeps the payload bits of the lead: five, four or three for one, two or three more bytes. E2
    // 82 AC starts with 0x2, grows to 0x82 and ends as 0x20AC.
    c = lead & (0x3F >> more);
    const std::size_t start = i;
    for (int n = 0; n < more; ++n, ++i) {
        if (i >= bytes.size() || (static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) {
            // Back to just after the lead, so the bytes that follow are read afresh: E2 followed
            // by 'A' gives '?' and then 'A', and the letter is not swallowed.
            i = start;
            return false;
        }
        c = (c << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
    }
    // Two-byte overlong forms need no test here, as the check of the lead has refused them.
    const bool overlong = (more == 2 && c < 0x800) || (more == 3 && c < 0x10000);
    if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        i = start;
        return false;
    }
    return true;
}

// How many bytes from bytes[i] on are plain ASCII, which UTF-8 keeps as they are.
std::size_t AsciiRun(std::string_view bytes, std::size_t i) {
    std::size_t end = i;
    while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) < 0x80) ++end;
    return end - i;
}

bool IsValidUtf8(std::string_view bytes) {
    char32_t c = 0;
    // Skips ASCII in runs, so NextUtf8 is called just for bytes from 0x80 up. Empty and pure ASCII
    // text count as valid.
    for (std::size_t i = AsciiRun(bytes, 0); i < bytes.size(); i += AsciiRun(bytes, i))
        if (!NextUtf8(bytes, i, c)) return false;
    return true;
}

std::string FromUtf16(std::string_view bytes, bool littleEndian) {
    std::string out;
    out.reserve(bytes.size() / 2);
    const auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(littleEndian ? a | (b << 8) : (a << 8) | b);
    };
    // An odd byte at the end is no full unit and is dropped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        if (high && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            // The extra step skips the low half; a surrogate without its partner goes on alone and
            // becomes '?'.
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        }
        AppendProgramCharacter(c, out);
    }
    return out;
}

}  // namespace

TextEncoding DetectTextEncoding(std::string_view bytes) {
    // Marks come first, because FF and FE never occur in valid UTF-8 and marked UTF-16 would
    // otherwise fall through to Windows-1252. UTF-16 without a mark is not recognised.
    if (bytes.starts_with(kUtf8Mark)) return TextEncoding::Utf8;
    if (bytes.starts_with(kUtf16LittleMark)) return TextEncoding::Utf16LittleEndian;
    if (bytes.starts_with(kUtf16BigMark)) return TextEncoding::Utf16BigEndian;
    return IsValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

std::string ToProgramText(std::string_view bytes, TextEncoding encoding) {
    std::string out;
    switch (encoding) {
        case TextEncoding::Utf16LittleEndian:
        case TextEncoding::Utf16BigEndian:
            // Either mark is removed, but the encoding argument alone decides the byte order.
            if (bytes.starts_with(kUtf16LittleMark) || bytes.starts_with(kUtf16BigMark))
                bytes.remove_prefix(2);
            return FromUtf16(bytes, encoding == TextEncoding::Utf16LittleEndian);
        case TextEncoding::Utf8:
            if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
            out.reserve(bytes.size());
            for (std::size_t i = 0; i < bytes.size();) {
                const std::size_t run = AsciiRun(bytes, i);
                out.append(bytes.substr(i, run));
                i += run;
                // NextUtf8 reads bytes[i] unchecked, so text that ends in ASCII must stop here.
                if (i == bytes.size()) break;
                char32_t c = 0;
                AppendProgramCharacter(NextUtf8(bytes, i, c) ? c : kReplacement, out);
            }
            return out;
        case TextEncoding::Windows1252:
            out.reserve(bytes.size());
            for (const char b : bytes) {
                const auto code = static_cast<unsigned char>(b);
                // Only 0x80 to 0x9F need the table; elsewhere the code is the character. So 0x80
                // becomes U+20AC and is written "EUR", while the unassigned 0x81 becomes '?'.
                const char32_t c =
                    code >= 0x80 && code < 0xA0 ? kWindows1252High[code - 0x80] : code;
                AppendProgramCharacter(c == 0 ? kReplacement : c, out);
            }
            return out;
    }
    return out;
}

std::string ProgramTextToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char b : text) {
        const auto code = static_cast<unsigned char>(b);
        if (code < 0x80) {
            out += b;
        } else {
            // Two bytes are enough, as no code exceeds 0xFF: 0xE9 becomes C3 A9.
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

std::string BlankControlCharacters(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const auto code = static_cast<unsigned char>(c);
        // Tabs, line breaks and 0x80 to 0x9F become blanks one for one, so the length and columns
        // stay the same.
        if (code < 0x20 || (code >= 0x7F && code < 0xA0)) c = ' ';
    }
    return out;
}

std::string ProgramLineToUtf8(std::string_view line) {
    // Blanking must come first: UTF-8 uses 0x80 to 0x9F inside characters, so 0xC9, encoded as C3
    // 89, would lose its second byte.
    return ProgramTextToUtf8(BlankControlCharacters(line));
}

}  // namespace platform
