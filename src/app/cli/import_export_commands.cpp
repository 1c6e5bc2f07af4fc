// kvclone-cli import and export. The import plays the three import dialogs as a user would:
// Browse picks the file, the separators and the header box are set, --map selects a column and
// presses its definition's button, and the chosen lines are selected before OK.
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/common_layout.h"
#include "exchange/exchange_commands.h"
#include "exchange/import_settings.h"
#include "json_output.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_windows.h"
#include "platform/text_encoding.h"
#include "radio/radio.h"
#include "resources/dialogs.h"
#include "subcommands.h"

namespace {

using platform::HeadlessDialog;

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

platform::HeadlessHost& Ui() {
    return static_cast<platform::HeadlessHost&>(platform::host());
}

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

// Ties a column to a definition with the dialog's own steps: a definition that carries another
// column gives it up when that column is selected, then the column is selected and the button
// pressed.
bool MapColumn(HeadlessDialog& d, const std::string& map) {
    const std::size_t equals = map.rfind('=');
    const int k = equals == std::string::npos ? -1 : ImportDefinitionNamed(map.substr(0, equals));
    if (k < 0) return Refuse("--map: \"" + map + "\" names no definition");
    const int column = Number(map.substr(equals + 1));
    const int columns = d.itemCount(IdcImportFields);
    if (column < 1 || column > columns)
        return Refuse("--map: the sample line has no column \"" + map.substr(equals + 1) + "\" (" +
                      std::to_string(columns) + " columns)");
    // The committed map is not the dialog's working copy; ask the dialog's list which column the
    // definition shows against.
    for (int other = 1; other <= columns; ++other)
        if (other != column &&
            d.itemText(IdcDefinitions, other - 1) == kImportDefinitions[k].primaryName)
            Ui().select(d, IdcImportFields, other - 1);
    Ui().select(d, IdcImportFields, column - 1);
    Ui().click(d, IdcFirstDefinition + k);
    return true;
}

// Without a receive frequency no line could be imported: say which assignment is missing.
bool HasReceiveColumn(HeadlessDialog& d) {
    for (int column = 0; column < d.itemCount(IdcDefinitions); ++column)
        if (d.itemText(IdcDefinitions, column) == kImportDefinitions[DefRcvFreq].primaryName)
            return true;
    return Refuse(
        "No column is assigned to Rcv Freq: name it \"RX Frequency\" in a header line read with "
        "--headers, or give --map \"Rcv Freq=N\"");
}

// The Select Frequency lines in UTF-8, each after the channel it goes to.
std::vector<std::string> ListedLines(const HeadlessDialog& d) {
    std::vector<std::string> lines;
    for (int line = 0; line < d.itemCount(IdcImportLines); ++line)
        lines.push_back(platform::ProgramTextToUtf8(d.itemText(IdcImportLines, line)));
    return lines;
}

// Prints the listed lines: those the radio can hold on standard output, the others with their
// reason on standard error.
void PrintListedLines(const std::vector<std::string>& lines) {
    constexpr std::string_view kRefused = "not imported: ";
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const std::string& text = lines[line];
        const std::size_t reason = text.rfind(kRefused);
        if (reason == std::string::npos) {
            std::cout << text << '\n';
            continue;
        }
        const std::size_t frequency = text.find('\t') + 1;
        std::cerr << "line " << line + 1 << ": "
                  << text.substr(frequency, text.find('\t', frequency) - frequency) << " "
                  << text.substr(reason) << '\n';
    }
}

// Prints the Select Frequency lines and writes the radio file with the chosen lines placed. 1
// where the dialogs refuse, no line is imported, or a file cannot be read or written.
int CmdImport(CRadio& radio, const ImportOptions& options) {
    if (!LoadRadioFile(radio, options.radioFile)) return 1;
    auto& ui = Ui();
    const std::filesystem::path path(options.importFile);
    const std::string name = path.filename().string();
    ui.chooseFileAs({true, options.importFile, name, 1,
                     static_cast<int>(options.importFile.size() - name.size())});
    bool placed = false;
    bool refused = false;
    bool assigned = false;
    bool listed = false;
    std::vector<std::string> listedLines;  // the lines of the Select Frequency list, in UTF-8
    ui.whenShown("DlgImport", [&](HeadlessDialog& d) {
        ui.click(d, IdcImportBrowse);
        d.setText(IdcFieldSeparator, options.fieldSeparator);
        d.setText(IdcTextSeparator, options.textSeparator);
        if (options.headers) ui.click(d, IdcFirstLineHeaders);
        ui.click(d, platform::IDOK);
    });
    ui.whenShown("DlgImportList", [&](HeadlessDialog& d) {
        assigned = true;
        for (const std::string& map : options.maps)
            if (!MapColumn(d, map)) {
                refused = true;
                ui.click(d, platform::IDCANCEL);
                return;
            }
        if (!HasReceiveColumn(d)) {
            refused = true;
            ui.click(d, platform::IDCANCEL);
            return;
        }
        ui.click(d, platform::IDOK);
    });
    ui.whenShown("DlgSelectList", [&](HeadlessDialog& d) {
        listed = true;
        const int count = d.itemCount(IdcImportLines);
        std::set<int> chosen;
        // Counts left empty: the dialog could not read the file.
        if (d.text(IdcInListCount).empty() ||
            (!options.lines.empty() && !ChosenLines(options.lines, count, chosen))) {
            refused = true;
            ui.click(d, platform::IDCANCEL);
            return;
        }
        if (!options.start.empty()) ui.type(d, IdcStartingMemory, options.start);
        if (options.overwrite) ui.click(d, IdcOverwrite);
        if (options.lines.empty())
            ui.click(d, IdcSelectAll);
        else
            for (int line : chosen) d.selectItems(IdcImportLines, line, line, true);
        d.deliver(platform::Command{IdcImportLines, platform::Notify::SelectionChanged});
        listedLines = ListedLines(d);
        if (!options.json) PrintListedLines(listedLines);
        ui.click(d, platform::IDOK);
        placed = d.ended() && d.result() == 1;
        if (!placed) ui.click(d, platform::IDCANCEL);
    });
    ImportSettings settings;
    settings.commonLayoutForced = options.layout == "common";
    settings.readsPipes = true;
    RunImport(radio, settings);
    // The lines were listed without the columns being assigned: the common layout named them.
    if (listed && !assigned && !options.maps.empty())
        std::cerr << "--map ignored: the common channel-list layout names its columns\n";
    const int status = !placed || refused ? 1 : SaveRadioFile(radio, radio.data.RadioBuffer, options.out);
    if (options.json)
        PrintJson({{"file", options.importFile},
                   {"lines", listedLines},
                   {"placed", placed && !refused},
                   {"out", status == 0 ? Json(options.out) : Json(nullptr)}});
    return status;
}

// Writes the programmed memory channels of a radio file as a comma-delimited file, in the
// program's own columns ("own") or the common channel-list layout ("common").
int CmdExport(CRadio& radio, const ExportOptions& options) {
    if (!LoadRadioFile(radio, options.file)) return 1;
    const std::string out = OutputPath(options.out);
    const int written = options.layout == "common" ? ExportCommonLayout(radio, out)
                                                   : radio.ExportChannels(out);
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
