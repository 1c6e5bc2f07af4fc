// Reading the common channel-list layout: its header, and each line into an import entry that
// the selection and placement treat like any other.
#include "exchange/common_layout.h"

#include <algorithm>
#include <array>
#include <climits>

#include "exchange/channel_rules.h"
#include "exchange/exchange_text.h"
#include "exchange/import_settings.h"
#include "model/duplex_rules.h"
#include "platform/text.h"

namespace {

enum CommonColumn : int {
    ColLocation,
    ColName,
    ColFrequency,
    ColDuplex,
    ColOffset,
    ColTone,
    ColRToneFreq,
    ColCToneFreq,
    ColDtcsCode,
    ColDtcsPolarity,
    ColMode,
    ColTStep,
    ColSkip,
    ColComment,
};

// In the layout's own order.
constexpr std::array<const char*, kCommonColumnCount> kColumnNames{
    "Location",  "Name",     "Frequency",    "Duplex", "Offset", "Tone", "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "Mode",   "TStep",  "Skip", "Comment"};
constexpr std::array kCoreColumns{ColFrequency, ColDuplex,    ColOffset,
                                  ColTone,      ColRToneFreq, ColCToneFreq};

using platform::Trimmed;

bool Is(const std::string& value, const char* word) {
    return platform::equalsIgnoringCase(value, word);
}

// The fields of one line by the layout's columns; a column the file lacks reads as empty.
std::array<std::string, kCommonColumnCount> FieldsOf(std::string_view line,
                                                     ImportSeparators separators,
                                                     const CommonLayoutMap& columns) {
    std::array<std::string, kCommonColumnCount> values;
    ImportLineCursor cursor(line, separators);
    std::string_view field;
    for (int column = 1; NextImportField(cursor, field); ++column)
        for (int c = 0; c < kCommonColumnCount; ++c)
            if (columns[c] == column) values[c] = Trimmed(field);
    return values;
}

// Duplex and the Offset column: the offset, or for split the transmit frequency. A simplex line
// without an offset asks for the band's standard one (a second frequency equal to the receive
// frequency, as the placement reads it). Each reader returns why the radio cannot hold what the
// line says, or nothing.
std::string ReadDuplex(CRadio& radio, const std::string& duplex, std::uint32_t offset,
                       ImportEntry& entry) {
    const std::uint32_t rx = entry.rxFrequency;
    std::uint32_t distance = offset;
    if (duplex.empty()) {
        entry.duplex = ImportSimplex;
        entry.secondFrequency = offset != 0 ? offset : rx;
        return "";
    }
    if (duplex == "+" || duplex == "-") {
        entry.duplex = duplex == "+" ? ImportPlus : ImportMinus;
        entry.secondFrequency = offset;
    } else if (Is(duplex, "split")) {
        entry.duplex = ImportSplit;
        entry.secondFrequency = offset;
        distance = offset > rx ? offset - rx : rx - offset;
    } else if (Is(duplex, "off")) {
        return "transmit off is not supported by the radio";
    } else {
        return "duplex \"" + duplex + "\" is not understood";
    }
    return OffsetProblem(radio, distance);
}

// Tone: none, encode rToneFreq, or encode and decode cToneFreq. The tones of a channel without
// tone are kept too, as the radio keeps them.
std::string ReadTone(const std::string& tone, const std::string& rTone, const std::string& cTone,
                     ImportEntry& entry) {
    entry.encodeTone = ImportToneNumber(rTone);
    entry.decodeTone = ImportToneNumber(cTone);
    std::uint16_t needed = 0;
    if (tone.empty()) {
        entry.toneMode = ImportToneNone;
        return "";
    }
    if (Is(tone, "Tone")) {
        entry.toneMode = ImportToneEncode;
        needed = entry.encodeTone;
    } else if (Is(tone, "TSQL")) {
        entry.toneMode = ImportToneSquelch;
        entry.encodeTone = entry.decodeTone;
        needed = entry.decodeTone;
    } else if (Is(tone, "DTCS") || Is(tone, "Cross")) {
        return tone + " is not supported by the radio";
    } else {
        return "tone mode \"" + tone + "\" is not understood";
    }
    return ToneProblem(needed);
}

// The radio has one FM; NFM takes it.
std::string ReadMode(CRadio& radio, const std::string& mode, ImportEntry& entry) {
    if (mode.empty()) {
        entry.modulation = ModulationByBand;
    } else if (Is(mode, "FM") || Is(mode, "NFM")) {
        entry.modulation = ModulationFm;
    } else if (Is(mode, "AM")) {
        entry.modulation = ModulationAm;
        if (radio.ModulationClassOf(static_cast<Khz>(entry.rxFrequency)) == FmOnly)
            return "AM is not possible on " + MegahertzText(entry.rxFrequency) + " MHz";
    } else {
        return "mode " + mode + " is not supported by the radio";
    }
    return "";
}

}  // namespace

std::optional<CommonLayoutMap> MapCommonLayoutHeader(std::string_view header,
                                                     ImportSeparators separators, bool forced) {
    CommonLayoutMap columns{};
    ImportLineCursor cursor(header, separators);
    std::string_view field;
    for (int column = 1; NextImportField(cursor, field); ++column) {
        const std::string name = Trimmed(field);
        for (int c = 0; c < kCommonColumnCount; ++c)
            if (Is(name, kColumnNames[c])) columns[c] = column;
    }
    const bool recognised =
        forced ? std::ranges::any_of(columns, [](int c) { return c != 0; })
               : std::ranges::all_of(kCoreColumns, [&](int c) { return columns[c] != 0; });
    if (!recognised) return std::nullopt;
    return columns;
}

CommonLayoutMap CommonLayoutInOrder() {
    CommonLayoutMap columns{};
    for (int c = 0; c < kCommonColumnCount; ++c) columns[c] = c + 1;
    return columns;
}

bool RecogniseCommonLayout(ImportSettings& settings) {
    settings.layout = ImportLayout::Own;
    std::string_view first;
    const bool read = settings.file.readLine(first);
    settings.file.rewind();
    const auto named =
        read ? MapCommonLayoutHeader(first, settings.separators(), settings.commonLayoutForced)
             : std::nullopt;
    if (named) {
        settings.firstLineHeaders = true;
        settings.commonColumns = *named;
    } else if (settings.commonLayoutForced) {
        settings.commonColumns = CommonLayoutInOrder();
    } else {
        return false;
    }
    settings.layout = ImportLayout::Common;
    return true;
}

ImportEntry BuildCommonLayoutEntry(CRadio& radio, std::string_view line,
                                   ImportSeparators separators, const CommonLayoutMap& columns) {
    const auto values = FieldsOf(line, separators, columns);
    ImportEntry entry;
    entry.storeName = true;
    entry.channel =
        static_cast<int>(std::clamp<std::int64_t>(LeadingNumber(values[ColLocation]), 0, INT_MAX));
    entry.rxFrequency = ParseImportFrequency(values[ColFrequency]);
    entry.name = PrintableImportText(values[ColName], kImportNameLength);
    entry.comment = PrintableImportText(values[ColComment], kImportCommentLength);
    entry.skip = Is(values[ColSkip], "S") ? 1 : 0;
    // The first reason found is the one given.
    const std::string reasons[] = {
        ReadDuplex(radio, values[ColDuplex], ParseImportFrequency(values[ColOffset]), entry),
        ReadTone(values[ColTone], values[ColRToneFreq], values[ColCToneFreq], entry),
        ReadMode(radio, values[ColMode], entry)};
    for (const std::string& reason : reasons)
        if (entry.refusal.empty()) entry.refusal = reason;
    return entry;
}
