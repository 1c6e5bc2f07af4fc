#include "model/import_fields.h"

#include <algorithm>

#include "platform/text.h"

namespace {

std::string WithoutAmpersand(std::string text) {
    std::erase(text, '&');
    return text;
}

bool NamesDefinition(const ImportDefinition& d, std::string_view name) {
    if (name.empty()) return false;
    const auto is = [&](const char* known) {
        return known && platform::equalsIgnoringCase(name, known);
    };
    return is(d.primaryName) || is(d.alternateName) || is(d.gridName) ||
           platform::equalsIgnoringCase(name, WithoutAmpersand(d.buttonText));
}

// Lines end in LF, CR LF or a CR alone, whoever wrote them.
std::string_view WithoutLineEnd(std::string_view line) {
    if (line.ends_with('\n')) line.remove_suffix(1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

// Where the text from position on first holds either character, or its end.
std::size_t PlainRunEnd(std::string_view text, std::size_t position, char a, char b) {
    while (position < text.size() && text[position] != a && text[position] != b) ++position;
    return position;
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

void AssignColumnsFromHeader(std::string_view header, ImportSeparators separators,
                             ImportFieldMap& map) {
    ImportLineCursor cursor(header, separators);
    std::string_view field;
    for (int column = 1; NextImportField(cursor, field); ++column) {
        const auto match = std::ranges::find_if(kImportDefinitions, [&](const ImportDefinition& d) {
            return NamesDefinition(d, field);
        });
        if (match != kImportDefinitions.end()) map[match - kImportDefinitions.begin()] = column;
    }
}

ImportLineCursor::ImportLineCursor(std::string_view text, ImportSeparators separators)
    : line(WithoutLineEnd(text)), separators(separators) {}

// Text separators enclose text in which the field separator does not split; when the two are one
// character, nothing splits the line and each of them is dropped.
bool NextImportField(ImportLineCursor& cursor, std::string_view& field) {
    const std::string_view text = cursor.line;
    std::size_t& position = cursor.position;
    if (position >= text.size()) return false;
    const char quote = cursor.separators.text;
    const char separator = cursor.separators.field;
    const bool splits = separator != quote;
    // Most fields are the line's own text: plain, or enclosed whole in one pair of text
    // separators.
    const auto endsField = [&](std::size_t at) {
        return at == text.size() || (splits && text[at] == separator);
    };
    const std::size_t plainEnd = PlainRunEnd(text, position, separator, quote);
    if (endsField(plainEnd)) {
        field = text.substr(position, plainEnd - position);
        position = std::min(plainEnd + 1, text.size());
        return true;
    }
    if (splits && plainEnd == position) {
        const std::size_t closing = text.find(quote, position + 1);
        if (closing != std::string_view::npos && endsField(closing + 1)) {
            field = text.substr(position + 1, closing - position - 1);
            position = std::min(closing + 2, text.size());
            return true;
        }
    }
    bool enclosed = !splits;
    std::string& unquoted = cursor.unquoted;
    unquoted.clear();
    while (position < text.size()) {
        // The run of plain text up to the next character that counts, copied whole.
        const std::size_t end = enclosed ? std::min(text.find(quote, position), text.size())
                                         : PlainRunEnd(text, position, separator, quote);
        unquoted.append(text, position, end - position);
        position = end;
        if (position == text.size()) break;
        ++position;  // over the separator that ends the field, or the text separator
        if (text[end] != quote) break;
        if (splits && enclosed && position < text.size() && text[position] == quote) {
            unquoted += quote;  // doubled inside enclosed text: one of them is the text
            ++position;
            continue;
        }
        enclosed = splits ? !enclosed : true;
    }
    field = unquoted;
    return true;
}
