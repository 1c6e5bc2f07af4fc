// Pasting into the channel grid. Rows headed with the import's column names (the grid's own
// copy, a spreadsheet of channels) are read as the import reads its files: its splitter with a
// tab between fields, its header-line assignment of columns, its entry builder and its
// placement into channels, with a column map of the paste's own. Rows headed with the grid's
// column names or the common channel-list layout's, and rows without a header, go cell by cell
// through the grid's rules.
#include <algorithm>
#include <sstream>

#include "memory/channel_grid.h"
#include "model/image_map.h"
#include "model/import_entry.h"
#include "model/import_run.h"
#include "platform/text.h"

namespace {

// The import's reading of a pasted header line.
ImportReading PastedReading(const std::string& header) {
    ImportReading reading{{'\t', '"'}, {}};
    AssignColumnsFromHeader(header, reading.separators, reading.fields);
    return reading;
}

// Stores the rows after the header into consecutive channels from firstRow, read as the import
// reads a file; lines without a valid receive frequency are passed over. Rows copied from the
// grid or a spreadsheet of channels carry their names along, as the grid's own moves do: a Name
// column stores its names.
void PasteImportRows(CRadio& radio, const ImportReading& reading, const std::string& text,
                     int firstRow) {
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);  // the header, already read
    ImportRun run;
    while (std::getline(lines, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        radio.StoreImportedChannel(BuildImportEntry(line, reading), firstRow, run);
    }
}

using platform::Lower;
using platform::Trimmed;

using PastedRows = std::vector<std::vector<std::string>>;
// A pasted row as the texts of the grid's columns, applied in column order.
using RowCells = std::vector<std::pair<int, std::string>>;

// Lines of fields split at tabs, or at commas in text without a tab; Windows line ends and a
// last empty line are the clipboard's, not the user's.
PastedRows SplitPastedText(const std::string& text) {
    const char separator = text.find('\t') == std::string::npos ? ',' : '\t';
    PastedRows rows;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> fields;
        for (std::size_t f = 0;;) {
            const std::size_t next = line.find(separator, f);
            fields.push_back(line.substr(f, next == std::string::npos ? next : next - f));
            if (next == std::string::npos) break;
            f = next + 1;
        }
        rows.push_back(std::move(fields));
        start = end + 1;
    }
    if (!rows.empty() && rows.back().size() == 1 && rows.back().front().empty()) rows.pop_back();
    return rows;
}

struct PasteHeading {
    const char* name;
    int column;
};
// The columns of the common channel-list layout the grid holds; DtcsCode, DtcsPolarity and
// TStep have no place in it.
constexpr std::array<PasteHeading, 11> kCommonLayout{{{"Location", ColChannel},
                                                      {"Name", ColName},
                                                      {"Frequency", ColReceive},
                                                      {"Duplex", ColDuplex},
                                                      {"Offset", ColOffset},
                                                      {"Tone", ColToneMode},
                                                      {"rToneFreq", ColEncodeTone},
                                                      {"cToneFreq", ColDecodeTone},
                                                      {"Mode", ColModulation},
                                                      {"Skip", ColSkip},
                                                      {"Comment", ColComment}}};

bool IsCommonLayoutHeader(const std::vector<std::string>& fields) {
    const auto has = [&](const char* name) {
        return std::ranges::any_of(fields, [&](const std::string& f) {
            return platform::equalsIgnoringCase(Trimmed(f), name);
        });
    };
    return has("Location") && has("Frequency");
}

std::string* CellText(RowCells& cells, int column) {
    for (auto& [c, text] : cells)
        if (c == column) return &text;
    return nullptr;
}

// A line of the common layout in the grid's terms: a split channel's Offset column holds its
// transmit frequency, and a tone-squelch channel takes cToneFreq both ways. Refused when it is
// what the radio cannot hold.
ChannelGrid::Outcome FromCommonLayout(RowCells& cells, int row) {
    const std::string duplex =
        CellText(cells, ColDuplex) ? Trimmed(*CellText(cells, ColDuplex)) : "";
    const std::string tone =
        CellText(cells, ColToneMode) ? Trimmed(*CellText(cells, ColToneMode)) : "";
    const auto refuse = [row](int column, const std::string& text, const char* reason) {
        return ChannelGrid::Refusal{reason, platform::TableCell{row, column}, text};
    };
    if (Lower(duplex) == "off")
        return refuse(ColDuplex, duplex, "A channel that never transmits is not held by the radio");
    if (Lower(tone) == "dtcs" || Lower(tone) == "cross")
        return refuse(ColToneMode, tone, "DTCS and Cross tones are not held by the radio");
    for (auto& [column, text] : cells) {
        if (column == ColOffset && Lower(duplex) == "split") column = ColTransmit;
        if (column == ColEncodeTone && Lower(tone) == "tsql" && CellText(cells, ColDecodeTone))
            text = *CellText(cells, ColDecodeTone);
    }
    return std::nullopt;
}

}  // namespace

// The grid's column of each field of a header line of the common layout (-1 for a field the
// grid has no place for), or of one naming the grid's own columns only; empty for any other
// line.
std::vector<int> ChannelGrid::headerColumns(const std::vector<std::string>& fields) const {
    const bool common = IsCommonLayoutHeader(fields);
    std::vector<int> columns;
    bool named = false;
    bool foreign = false;
    for (const std::string& field : fields) {
        int column = -1;
        for (int c = 0; c < kGridColumnCount && !common; ++c)
            if (platform::equalsIgnoringCase(Trimmed(field), heading(c))) column = c;
        for (const PasteHeading& h : kCommonLayout)
            if (common && platform::equalsIgnoringCase(Trimmed(field), h.name)) column = h.column;
        named |= column > ColChannel;
        foreign |= column == -1 && !common && !Trimmed(field).empty();
        columns.push_back(column);
    }
    return named && !foreign ? columns : std::vector<int>{};
}

// Pasted values go through the grid's rules cell by cell: an empty one empties its cell, a
// duplex "split" leaves the duplex to the transmit frequency beside it, and a simplex channel
// keeps its band's offset whatever offset comes along.
ChannelGrid::Outcome ChannelGrid::pasteCell(platform::TableCell at, const std::string& text) {
    if (at.row < 0 || at.row >= rowCount() || !isEditable(at.row, at.column)) return std::nullopt;
    if (Trimmed(text).empty()) return clearCell(at);
    if (at.column == ColDuplex && Lower(Trimmed(text)) == "split") return std::nullopt;
    if (at.column == ColOffset && cell(at.row, ColDuplex).empty()) return std::nullopt;
    return applyCell(at.row, at.column, text);
}

// Paste, as one change, of the cells given and no others: one value into every selected cell; a
// block from the selection's top left cell on, by its header's columns or, without one, in the
// grid's column order. A header of the import's column names hands the text to the import's
// reading. A single line is values, never a header, even when its values read as headings.
void ChannelGrid::paste(platform::ChannelTable& table) {
    const std::vector<platform::TableCell> cells = table.selectedCells();
    const std::string text = table.clipboardText();
    PastedRows rows = SplitPastedText(text);
    if (cells.empty() || rows.empty()) {
        refused(table);
        return;
    }
    const int top = cells.front().row;
    const bool headed = rows.size() > 1;
    const bool common = headed && IsCommonLayoutHeader(rows.front());
    const std::vector<int> named = headed ? headerColumns(rows.front()) : std::vector<int>{};
    const ImportReading reading = PastedReading(text.substr(0, text.find('\n')));
    if (headed && named.empty() && reading.fields[DefRcvFreq] != 0) {
        change(table, [&] {
            PasteImportRows(radio_, reading, text, top);
            return std::nullopt;
        });
        return;
    }
    if (!named.empty()) rows.erase(rows.begin());
    int left = kGridColumnCount;
    for (const platform::TableCell& c : cells) left = std::min(left, c.column);
    change(table, [&]() -> Outcome {
        if (named.empty() && rows.size() == 1 && rows.front().size() == 1) {
            for (const platform::TableCell& cell : cells)
                if (Outcome refused = pasteCell(cell, rows.front().front())) return refused;
            return std::nullopt;
        }
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const int at = top + static_cast<int>(r);
            RowCells row;
            for (std::size_t f = 0; f < rows[r].size(); ++f)
                row.emplace_back(named.empty()      ? left + static_cast<int>(f)
                                 : f < named.size() ? named[f]
                                                    : -1,
                                 rows[r][f]);
            if (common)
                if (Outcome refused = FromCommonLayout(row, at)) return refused;
            // The receive frequency first: it makes a blank channel one the others can change.
            std::ranges::stable_sort(row, {}, &std::pair<int, std::string>::first);
            for (const auto& [column, value] : row)
                if (Outcome refused = pasteCell({at, column}, value)) return refused;
        }
        return std::nullopt;
    });
}
