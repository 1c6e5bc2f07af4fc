// kvclone-cli import and export. The import runs the import's session from the options: the
// file and its separators, the columns --map ties, the lines --lines chooses from --start on.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "exchange/common_layout.h"
#include "exchange/exchange_commands.h"
#include "exchange/import_session.h"
#include "exchange/import_settings.h"
#include "json_output.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "model/import_entry.h"
#include "platform/text_encoding.h"
#include "radio/radio.h"
#include "subcommands.h"

namespace {

struct ImportOptions {
    std::string radioFile;  // the data the lines are imported into
    std::string importFile;
    std::string out;  // the radio file written with the result
    bool headers = false;
    std::string fieldSeparator = ",";  // first character used; empty for none
    std::string textSeparator = "\"";
    std::vector<std::string> maps;  // "DEFINITION=COLUMN", e.g. "Rcv Freq=1"
    std::string start;              // the Starting Memory text; empty keeps the proposal
    std::string lines;              // "1,3,5-9" as numbered in the list; empty for all
    bool all = false;               // --all, which says what no --lines says
    std::string layout = "auto";    // "common" reads the common channel-list layout
    bool overwrite = false;         // lines may replace programmed channels
    bool json = false;
};

struct ExportOptions {
    std::string file;
    std::string out;
    std::string layout = "own";  // "common": the common channel-list layout
};

bool Refuse(const std::string& text) {
    std::cerr << text << '\n';
    return false;
}

// A whole number of the command line, or -1.
int Number(const std::string& text) {
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoi(text);
}

// "1,3,5-9" into line indexes from 0; false (with a message) for a number not in the list.
bool ChosenLines(const std::string& list, int count, std::set<int>& chosen) {
    std::size_t from = 0;
    while (from <= list.size()) {
        const std::size_t comma = std::min(list.find(',', from), list.size());
        const std::string item = list.substr(from, comma - from);
        const std::size_t dash = item.find('-');
        const int first = Number(item.substr(0, dash));
        const int last = dash == std::string::npos ? first : Number(item.substr(dash + 1));
        if (first < 1 || last < first) return Refuse("--lines: \"" + item + "\" is no line range");
        if (last > count)
            return Refuse("--lines: line " + std::to_string(last) + " is not in the list of " +
                          std::to_string(count));
        for (int line = first; line <= last; ++line) chosen.insert(line - 1);
        from = comma + 1;
    }
    return true;
}

// Ties the columns --map names, each taking its column from any definition that had it, and
// commits the map; false (with a message) when one names no definition or no column of the
// sample line, or the receive frequency is in none of them.
bool AssignColumns(ImportSession& session, const std::vector<std::string>& maps) {
    ImportColumns columns = session.readColumns();
    ShowNotice(columns.notice);
    const int count = static_cast<int>(columns.sample.size());
    for (const std::string& map : maps) {
        const std::size_t equals = map.rfind('=');
        const int k =
            equals == std::string::npos ? -1 : ImportDefinitionNamed(map.substr(0, equals));
        if (k < 0) return Refuse("--map: \"" + map + "\" names no definition");
        const int column = Number(map.substr(equals + 1));
        if (column < 1 || column > count)
            return Refuse("--map: the sample line has no column \"" + map.substr(equals + 1) +
                          "\" (" + std::to_string(count) + " columns)");
        AssignImportColumn(columns.map, k, column);
    }
    const int receive = columns.map[DefRcvFreq];
    if (receive < 1 || receive > count)
        return Refuse(
            "No column is assigned to Rcv Freq: name it \"RX Frequency\" in a header line read "
            "with --headers, or give --map \"Rcv Freq=N\"");
    return !ShowNotice(session.commitColumns(columns.map));
}

// The lines as listed, in UTF-8, each after the channel it goes to. Printed, those the radio can
// hold go to out, the others with their reason to standard error; null out prints none.
std::vector<std::string> ListLines(const ImportSession& session, std::ostream* out) {
    std::vector<std::string> lines;
    for (std::size_t line = 0; line < session.lineCount(); ++line) {
        const ImportListedLine listed = session.listed(line);
        lines.push_back(platform::ProgramTextToUtf8(listed.shown()));
        if (!out) continue;
        if (listed.refusal.empty())
            *out << lines.back() << '\n';
        else
            std::cerr << "line " << line + 1 << ": "
                      << platform::ProgramTextToUtf8(listed.frequency +
                                                     " not imported: " + listed.refusal)
                      << '\n';
    }
    return lines;
}

// The lines --lines names, or every line; false (with a message) for a number not in the list.
bool LinesToImport(const ImportOptions& options, std::size_t count, std::vector<int>& lines) {
    std::set<int> chosen;
    if (options.lines.empty())
        for (std::size_t line = 0; line < count; ++line) chosen.insert(static_cast<int>(line));
    else if (!ChosenLines(options.lines, static_cast<int>(count), chosen))
        return false;
    lines.assign(chosen.begin(), chosen.end());
    return true;
}

// The file, its separators and its columns as the options give them, and its lines read; false
// (with a message) where the import stops.
bool ReadFromOptions(ImportSession& session, const ImportOptions& options) {
    session.choose(options.importFile,
                   std::filesystem::path(options.importFile).filename().string());
    if (ShowNotice(session.takePath(options.importFile))) return false;
    // --field-sep gives way to the separator the file's first lines use, as the Import dialog's
    // field does until the user types into it.
    session.takeSeparators(options.fieldSeparator, options.textSeparator, options.headers, false);
    if (ShowNotice(session.open())) return false;
    if (!session.namesColumns() && !AssignColumns(session, options.maps)) return false;
    if (ShowNotice(session.readLines())) return false;
    ShowNotice(session.unlistedNotice());
    return true;
}

// The lines --lines chooses, planned from --start on, listed (in UTF-8) and stored into
// TransferBuffer; true when stored.
bool PlaceFromOptions(ImportSession& session, const ImportOptions& options,
                      std::vector<std::string>& listed) {
    std::vector<int> lines;
    if (!LinesToImport(options, session.lineCount(), lines)) return false;
    const std::int64_t start =
        options.start.empty() ? session.proposedStart() : LeadingNumber(options.start);
    session.plan(lines, start, options.overwrite);
    // A radio file written to standard output keeps it to itself.
    std::ostream& listing = options.out == "-" ? std::cerr : std::cout;
    listed = ListLines(session, options.json ? nullptr : &listing);
    const ImportStoring storing = session.store();
    ShowNotice(storing.notice);
    return storing.outcome == ImportOutcome::Stored;
}

// Prints the listed lines and writes the radio file with the chosen lines placed. 1 where the
// import refuses, no line is imported, or a file cannot be read or written.
int CmdImport(CRadio& radio, const ImportOptions& options) {
    if (!LoadRadioFile(radio, options.radioFile)) return 1;
    ImportSettings settings;
    settings.commonLayoutForced = options.layout == "common";
    settings.readsPipes = true;
    ImportSession session(radio, settings);
    radio.data.CopyRadioToTransfer();
    std::vector<std::string> listed;  // the lines of the list, in UTF-8
    const bool placed =
        ReadFromOptions(session, options) && PlaceFromOptions(session, options, listed);
    if (session.namesColumns() && !options.maps.empty())
        std::cerr << "--map ignored: the common channel-list layout names its columns\n";
    radio.data.CopyTransferToRadio();
    const int status = placed ? SaveRadioFile(radio, radio.data.RadioBuffer, options.out) : 1;
    if (options.json)
        PrintJson({{"file", options.importFile},
                   {"lines", listed},
                   {"placed", placed},
                   {"out", status == 0 ? Json(options.out) : Json(nullptr)}});
    return status;
}

// Every name and comment of a data block with its control characters blanks, as the console
// shows them.
void BlankTextSlots(std::uint8_t* block) {
    static constexpr struct {
        int offset;
        int size;
    } kSlots[] = {{layout::kNameOffset, layout::kNameSize},
                  {layout::kCommentOffset, layout::kCommentSize}};
    for (const auto& slots : kSlots)
        for (int channel = 0; channel < layout::kChannelCount; ++channel) {
            auto* slot = reinterpret_cast<char*>(block + slots.offset + slots.size * channel);
            const std::string_view text(slot, strnlen(slot, slots.size));
            std::ranges::copy(platform::BlankControlCharacters(text), slot);
        }
}

// Writes the programmed memory channels of a radio file as a comma-delimited file, in the
// program's own columns ("own") or the common channel-list layout ("common").
int CmdExport(CRadio& radio, const ExportOptions& options) {
    if (!LoadRadioFile(radio, options.file)) return 1;
    BlankTextSlots(radio.data.RadioBuffer);
    const std::string out = OutputPath(options.out);
    const int written =
        options.layout == "common" ? ExportCommonLayout(radio, out) : radio.ExportChannels(out);
    return written ? 0 : 1;
}

void AddExportCommand(Subcommands& commands) {
    auto options = std::make_shared<ExportOptions>();
    auto* exportCmd = commands.add("export", "write the programmed memory channels as CSV",
                                   [options](CRadio& radio) { return CmdExport(radio, *options); });
    exportCmd->add_option("FILE", options->file, "radio file")->required();
    exportCmd
        ->add_option("OUT", options->out, "comma-delimited file to write (- for standard output)")
        ->required();
    exportCmd
        ->add_option("--layout", options->layout,
                     "own: the program's columns (default); common: the common channel-list "
                     "layout")
        ->check(CLI::IsMember({"own", "common"}));
}

void AddImportCommand(Subcommands& commands) {
    auto import = std::make_shared<ImportOptions>();
    auto* importCmd = commands.add("import", "import the lines of a delimited text file",
                                   [import](CRadio& radio) { return CmdImport(radio, *import); });
    importCmd->add_option("FILE", import->radioFile, "radio file to import into")->required();
    importCmd->add_option("IN", import->importFile, "text file to import")->required();
    importCmd->add_option("--out", import->out, "radio file to write")->required();
    importCmd->add_flag("--headers", import->headers, "the first line names the columns");
    importCmd->add_option("--field-sep", import->fieldSeparator, "field separator (default ,)");
    importCmd->add_option("--text-sep", import->textSeparator, "text separator (default \")");
    importCmd->add_option("--map", import->maps, "DEFINITION=COLUMN, e.g. \"Rcv Freq=1\"");
    importCmd->add_option("--start", import->start, "first channel (default: longest free run)");
    auto* lines = importCmd->add_option("--lines", import->lines, "lines as listed, e.g. 1,3,5-9");
    importCmd->add_flag("--all", import->all, "every listed line (the default)")->excludes(lines);
    importCmd->add_flag("--overwrite", import->overwrite,
                        "lines may replace programmed channels (default: empty channels only)");
    importCmd
        ->add_option("--layout", import->layout,
                     "auto: the common channel-list layout when the header names it (default); "
                     "common: read that layout, columns in its order without a header")
        ->check(CLI::IsMember({"auto", "common"}));
    AddJsonFlag(importCmd, import->json,
                "file, the lines listed, placed, and out (the radio file written, null when "
                "nothing was)");
}

}  // namespace

void AddExportImportCommands(Subcommands& commands) {
    AddExportCommand(commands);
    AddImportCommand(commands);
}
