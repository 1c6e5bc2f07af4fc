#pragma once
// The import's settings for the file being imported: its name, how its lines are split and
// which of its columns carry which channel field.
#include <string>
#include <string_view>

#include "exchange/common_layout.h"
#include "exchange/import_file.h"
#include "model/import_entry.h"
#include "model/import_fields.h"

// The program's own columns, tied by the Import File Data dialog, or the common channel-list
// layout, recognised by its header line.
enum class ImportLayout { Own, Common };

struct ImportSettings {
    std::string path;      // the file last chosen with Browse
    std::string fileName;  // its name without the directory, for titles and messages
    char fieldSeparator = ',';
    char textSeparator = '"';
    bool firstLineHeaders = false;
    ImportFile file;
    ImportLayout layout = ImportLayout::Own;  // for the file being imported
    bool commonLayoutForced = false;          // the next import reads the common layout
    // The map the lines are read by; the Import File Data dialog replaces it on OK.
    ImportFieldMap fieldMap{};
    CommonLayoutMap commonColumns{};  // the columns of a common-layout file
    // The console may be given a pipe and wait for its writer; the desktop reads files only.
    bool readsPipes = false;

    ImportSeparators separators() const { return {fieldSeparator, textSeparator}; }
};

// One line of the file being imported, read by its layout's columns.
ImportEntry ReadImportLine(CRadio& radio, std::string_view line, const ImportSettings& settings);
