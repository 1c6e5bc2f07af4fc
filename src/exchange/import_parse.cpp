// The readers of an import line's fields. They take what they recognise at the start of a field
// and ignore the rest, so that one set of rules serves the program's own comma-delimited files,
// ARRL repeater directory files and Travel Plus files.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>

#include "exchange/common_layout.h"
#include "exchange/import_entry.h"
#include "exchange/import_fields.h"
#include "model/frequency_text.h"
#include "model/tone_table.h"
#include "platform/text.h"

namespace {

constexpr std::size_t kFrequencyTextLength = 17;
constexpr std::size_t kToneDigits = 9;
constexpr std::uint32_t kWholeHertzBelow = 670;  // a tone number below 67.0 Hz is whole hertz
constexpr std::uint32_t kUhfFrom = 280000;       // default offsets: 600 kHz below, 5 MHz above
constexpr std::uint32_t kVhfDefaultOffset = 600;
constexpr std::uint32_t kUhfDefaultOffset = 5000;

bool IsStandardTone(std::uint16_t tenths) {
    return ToneIndexOf(tenths) >= 0;
}

// The tone mode a CTCSS Enable field asks for. DCS is stored as none.
int ToneModeOfField(const std::string& field) {
    if (field.starts_with("ED")) return ImportToneSquelch;
    if (field.starts_with("E")) return ImportToneEncode;
    switch (field.empty() ? '\0' : field[0]) {
        case '1':
            return ImportToneEncode;
        case '2':
        case '3':
            return ImportToneSquelch;
        default:
            return ImportToneNone;
    }
}

int PowerOfField(const std::string& field, int current) {
    switch (field.empty() ? '\0' : field[0]) {
        case '\0':
        case 'L':
        case 'l':
            return PowerLow;
        case 'M':
        case 'm':
        case '\1':
            return PowerMid;
        case 'H':
        case 'h':
        case '\2':
            return PowerHigh;
        default:
            return current;
    }
}

// A Tx Freq field is a duplex marker only when it is not a frequency: a marker letter or sign
// ("-", "+", "S", "minus" ...), or a marker digit standing alone. "147.600" is a frequency,
// although its first digit is the marker digit 1.
int TxFieldMarker(const std::string& field) {
    const int code = DuplexMarkerCode(field);
    if (code == ImportSimplex || !std::isdigit(static_cast<unsigned char>(field[0]))) return code;
    const auto rest = field.find_first_not_of(' ', 1);
    return rest == std::string::npos ? code : ImportSimplex;
}

void ReadField(int definition, const std::string& field, ImportEntry& entry, int& ctcssMode,
               bool& ctcssRead) {
    switch (definition) {
        case DefRcvFreq:
            entry.rxFrequency = ParseImportFrequency(field);
            break;
        case DefTxFreq:
            if (const int marker = TxFieldMarker(field); marker != ImportSimplex)
                entry.duplex = marker;
            else
                entry.secondFrequency = ParseImportFrequency(field);
            break;
        case DefOffset:
            entry.duplex = DuplexMarkerCode(field);
            break;
        case DefCtcssEnable:
            ctcssRead = true;
            ctcssMode = ToneModeOfField(field);
            break;
        case DefSkip:
            if (field.starts_with('s') || field.starts_with('S')) entry.skip = 1;
            break;
        case DefTxPower:
            entry.power = PowerOfField(field, entry.power);
            break;
        case DefEncFreq:
            entry.encodeTone = ImportToneNumber(field);
            if (IsStandardTone(entry.encodeTone)) entry.toneMode = ImportToneEncode;
            break;
        case DefDecFreq:
            entry.decodeTone = ImportToneNumber(field);
            if (IsStandardTone(entry.decodeTone)) entry.toneMode = ImportToneSquelch;
            break;
        case DefName:
            entry.name = field.substr(0, kImportNameLength);
            break;
        case DefComment:
            entry.comment = field.substr(0, kImportCommentLength);
            break;
    }
}

// The second frequency becomes the offset, the direction following the transmit frequency.
void DeriveAtLineEnd(ImportEntry& entry, bool ctcssRead, int ctcssMode) {
    const std::uint32_t rx = entry.rxFrequency;
    std::uint32_t& second = entry.secondFrequency;
    if (second == 0) {
        second = rx < kUhfFrom ? kVhfDefaultOffset : kUhfDefaultOffset;
    } else if (rx > second) {
        entry.duplex = ImportMinus;
        second = rx - second;
    } else if (second > rx) {
        entry.duplex = ImportPlus;
        second = second - rx;
    }
    if (ctcssRead)
        entry.toneMode = ctcssMode;
    else if (entry.encodeTone != 0)
        entry.toneMode = ImportToneEncode;
}

}  // namespace

std::int64_t LeadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    constexpr std::int64_t kBound = std::numeric_limits<std::int64_t>::max() / 10 - 10;
    std::int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min(value * 10 + (text[i] - '0'), kBound);
    return negative ? -value : value;
}

int DuplexMarkerCode(const std::string& text) {
    switch (text.empty() ? 0 : static_cast<unsigned char>(text[0])) {
        case '+':
        case '2':
        case 'P':
        case 'p':
            return ImportPlus;
        case '-':
        case '1':
        case 'M':
        case 'm':
            return ImportMinus;
        case '3':
        case 'S':
        case 's':
        case static_cast<unsigned char>(kPlusMinusSign):
            return ImportSplit;
        default:
            return ImportSimplex;
    }
}

std::uint32_t ParseImportFrequency(const std::string& text) {
    FrequencyTextParts parts = SplitFrequencyText(text, kFrequencyTextLength);
    bool inKhz = parts.inKhz;
    std::int64_t whole = LeadingNumber(parts.whole);
    std::int64_t fraction = 0;
    if (parts.hasFraction) {
        std::string& fractionText = parts.fraction;
        platform::TrimRight(fractionText);
        if (fractionText.size() < 3) fractionText.append(3 - fractionText.size(), '0');
        fraction = LeadingNumber(fractionText.substr(0, 3));
    }
    if (whole < 0 || fraction < 0) whole = fraction = 0;
    if (fraction == 0 && whole > 9999) inKhz = true;
    const std::int64_t khz = inKhz ? whole : whole * 1000 + fraction;
    // A number too large for a frequency is no frequency.
    return khz > std::numeric_limits<std::uint32_t>::max() ? 0 : static_cast<std::uint32_t>(khz);
}

// Digits after the first are collected up to nine, with any "." among them skipped. A number
// beyond 16 bits is no tone (6553.5 Hz is far above any CTCSS tone), so it reads as none.
std::uint16_t ImportToneNumber(const std::string& text) {
    std::uint32_t value = 0;
    std::size_t digits = 0;
    for (const char c : text) {
        const bool digit = std::isdigit(static_cast<unsigned char>(c));
        if (!digit && (c == '.' || digits == 0)) continue;
        if (!digit) break;
        if (digits++ < kToneDigits) value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (value > std::numeric_limits<std::uint16_t>::max()) return 0;
    return static_cast<std::uint16_t>(value < kWholeHertzBelow ? value * 10 : value);
}

ImportEntry BuildImportEntry(CRadio& radio, const std::string& line) {
    if (importSettings().layout == ImportLayout::Common) return BuildCommonLayoutEntry(radio, line);
    ImportEntry entry;
    int ctcssMode = ImportToneNone;
    bool ctcssRead = false;
    const ImportFieldMap& map = committedFieldMap();
    std::string field;
    int column = 1;
    for (bool more = NextImportField(&line, field); more;
         more = NextImportField(nullptr, field), ++column)
        if (const int definition = DefinitionOfColumn(map, column); definition >= 0)
            ReadField(definition, field, entry, ctcssMode, ctcssRead);
    DeriveAtLineEnd(entry, ctcssRead, ctcssMode);
    return entry;
}
