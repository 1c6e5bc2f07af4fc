#pragma once
// How an import file's lines are split into fields, and which column carries which channel
// field: the ten definitions, the field maps, the header-line assignment and the splitter.
#include <array>
#include <string>

#include "exchange/import_file.h"

// The program's own columns, tied by the Import File Data dialog, or the common channel-list
// layout, recognised by its header line.
enum class ImportLayout { Own, Common };

struct ImportSettings {
    std::string path;      // the file last chosen with Browse
    std::string fileName;  // its name without the directory, for titles and messages
    char fieldSeparator = ',';
    char textSeparator = '"';
    bool firstLineHeaders = false;
    std::size_t lineCount = 0;
    ImportFile file;
    ImportLayout layout = ImportLayout::Own;  // for the file being imported
    bool commonLayoutForced = false;          // the next import reads the common layout
};
ImportSettings& importSettings();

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
    const char* primaryName;    // the export's column name, also shown for an assigned column
    const char* alternateName;  // the ARRL repeater directory's name, or nullptr
};
extern const std::array<ImportDefinition, kImportDefinitionCount> kImportDefinitions;

// The definition a button text names, with or without its ampersand ("Rcv Freq", "&Rcv Freq"),
// in any letter case; -1 when none does.
int ImportDefinitionNamed(const std::string& name);

// Per definition, its 1-based column; 0 when not assigned.
using ImportFieldMap = std::array<int, kImportDefinitionCount>;
// The map BuildImportEntry reads; the Import File Data dialog replaces it on OK.
ImportFieldMap& committedFieldMap();
// The definition that carries a column, or -1.
int DefinitionOfColumn(const ImportFieldMap& map, int column);

// Ties every column whose header names a definition (primary or alternate name, in any letter
// case, untrimmed) to that definition; a later column of the same name takes it over.
void AssignColumnsFromHeader(const std::string& header, ImportFieldMap& map);

// Splits lines into fields with the import settings' separators. Given a line, starts on it and
// returns its first field; given nullptr, returns the next field of the same line. False when
// the line has no more fields. Text between text separators keeps its field separators; the
// text separators themselves are dropped. The line end (LF, CR LF) belongs to no field.
bool NextImportField(const std::string* line, std::string& field);
