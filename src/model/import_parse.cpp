// The readers of an import line's fields. They take what they recognise at the start of a field,
// so that one set of rules serves the program's own comma-delimited files, ARRL repeater
// directory files, Travel Plus files and a spreadsheet's rows; what they cannot read is given as
// the line's reason for not being imported, never silently dropped.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <limits>
#include <string_view>

#include "model/import_entry.h"
#include "model/tone_table.h"
#include "platform/text.h"

namespace {

using platform::TrimmedView;

constexpr std::size_t kFrequencyTextLength = 17;
constexpr std::size_t kFractionDigits = 3;        // a fraction of MHz is read to the kHz
// Thousandths of a fraction of so many digits: "5" is 500, "25" 250, "125" 125.
constexpr std::array<std::int64_t, kFractionDigits + 1> kFractionScale{1000, 100, 10, 1};
constexpr std::int64_t kLargestMegahertz = 9999;  // above, with no fraction: kHz
constexpr std::size_t kToneDigits = 9;
constexpr std::uint32_t kWholeHertzBelow = 670;  // a tone number below 67.0 Hz is whole hertz
constexpr std::uint32_t kUhfFrom = 280000;       // default offsets: 600 kHz below, 5 MHz above
constexpr std::uint32_t kVhfDefaultOffset = 600;
constexpr std::uint32_t kUhfDefaultOffset = 5000;

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool IsControl(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 0x20 || (code >= 0x7f && code < 0xa0);
}

// The digits at the start of a text, and the text after them.
std::string_view TakeDigits(std::string_view& text) {
    std::size_t n = 0;
    while (n < text.size() && IsDigit(text[n])) ++n;
    const std::string_view digits = text.substr(0, n);
    text.remove_prefix(n);
    return digits;
}

std::int64_t NumberOfDigits(std::string_view digits) {
    constexpr std::int64_t kBound = std::numeric_limits<std::int64_t>::max() / 10 - 10;
    std::int64_t value = 0;
    for (const char c : digits) value = std::min(value * 10 + (c - '0'), kBound);
    return value;
}

// Units and marks that may follow a frequency's number, in any letter case.
struct FrequencySuffix {
    const char* text;
    bool khz;
    int shift;
    int modulation;
};
constexpr std::array<FrequencySuffix, 9> kFrequencySuffixes{{
    {"MHz", false, ImportSimplex, ModulationByBand},
    {"kHz", true, ImportSimplex, ModulationByBand},
    {"M", false, ImportSimplex, ModulationByBand},
    {"K", true, ImportSimplex, ModulationByBand},
    {"-", false, ImportMinus, ModulationByBand},
    {"+", false, ImportPlus, ModulationByBand},
    {"NFM", false, ImportSimplex, ModulationFm},
    {"FM", false, ImportSimplex, ModulationFm},
    {"AM", false, ImportSimplex, ModulationAm},
}};

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           platform::equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// Reads what follows the number: units, a shift and a mode, in any order, blanks between.
bool ReadFrequencySuffixes(std::string_view rest, bool& khz, ImportFrequency& read) {
    for (rest = TrimmedView(rest); !rest.empty(); rest = TrimmedView(rest)) {
        const auto suffix = std::ranges::find_if(kFrequencySuffixes, [&](const auto& s) {
            return StartsWithIgnoringCase(rest, s.text);
        });
        if (suffix == kFrequencySuffixes.end()) return false;
        rest.remove_prefix(std::string_view(suffix->text).size());
        khz = khz || suffix->khz;
        if (suffix->shift != ImportSimplex) read.shift = suffix->shift;
        if (suffix->modulation != ModulationByBand) read.modulation = suffix->modulation;
    }
    return true;
}

bool IsStandardTone(std::uint16_t tenths) {
    return ToneIndexOf(tenths) >= 0;
}

// The words of a CTCSS Enable field beyond the radio's own codes, whole and in any letter case.
struct ToneWord {
    const char* text;
    int mode;
};
constexpr std::array<ToneWord, 12> kToneWords{{
    {"TSQL", ImportToneSquelch},
    {"Y", ImportToneEncode},
    {"Yes", ImportToneEncode},
    {"T", ImportToneEncode},
    {"Tone", ImportToneEncode},
    {"On", ImportToneEncode},
    {"True", ImportToneEncode},
    {"N", ImportToneNone},
    {"No", ImportToneNone},
    {"Off", ImportToneNone},
    {"False", ImportToneNone},
    {"None", ImportToneNone},
}};

// The tone mode a CTCSS Enable field asks for: the radio's own codes by their first characters
// (case-sensitive; DCS is stored as none), then the words above; -1 for what cannot be read.
int ToneModeOfField(std::string_view field) {
    const std::string_view value = TrimmedView(field);
    if (value.empty()) return ImportToneNone;
    if (value.starts_with("ED")) return ImportToneSquelch;
    if (value.starts_with("DCS")) return ImportToneNone;
    if (IsDigit(value[0])) {
        if (value[0] == '1') return ImportToneEncode;
        return value[0] == '2' || value[0] == '3' ? ImportToneSquelch : ImportToneNone;
    }
    const auto word = std::ranges::find_if(
        kToneWords, [&](const ToneWord& w) { return platform::equalsIgnoringCase(value, w.text); });
    if (word != kToneWords.end()) return word->mode;
    if (value.starts_with("E")) return ImportToneEncode;
    return -1;
}

int PowerOfField(std::string_view field, int current) {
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
int TxFieldMarker(std::string_view field) {
    const int code = DuplexMarkerCode(field);
    if (code == ImportSimplex || !IsDigit(field[0])) return code;
    const auto rest = field.find_first_not_of(' ', 1);
    return rest == std::string::npos ? code : ImportSimplex;
}

// What a line says beyond the fields' own values, settled at the line's end.
struct LineState {
    bool decimalComma = false;
    bool ctcssRead = false;
    int ctcssMode = ImportToneNone;
    int rxShift = ImportSimplex;
    std::string problem;  // the first field that could not be read

    void refuse(const std::string& reason) {
        if (problem.empty()) problem = reason;
    }
};

ImportFrequency FrequencyOfField(std::string_view field, const char* what, LineState& line,
                                 ImportEntry& entry) {
    const ImportFrequency read = ReadImportFrequency(field, line.decimalComma);
    if (!read.understood) line.refuse(std::string(what) + " \"" + std::string(field) + "\" is not understood");
    if (read.modulation != ModulationByBand) entry.modulation = read.modulation;
    return read;
}

void ReadField(int definition, std::string_view field, ImportEntry& entry, LineState& line) {
    switch (definition) {
        case DefRcvFreq: {
            const ImportFrequency read =
                FrequencyOfField(field, "the receive frequency", line, entry);
            entry.rxFrequency = read.khz;
            line.rxShift = read.shift;
            break;
        }
        case DefTxFreq:
            if (const int marker = TxFieldMarker(field); marker != ImportSimplex)
                entry.duplex = marker;
            else
                entry.secondFrequency =
                    FrequencyOfField(field, "the transmit frequency", line, entry).khz;
            break;
        case DefOffset:
            entry.duplex = DuplexMarkerCode(field);
            break;
        case DefCtcssEnable:
            line.ctcssRead = true;
            line.ctcssMode = ToneModeOfField(field);
            if (line.ctcssMode < 0) {
                line.refuse("CTCSS Enable \"" + std::string(field) + "\" is not understood");
                line.ctcssMode = ImportToneNone;
            }
            break;
        case DefSkip:
            if (field.starts_with('s') || field.starts_with('S')) entry.skip = 1;
            break;
        case DefTxPower:
            entry.power = PowerOfField(field, entry.power);
            break;
        case DefEncFreq:
            entry.encodeTone = ImportToneNumber(field, line.decimalComma);
            if (IsStandardTone(entry.encodeTone)) entry.toneMode = ImportToneEncode;
            break;
        case DefDecFreq:
            entry.decodeTone = ImportToneNumber(field, line.decimalComma);
            if (IsStandardTone(entry.decodeTone)) entry.toneMode = ImportToneSquelch;
            break;
        case DefName:
            entry.name = PrintableImportText(field, kImportNameLength);
            entry.storeName = true;
            break;
        case DefComment:
            entry.comment = PrintableImportText(field, kImportCommentLength);
            break;
    }
}

// The second frequency becomes the offset, the direction following the transmit frequency. A
// shift written after the receive frequency, with no transmit frequency and no duplex column
// saying otherwise, asks for the band's standard offset in that direction.
void DeriveAtLineEnd(ImportEntry& entry, const LineState& line) {
    const std::uint32_t rx = entry.rxFrequency;
    std::uint32_t& second = entry.secondFrequency;
    if (second == 0 && line.rxShift != ImportSimplex && entry.duplex == ImportSimplex) {
        entry.duplex = line.rxShift;
        second = rx;
    } else if (second == 0) {
        second = rx < kUhfFrom ? kVhfDefaultOffset : kUhfDefaultOffset;
    } else if (rx > second) {
        entry.duplex = ImportMinus;
        second = rx - second;
    } else if (second > rx) {
        entry.duplex = ImportPlus;
        second = second - rx;
    }
    if (line.ctcssRead)
        entry.toneMode = line.ctcssMode;
    else if (entry.encodeTone != 0)
        entry.toneMode = ImportToneEncode;
}

}  // namespace

std::string PrintableImportText(std::string_view field, std::size_t length) {
    std::string text(field.substr(0, length));
    std::ranges::replace_if(text, IsControl, ' ');
    return text;
}

std::int64_t LeadingNumber(const std::string& text) {
    std::string_view rest(text);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front())))
        rest.remove_prefix(1);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    const std::int64_t value = NumberOfDigits(TakeDigits(rest));
    return negative ? -value : value;
}

int DuplexMarkerCode(std::string_view text) {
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

// The whole part and up to three fraction digits make the kHz; further digits are dropped. A
// number in kHz ("600 kHz", or too large for MHz) drops its fraction.
ImportFrequency ReadImportFrequency(std::string_view text, bool decimalComma) {
    ImportFrequency read;
    std::string_view rest = TrimmedView(text.substr(0, kFrequencyTextLength));
    if (rest.empty()) return read;
    const bool negative = rest.front() == '-';
    if (negative || rest.front() == '+') rest.remove_prefix(1);
    const std::int64_t whole = NumberOfDigits(TakeDigits(rest));
    std::int64_t thousandths = 0;
    if (!rest.empty() && (rest.front() == '.' || (decimalComma && rest.front() == ','))) {
        rest.remove_prefix(1);
        const std::string_view fraction = TakeDigits(rest).substr(0, kFractionDigits);
        thousandths = NumberOfDigits(fraction) * kFractionScale[fraction.size()];
    }
    bool khz = false;
    read.understood = ReadFrequencySuffixes(rest, khz, read);
    if (negative || !read.understood) return read;
    if (thousandths == 0 && whole > kLargestMegahertz) khz = true;
    const std::int64_t value = khz ? whole : whole * 1000 + thousandths;
    // A number too large for a frequency is no frequency.
    read.khz =
        value > std::numeric_limits<std::uint32_t>::max() ? 0 : static_cast<std::uint32_t>(value);
    return read;
}

std::uint32_t ParseImportFrequency(std::string_view text) {
    return ReadImportFrequency(text, false).khz;
}

// Digits after the first are collected up to nine, with any "." among them skipped; of the digits
// after a point only the tenths count, so that a spreadsheet's "88.50" is 88.5 Hz, not 885.0. A
// number beyond 16 bits is no tone (6553.5 Hz is far above any CTCSS tone), so it reads as none.
std::uint16_t ImportToneNumber(std::string_view text, bool decimalComma) {
    std::uint32_t value = 0;
    std::size_t digits = 0;
    int fractionDigits = -1;  // -1 before the point
    for (const char c : text) {
        const bool point = c == '.' || (decimalComma && c == ',');
        if (!IsDigit(c) && (point || digits == 0)) {
            if (point && digits > 0 && fractionDigits < 0) fractionDigits = 0;
            continue;
        }
        if (!IsDigit(c)) break;
        if (fractionDigits >= 0 && fractionDigits++ >= 1) continue;
        if (digits++ < kToneDigits) value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (value > std::numeric_limits<std::uint16_t>::max()) return 0;
    return static_cast<std::uint16_t>(value < kWholeHertzBelow ? value * 10 : value);
}

ImportEntry BuildImportEntry(std::string_view line, const ImportReading& reading) {
    ImportEntry entry;
    LineState state;
    state.decimalComma = reading.separators.allowsDecimalComma();
    ImportLineCursor cursor(line, reading.separators);
    std::string_view field;
    for (int column = 1; NextImportField(cursor, field); ++column)
        if (const int definition = DefinitionOfColumn(reading.fields, column); definition >= 0)
            ReadField(definition, field, entry, state);
    DeriveAtLineEnd(entry, state);
    entry.refusal = state.problem;
    return entry;
}
