#pragma once
// One line of an import file read into channel values, and the lenient readers of its fields.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "radio/radio.h"

// Duplex as an import line says it; split means the second frequency is a transmit frequency.
// Split, in the program's own files and lists (Latin-1 plus-minus sign).
inline constexpr char kPlusMinusSign = '\xb1';

enum ImportDuplex : int { ImportSimplex = 0, ImportMinus = 1, ImportPlus = 2, ImportSplit = 3 };
// Tone modes of an entry; 2 does not occur.
enum ImportToneMode : int { ImportToneNone = 0, ImportToneEncode = 1, ImportToneSquelch = 3 };
enum ImportPower : int { PowerLow = 0, PowerMid = 1, PowerHigh = 2 };
// Modulation a line asks for; by band, the frequency's own class decides (AM only where it is
// preselected).
enum ImportModulation : int { ModulationByBand = 0, ModulationFm = 1, ModulationAm = 2 };

inline constexpr std::size_t kImportNameLength = 9;
inline constexpr std::size_t kImportCommentLength = 31;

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
    std::string name;     // at most 9 characters
    std::string comment;  // at most 31 characters
    // Only the common channel-list layout says these.
    int channel = 0;  // the channel number the line names (its Location); 0 for none
    int modulation = ModulationByBand;
    bool storeName = false;  // the name goes into the channel's name slot
    std::string refusal;     // why the radio cannot hold the line; empty when it can
};

// Splits the line with the import settings' separators and reads each field by the definition
// the committed field map ties to its column.
ImportEntry BuildImportEntry(CRadio& radio, const std::string& line);

// A frequency in kHz from text such as "146.52", "146.520 MHz", "600 kHz" or "146520"; 0 when
// nothing can be read.
std::uint32_t ParseImportFrequency(const std::string& text);

// The duplex code of the text's first character: + 2 P p plus, - 1 M m minus, 3 S s and the
// plus-minus sign split, anything else none.
int DuplexMarkerCode(const std::string& text);

// A CTCSS tone in tenths of a hertz from text such as "88.5", "Tone 71.9" or "100"; 0 for none.
std::uint16_t ImportToneNumber(const std::string& text);

// The leading signed decimal number of a text, as atol reads it (leading blanks skipped, 0 when
// there is none), held within 64 bits so that no text can overflow it.
std::int64_t LeadingNumber(const std::string& text);

// The channel index of each entry chosen for import, in their order, from the 1-based Starting
// Memory on: an entry that names a channel of the radio takes it, unless an earlier entry took it;
// the others take the free channels in turn from the start on. Nothing when they do not fit.
std::optional<std::vector<int>> PlanImportChannels(const std::vector<const ImportEntry*>& entries,
                                                   std::int64_t start, int channelCount);

// The entry as the "Select Frequency" list shows it: receive MHz, duplex mark, tone, name and
// comment, separated by tabs.
std::string ImportListLine(const ImportEntry& entry);
