#pragma once
// One line of a channel list read into channel values, and the lenient readers of its fields.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/image_map.h"
#include "model/import_fields.h"
#include "radio/radio.h"

// Split, in the program's own files and lists (Latin-1 plus-minus sign).
inline constexpr char kPlusMinusSign = '\xb1';

// Duplex as an import line says it; split means the second frequency is a transmit frequency.
enum ImportDuplex : int { ImportSimplex = 0, ImportMinus = 1, ImportPlus = 2, ImportSplit = 3 };
// Tone modes of an entry; 2 does not occur.
enum ImportToneMode : int { ImportToneNone = 0, ImportToneEncode = 1, ImportToneSquelch = 3 };
enum ImportPower : int { PowerLow = 0, PowerMid = 1, PowerHigh = 2 };
// Modulation a line asks for; by band, the frequency's own class decides (AM only where it is
// preselected).
enum ImportModulation : int { ModulationByBand = 0, ModulationFm = 1, ModulationAm = 2 };

// A name is kept as the radio file's name slot holds it, so the list shows what is stored.
inline constexpr std::size_t kImportNameLength = layout::kNameMaxLength;
inline constexpr std::size_t kImportCommentLength = layout::kCommentMaxLength;

struct ImportEntry {
    std::uint32_t rxFrequency = 0;  // kHz; 0 = none
    // While the line is read: the transmit frequency in kHz (0 = none). Afterwards the offset,
    // or the receive frequency itself, which asks for the band's standard offset.
    std::uint32_t secondFrequency = 0;
    int duplex = ImportSimplex;
    int toneMode = ImportToneNone;
    int skip = 0;
    int power = PowerHigh;
    std::uint16_t encodeTone = 0;  // tenths of a hertz; 0 = none
    std::uint16_t decodeTone = 0;
    std::string name;     // at most kImportNameLength characters
    std::string comment;  // at most kImportCommentLength characters
    int channel = 0;      // the channel number the line names (its Location); 0 for none
    int modulation = ModulationByBand;
    bool storeName = false;  // the name goes into the channel's name slot
    std::string refusal;     // why the radio cannot hold the line; empty when it can
};

// Splits the line with the reading's separators and reads each field by the definition its
// field map ties to the field's column.
ImportEntry BuildImportEntry(std::string_view line, const ImportReading& reading);

// A frequency field read: the kHz, and what the text says after the number.
struct ImportFrequency {
    std::uint32_t khz = 0;      // 0 when nothing can be read
    int shift = ImportSimplex;  // "145.230-": the repeater shift written after the frequency
    int modulation = ModulationByBand;  // "146.52 FM"
    bool understood = true;  // false when something follows the number that is none of these
};
// A frequency from text such as "146.52", "146.520 MHz", "600 kHz", "146520", "145.230-" or, when
// allowed, "146,52". The digits after the point are a decimal fraction, whatever follows them.
ImportFrequency ReadImportFrequency(std::string_view text, bool decimalComma);
// The kHz of ReadImportFrequency, with a decimal point only.
std::uint32_t ParseImportFrequency(std::string_view text);

// The duplex code of the text's first character: + 2 P p plus, - 1 M m minus, 3 S s and the
// plus-minus sign split, anything else none.
int DuplexMarkerCode(std::string_view text);

// A CTCSS tone in tenths of a hertz from text such as "88.5", "Tone 71.9" or "100" (and "88,5"
// when a decimal comma is allowed); 0 for none.
std::uint16_t ImportToneNumber(std::string_view text, bool decimalComma = false);

// The first length characters of a name or comment field, a control character (a tab inside
// quotes) a blank: the slots hold printable text.
std::string PrintableImportText(std::string_view field, std::size_t length);

// The leading signed decimal number of a text, as atol reads it (leading blanks skipped, 0 when
// there is none), held within 64 bits so that no text can overflow it.
std::int64_t LeadingNumber(const std::string& text);
