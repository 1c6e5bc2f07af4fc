// Pasted channel rows are read as the import reads its files: its splitter with a tab between
// fields, its header-line assignment of columns, its entry builder and its placement into
// channels, with a column map of the paste's own.
#include <sstream>

#include "model/channel_grid.h"
#include "model/image_map.h"
#include "model/import_entry.h"

const char* PasteChannelText(CRadio& radio, const std::string& text, int firstRow) {
    std::istringstream lines(text);
    std::string header;
    std::getline(lines, header);
    ImportReading reading{{'\t', '"'}, {}};
    AssignColumnsFromHeader(header, reading.separators, reading.fields);
    if (reading.fields[DefRcvFreq] == 0) return "The pasted text has no \"RX Frequency\" column";
    radio.importFirstPending = 1;
    for (std::string line; std::getline(lines, line);) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // Rows copied from the grid or a spreadsheet of channels carry their names along, as the
        // grid's own moves do: a Name column stores its names.
        radio.StoreImportedChannel(BuildImportEntry(line, reading), firstRow);
    }
    return nullptr;
}
