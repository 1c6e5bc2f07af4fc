#pragma once
// How a channel list's lines are split into fields, and which column carries which channel
// field: the ten definitions, the field map, the header-line assignment and the splitter. The
// import reads its files with these, and the channel grid the rows pasted into it.
#include <array>
#include <string>
#include <string_view>

inline constexpr int kImportDefinitionCount = 10;
enum ImportDefinitionIndex : int {
    DefRcvFreq = 0,
    DefTxFreq,
    DefOffset,
    DefCtcssEnable,
    DefSkip,
    DefTxPower,
    DefEncFreq,
    DefDecFreq,
    DefName,
    DefComment,
};

// Definition k has the button IdcFirstDefinition + k of the Import File Data dialog.
struct ImportDefinition {
    const char* buttonText;
    const char* primaryName;    // the column name of the export and the grid's copy, also shown
                                // for an assigned column
    const char* alternateName;  // the ARRL repeater directory's name, or nullptr
    const char* gridName;       // the channel grid's heading for the field, or nullptr
};
extern const std::array<ImportDefinition, kImportDefinitionCount> kImportDefinitions;

// The definition a button text names, with or without its ampersand ("Rcv Freq", "&Rcv Freq"),
// in any letter case; -1 when none does.
int ImportDefinitionNamed(const std::string& name);

// Per definition, its 1-based column; 0 when not assigned.
using ImportFieldMap = std::array<int, kImportDefinitionCount>;
// The definition that carries a column, or -1.
int DefinitionOfColumn(const ImportFieldMap& map, int column);

struct ImportSeparators {
    char field = ',';
    char text = '"';  // encloses text in which the field separator does not split
    // A decimal comma ("146,520") can be told from a field separator only when it is not one.
    bool allowsDecimalComma() const { return field != ','; }
};

// How the lines of one channel list are read: its separators and its columns.
struct ImportReading {
    ImportSeparators separators;
    ImportFieldMap fields{};
};

// Where the splitter stands in one line, which it reads in place: the line outlives the cursor.
struct ImportLineCursor {
    ImportLineCursor(std::string_view text, ImportSeparators separators);
    ImportLineCursor(std::string&& text, ImportSeparators separators) = delete;
    std::string_view line;  // without its line end
    ImportSeparators separators;
    std::size_t position = 0;
    std::string unquoted;  // the last field that held text separators, without them
};

// The next field of the cursor's line; false when the line has no more fields. Text between
// text separators keeps its field separators, and two text separators in a row there stand for
// one; the other text separators are dropped. The
// line end (LF, CR LF, CR) belongs to no field. The field is a view of the line, or of the
// cursor's copy when text separators were dropped: it holds until the next field is read.
bool NextImportField(ImportLineCursor& cursor, std::string_view& field);

// Ties every column whose header names a definition (its primary or alternate name, its
// button's label or the grid's heading, in any letter case, untrimmed) to that definition; a
// later column of the same name takes it over.
void AssignColumnsFromHeader(std::string_view header, ImportSeparators separators,
                             ImportFieldMap& map);
