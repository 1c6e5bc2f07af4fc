#pragma once
// The channel-list layout that many radio programs exchange: one channel a line, with the columns
// Location, Name, Frequency, Duplex, Offset, Tone, rToneFreq, cToneFreq, DtcsCode, DtcsPolarity,
// Mode, TStep, Skip and Comment, frequencies and offsets in MHz. The import reads it into the
// same entries as the program's own columns; the export writes it from the channels.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/import_entry.h"
#include "model/import_fields.h"

struct ImportSettings;

// Per field of the layout, in the layout's own order, its 1-based column; 0 when the file has
// none.
inline constexpr int kCommonColumnCount = 14;
using CommonLayoutMap = std::array<int, kCommonColumnCount>;

// The columns of the layout's fields by the names of a header line (in any order and letter
// case), when the names include the columns that make a channel (Frequency, Duplex, Offset, Tone,
// rToneFreq and cToneFreq); when forced, when they name any column of the layout. Nothing else.
std::optional<CommonLayoutMap> MapCommonLayoutHeader(std::string_view header,
                                                     ImportSeparators separators, bool forced);
// The fields in the layout's own order, for a file without a header line.
CommonLayoutMap CommonLayoutInOrder();

// Looks at the first line of the open import file: its header recognised, or the layout forced,
// the import reads the common layout (settings.layout, settings.commonColumns), and a recognised
// header is skipped as a header. The file is left at its start. True when the common layout
// applies.
bool RecogniseCommonLayout(ImportSettings& settings);

// One line of the layout, its columns as mapped, as an import entry. A line the radio cannot hold
// (DTCS or cross tones, transmit off, a tone, mode or offset it does not have) carries the reason
// in its refusal.
ImportEntry BuildCommonLayoutEntry(CRadio& radio, std::string_view line,
                                   ImportSeparators separators, const CommonLayoutMap& columns);

// Writes the programmed channels (memory channels and scan edges) in the layout. 1 when written;
// a failure is reported like the comma-delimited export's.
int ExportCommonLayout(CRadio& radio, const std::string& path);
