#include "model/import_fields.h"

#include <algorithm>

#include "platform/text.h"

namespace {

std::string WithoutAmpersand(std::string text) {
    std::erase(text, '&');
    return text;
}

bool NamesDefinition(const ImportDefinition& d, const std::string& name) {
    if (name.empty()) return false;
    const auto is = [&](const char* known) {
        return known && platform::equalsIgnoringCase(name, known);
    };
    return is(d.primaryName) || is(d.alternateName) || is(d.gridName) ||
           platform::equalsIgnoringCase(name, WithoutAmpersand(d.buttonText));
}

// Lines end in LF, CR LF or a CR alone, whoever wrote them.
std::string WithoutLineEnd(std::string line) {
    if (line.ends_with('\n')) line.pop_back();
    if (line.ends_with('\r')) line.pop_back();
    return line;
}

}  // namespace

const std::array<ImportDefinition, kImportDefinitionCount> kImportDefinitions{{
    {"&Rcv Freq", "RX Frequency", "Output Frequency", "Receive"},
    {"&Tx Freq", "TX Frequency", "Input Frequency", "Transmit"},
    {"&Offset", "Offset", nullptr, "Duplex"},
    {"&CTCSS Enable", "Tone", nullptr, "Tone Mode"},
    {"&Skip", "Skip", nullptr, nullptr},
    {"Tx &Power", "Power", nullptr, nullptr},
    {"&Enc Freq", "Enc Frequency", "CTCSS Tones", "Encode Tone"},
    {"&Dec Freq", "Dec Frequency", nullptr, "Decode Tone"},
    {"&Name", "Name", "Call Sign", nullptr},
    {"Co&mment", "Comment", "Location", nullptr},
}};

int ImportDefinitionNamed(const std::string& name) {
    const std::string wanted = WithoutAmpersand(name);
    for (int k = 0; k < kImportDefinitionCount; ++k)
        if (platform::equalsIgnoringCase(wanted,
                                         WithoutAmpersand(kImportDefinitions[k].buttonText)))
            return k;
    return -1;
}

int DefinitionOfColumn(const ImportFieldMap& map, int column) {
    if (column < 1) return -1;
    const auto it = std::ranges::find(map, column);
    return it == map.end() ? -1 : static_cast<int>(it - map.begin());
}

void AssignColumnsFromHeader(const std::string& header, ImportSeparators separators,
                             ImportFieldMap& map) {
    ImportLineCursor cursor(header, separators);
    std::string field;
    for (int column = 1; NextImportField(cursor, field); ++column) {
        const auto match = std::ranges::find_if(kImportDefinitions, [&](const ImportDefinition& d) {
            return NamesDefinition(d, field);
        });
        if (match != kImportDefinitions.end()) map[match - kImportDefinitions.begin()] = column;
    }
}

ImportLineCursor::ImportLineCursor(const std::string& text, ImportSeparators separators)
    : line(WithoutLineEnd(text)), separators(separators) {}

bool NextImportField(ImportLineCursor& cursor, std::string& field) {
    const std::string& text = cursor.line;
    std::size_t& position = cursor.position;
    if (position >= text.size()) return false;
    const char quote = cursor.separators.text;
    char separator = cursor.separators.field;
    char saved = separator;
    field.clear();
    // Inside enclosed text the separator is the text separator, so only the line end stops.
    for (; position < text.size() && (text[position] != separator || separator == quote);
         ++position) {
        const char c = text[position];
        if (c != quote) {
            field += c;
        } else if (separator == quote) {
            separator = saved;
        } else {
            saved = separator;
            separator = quote;
        }
    }
    if (position < text.size()) ++position;  // over the separator that ended the field
    return true;
}
