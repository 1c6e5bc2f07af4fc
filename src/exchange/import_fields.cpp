/*
 * Cuts import lines into fields and ties columns to channel fields. AssignColumnsFromHeader runs
 * the splitter over a header line and writes column numbers into the caller's map, which
 * DefinitionOfColumn searches the other way round. The splitter holds one line and position for
 * all callers, so starting a second line abandons the first. Settings and committed map are
 * likewise single objects handed out by reference.
 */
#include "exchange/import_fields.h"

#include <algorithm>

#include "platform/text.h"

namespace {

// The splitter's line and where it stands in it.
struct SplitterState {
    std::string line;
    std::size_t cursor = 0;
};
SplitterState splitter;

std::string WithoutAmpersand(std::string text) {
    std::erase(text, '&');
    return text;
}

bool NamesDefinition(const ImportDefinition& d, const std::string& name) {
    if (name.empty()) return false;
    return platform::equalsIgnoringCase(name, d.primaryName) ||
           (d.alternateName && platform::equalsIgnoringCase(name, d.alternateName));
}

}  // namespace

ImportSettings& importSettings() {
    static ImportSettings settings;
    return settings;
}

// The order must follow ImportDefinitionIndex, because a position here is also the index into a
// field map.
const std::array<ImportDefinition, kImportDefinitionCount> kImportDefinitions{{
    {"&Rcv Freq", "RX Frequency", "Output Frequency"},
    {"&Tx Freq", "TX Frequency", "Input Frequency"},
    {"&Offset", "Offset", nullptr},
    {"&CTCSS Enable", "Tone", nullptr},
    {"&Skip", "Skip", nullptr},
    {"Tx &Power", "Power", nullptr},
    {"&Enc Freq", "Enc Frequency", "CTCSS Tones"},
    {"&Dec Freq", "Dec Frequency", nullptr},
    {"&Name", "Name", "Call Sign"},
    {"Co&mment", "Comment", "Location"},
}};

int ImportDefinitionNamed(const std::string& name) {
    const std::string wanted = WithoutAmpersand(name);
    for (int k = 0; k < kImportDefinitionCount; ++k)
        if (platform::equalsIgnoringCase(wanted,
                                         WithoutAmpersand(kImportDefinitions[k].buttonText)))
            return k;
    return -1;
}

ImportFieldMap& committedFieldMap() {
    static ImportFieldMap map{};
    return map;
}

int DefinitionOfColumn(const ImportFieldMap& map, int column) {
    // 0 marks an unassigned definition, so searching for it would return the first one without a
    // column.
    if (column < 1) return -1;
    const auto it = std::ranges::find(map, column);
    return it == map.end() ? -1 : static_cast<int>(it - map.begin());
}

void AssignColumnsFromHeader(const std::string& header, ImportFieldMap& map) {
    std::string field;
    int column = 1;
    for (bool more = NextImportField(&header, field); more;
         more = NextImportField(nullptr, field), ++column) {
        const auto match = std::ranges::find_if(kImportDefinitions, [&](const ImportDefinition& d) {
            return NamesDefinition(d, field);
        });
        // Definitions the header does not name keep their earlier column. Unknown headings still
        // count: "Tone,Foo,Skip" sets entry 3 to 1 and entry 4 to 3.
        if (match != kImportDefinitions.end()) map[match - kImportDefinitions.begin()] = column;
    }
}

bool NextImportField(const std::string* line, std::string& field) {
    const ImportSettings& settings = importSettings();
    if (line) {
        // The copy lets later calls with nullptr go on without the caller's string.
        splitter.line = *line;
        splitter.cursor = 0;
        // Files written on other systems, and the export's own, end their lines in CR LF.
        if (splitter.line.ends_with('\n')) splitter.line.pop_back();
        if (splitter.line.ends_with('\r')) splitter.line.pop_back();
    }
    const std::string& text = splitter.line;
    std::size_t& cursor = splitter.cursor;
    if (cursor >= text.size()) return false;
    const char quote = settings.textSeparator;
    char separator = settings.fieldSeparator;
    char saved = separator;
    field.clear();
    // Inside enclosed text the separator is the text separator, so only the line end stops.
    for (; cursor < text.size() && (text[cursor] != separator || separator == quote); ++cursor) {
        const char c = text[cursor];
        if (c != quote) {
            field += c;
        } else if (separator == quote) {
            separator = saved;
        } else {
            // From here the separator equals the quote, which keeps the loop running over commas.
            // With the default separators, "a,b",c gives a,b and then c.
            saved = separator;
            separator = quote;
        }
    }
    // Without this step the next call would stop on the same separator and return empty fields
    // forever.
    if (cursor < text.size()) ++cursor;  // over the separator that ended the field
    return true;
}
