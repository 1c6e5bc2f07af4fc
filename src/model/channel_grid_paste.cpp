// Pasted channel rows are read by the import itself: its splitter with a tab between fields,
// its header-line assignment of columns, its entry builder and its placement into channels.
// The import's own settings are put back afterwards, so a paste never changes how the next
// import file is read.
#include <sstream>

#include "exchange/import_entry.h"
#include "exchange/import_fields.h"
#include "model/channel_grid.h"
#include "model/image_map.h"

namespace {

class PastedTextReading {
  public:
    explicit PastedTextReading(const std::string& header)
        : settings_(importSettings()),
          separator_(settings_.fieldSeparator),
          quote_(settings_.textSeparator),
          headers_(settings_.firstLineHeaders),
          map_(committedFieldMap()) {
        settings_.fieldSeparator = '\t';
        settings_.textSeparator = '"';
        settings_.firstLineHeaders = true;
        committedFieldMap() = {};
        AssignColumnsFromHeader(header, committedFieldMap());
    }
    ~PastedTextReading() {
        settings_.fieldSeparator = separator_;
        settings_.textSeparator = quote_;
        settings_.firstLineHeaders = headers_;
        committedFieldMap() = map_;
    }
    PastedTextReading(const PastedTextReading&) = delete;
    PastedTextReading& operator=(const PastedTextReading&) = delete;

    bool hasReceiveColumn() const { return committedFieldMap()[DefRcvFreq] != 0; }
    bool hasNameColumn() const { return committedFieldMap()[DefName] != 0; }

  private:
    ImportSettings& settings_;
    char separator_;
    char quote_;
    bool headers_;
    ImportFieldMap map_;
};

}  // namespace

bool NamesImportColumns(const std::string& text) {
    const std::string header = text.substr(0, text.find('\n'));
    return PastedTextReading(header).hasReceiveColumn();
}

const char* PasteChannelText(CRadio& radio, const std::string& text, int firstRow) {
    std::istringstream lines(text);
    std::string header;
    std::getline(lines, header);
    const PastedTextReading reading(header);
    if (!reading.hasReceiveColumn()) return "The pasted text has no \"RX Frequency\" column";
    radio.importFirstPending = 1;
    for (std::string line; std::getline(lines, line);) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        ImportEntry entry = BuildImportEntry(radio, line);
        // Rows copied from the grid or a spreadsheet of channels carry their names along, as the
        // grid's own moves do.
        entry.storeName = reading.hasNameColumn();
        radio.StoreImportedChannel(entry, firstRow);
    }
    return nullptr;
}
