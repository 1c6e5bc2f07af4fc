// The Import command and its first two dialogs: choosing the file and its separators, and
// tying the file's columns to channel fields.
#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/common_layout.h"
#include "exchange/exchange_commands.h"
#include "exchange/import_dialogs.h"
#include "exchange/import_settings.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "platform/center_dialog.h"
#include "platform/file_system.h"
#include "platform/host.h"
#include "platform/text.h"
#include "platform/text_encoding.h"
#include "resources/dialogs.h"
#include "resources/help_contexts.h"

namespace {

using platform::Dialog;

char FirstCharacter(const std::string& text) {
    return text.empty() ? '\0' : text[0];
}

bool IsClick(const platform::Command& command, int id) {
    return command.id == id && command.notify == platform::Notify::Clicked;
}

// --- Import ---

constexpr const char* kTabName = "Tab";

std::string SeparatorText(char separator) {
    return separator == '\t' ? kTabName : std::string(1, separator);
}

// One character, or the word Tab, which a one-line field cannot take as typed.
char SeparatorOf(const std::string& text) {
    return platform::equalsIgnoringCase(text, kTabName) ? '\t' : FirstCharacter(text);
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

void StartImportDialog(Dialog& dialog, ImportSettings& settings) {
    settings.path.clear();
    settings.fileName.clear();
    dialog.setTextLimit(IdcImportPath, 128);
    dialog.setText(IdcImportPath, "");
    dialog.setText(IdcFieldSeparator, ",");
    dialog.setText(IdcTextSeparator, "\"");
    dialog.setCheck(IdcFirstLineHeaders, false);
    dialog.setCheck(IdcDelimitedFields, true);
    dialog.setTextLimit(IdcFieldSeparator, static_cast<int>(std::strlen(kTabName)));
    dialog.setTextLimit(IdcTextSeparator, 1);
    CenterDialog(dialog);
}

// The first bytes of a file, enough to tell what it holds; empty when it cannot be read.
std::string HeadOf(const std::string& path) {
    constexpr std::size_t kHeadSize = 16384;
    std::vector<std::uint8_t> bytes;
    if (platform::readFile(path, platform::OpenMode::ReadRegular, kHeadSize, bytes)) return {};
    return {bytes.begin(), bytes.end()};
}

// The field separator the first lines use: of tab, semicolon and comma, the first that stands
// outside enclosed text in every line; else the most frequent of them; '\0' when none stands.
char GuessedSeparator(const std::string& head, char textSeparator) {
    static constexpr std::array<char, 3> kCandidates = {'\t', ';', ','};
    std::array<int, 3> total{};
    std::array<bool, 3> everyLine = {true, true, true};
    std::istringstream lines(head);
    std::string line;
    for (int read = 0; read < 20 && std::getline(lines, line);) {
        if (IsBlank(line)) continue;
        ++read;
        for (std::size_t c = 0; c < kCandidates.size(); ++c) {
            int count = 0;
            bool enclosed = false;
            for (const char ch : line) {
                if (ch == textSeparator) enclosed = !enclosed;
                if (!enclosed && ch == kCandidates[c]) ++count;
            }
            total[c] += count;
            everyLine[c] = everyLine[c] && count > 0;
        }
    }
    for (std::size_t c = 0; c < kCandidates.size(); ++c)
        if (everyLine[c] && total[c] > 0) return kCandidates[c];
    const auto most = std::ranges::max_element(total) - total.begin();
    return total[most] > 0 ? kCandidates[most] : '\0';
}

bool IsUtf16(const std::string& head) {
    const platform::TextEncoding encoding = platform::DetectTextEncoding(head);
    return encoding == platform::TextEncoding::Utf16LittleEndian ||
           encoding == platform::TextEncoding::Utf16BigEndian;
}

// What keeps the file from being imported at all, or nothing.
std::string ContentProblem(const std::string& head, const std::string& fileName) {
    if (IsBlank(head))
        return platform::formatText("%s is empty: there are no lines to import.", {fileName});
    if (head.find('\0') != std::string::npos && !IsUtf16(head))
        return platform::formatText(
            "%s is not a text file. Choose a file of channel lines (*.csv, *.rd, *.tpe or "
            "*.txt).",
            {fileName});
    return "";
}

// Shows the separator the file uses, unless the user chose one.
void ShowGuessedSeparator(Dialog& dialog, const ImportFileChoice& choice, const std::string& head) {
    if (choice.separatorTyped) return;
    const char guessed = GuessedSeparator(head, SeparatorOf(dialog.text(IdcTextSeparator)));
    if (guessed != '\0') dialog.setText(IdcFieldSeparator, SeparatorText(guessed));
}

void Browse(Dialog& dialog, ImportFileChoice& fileChoice) {
    platform::FileDialogRequest request;
    request.kind = platform::FileDialogRequest::Open;
    request.caption = "Open File for Import";
    request.filters = {{"Travel Plus files (*.tpe)", "*.tpe"},
                       {"ARRL Repeater files (*.rd)", "*.rd"},
                       {kCommaDelimitedFiles, "*.csv"},
                       {"Text files (*.txt)", "*.txt"},
                       {"All files (*.*)", "*.*"}};
    request.filterIndex = 1;
    request.initialDirectory = fileChoice.radio.file.dataDir;
    request.defaultExtension = "rd";
    request.fileMustExist = true;
    const platform::FileDialogResult choice = platform::host().chooseFile(&dialog, request);
    if (!choice.chosen) return;
    ImportSettings& settings = fileChoice.settings;
    settings.path = choice.path;
    settings.fileName = choice.title;
    dialog.setText(IdcImportPath, choice.path);
    ShowGuessedSeparator(dialog, fileChoice, HeadOf(choice.path));
}

// The path in the field: the one Browse put there, or one the user typed (a bare name is taken
// from the folder the file dialogs start in).
void TakeTypedPath(const CRadio& radio, ImportSettings& settings, const std::string& typed) {
    if (typed == settings.path) return;
    std::filesystem::path path(typed);
    if (path.is_relative() && !radio.file.dataDir.empty())
        path = std::filesystem::path(radio.file.dataDir) / path;
    settings.path = path.string();
    settings.fileName = path.filename().string();
}

void Begin(Dialog& dialog, ImportFileChoice& choice) {
    ImportSettings& settings = choice.settings;
    const std::string typed = dialog.text(IdcImportPath);
    if (IsBlank(typed)) {
        platform::host().messageBox(&dialog, "No file selected", "Import Error",
                                    platform::Icon::Exclamation, platform::Buttons::Ok);
        return;
    }
    TakeTypedPath(choice.radio, settings, typed);
    // A file that cannot be read is reported when the import opens it.
    if (const std::string head = HeadOf(settings.path);
        platform::fileSystem().status(settings.path).kind == platform::FileKind::Regular) {
        if (const std::string problem = ContentProblem(head, settings.fileName); !problem.empty()) {
            platform::host().messageBox(&dialog, problem, "Import Error",
                                        platform::Icon::Exclamation, platform::Buttons::Ok);
            return;
        }
        ShowGuessedSeparator(dialog, choice, head);
    }
    settings.fieldSeparator = SeparatorOf(dialog.text(IdcFieldSeparator));
    settings.textSeparator = FirstCharacter(dialog.text(IdcTextSeparator));
    settings.firstLineHeaders = dialog.isChecked(IdcFirstLineHeaders);
    dialog.end(0);
}

// --- Import File Data ---

void EnableFreeDefinitions(Dialog& dialog, const ImportFieldMap& map) {
    for (int k = 0; k < kImportDefinitionCount; ++k)
        if (map[k] == 0) dialog.enable(IdcFirstDefinition + k, true);
}

void DisableDefinitions(Dialog& dialog) {
    for (int k = 0; k < kImportDefinitionCount; ++k) dialog.enable(IdcFirstDefinition + k, false);
}

void ShowDefinition(Dialog& dialog, int column, const char* name) {
    if (column > dialog.itemCount(IdcDefinitions)) return;
    dialog.deleteItem(IdcDefinitions, column - 1);
    dialog.insertItem(IdcDefinitions, column - 1, name);
}

void ListSampleLine(Dialog& dialog, const ImportFieldMap& map, std::string_view line,
                    ImportSeparators separators) {
    ImportLineCursor cursor(line, separators);
    std::string_view field;
    for (int column = 1; NextImportField(cursor, field); ++column) {
        dialog.addItem(IdcImportFields, std::string(field));
        const int k = DefinitionOfColumn(map, column);
        dialog.addItem(IdcDefinitions, k >= 0 ? kImportDefinitions[k].primaryName : "");
    }
}

void StartImportListDialog(Dialog& dialog, ImportColumnChoice& choice) {
    ImportSettings& settings = choice.settings;
    ImportFieldMap& map = choice.map;
    map.fill(0);
    DisableDefinitions(dialog);
    dialog.setCaption(platform::formatText(kImportDataCaption, {settings.fileName}));
    std::string_view line;
    if (settings.firstLineHeaders) {
        if (settings.file.readLine(line))
            AssignColumnsFromHeader(line, settings.separators(), map);
        else
            platform::host().messageBox(&dialog, "Error reading file", "File Read Error",
                                        platform::Icon::None, platform::Buttons::Ok);
    }
    // A file of one column (a plain list of frequencies) lists that column too.
    if (settings.file.readLine(line)) ListSampleLine(dialog, map, line, settings.separators());
    EnableFreeDefinitions(dialog, map);
    CenterDialog(dialog);
}

// Selecting a column frees it for a new definition.
void SelectColumn(Dialog& dialog, ImportFieldMap& map) {
    const int column = dialog.selection(IdcImportFields) + 1;
    if (column < 1) return;
    EnableFreeDefinitions(dialog, map);
    const int k = DefinitionOfColumn(map, column);
    if (k < 0) return;
    dialog.enable(IdcFirstDefinition + k, true);
    map[k] = 0;
    ShowDefinition(dialog, column, "");
}

void DefineColumn(Dialog& dialog, ImportFieldMap& map, int k) {
    const int column = dialog.selection(IdcImportFields) + 1;
    if (column < 1) return;
    if (const int other = DefinitionOfColumn(map, column); other >= 0) map[other] = 0;
    // A definition carries one column: the one it had before shows no definition any more.
    if (const int previous = map[k]; previous > 0 && previous != column)
        ShowDefinition(dialog, previous, "");
    map[k] = column;
    ShowDefinition(dialog, column, kImportDefinitions[k].primaryName);
    DisableDefinitions(dialog);
}

// Without a receive frequency no line can be imported: the dialog says which assignment is
// missing and stays open.
void CommitColumns(Dialog& dialog, const ImportColumnChoice& choice) {
    if (choice.map[DefRcvFreq] == 0) {
        platform::host().messageBox(
            &dialog,
            "No column is assigned to Rcv Freq, so no line has a frequency.\nSelect the column "
            "that holds the receive frequency, then press Rcv Freq.",
            "Import Error", platform::Icon::Exclamation, platform::Buttons::Ok);
        return;
    }
    choice.settings.fieldMap = choice.map;
    dialog.end(1);
}

// The Import File Data dialog, with its own copy of the column map.
std::intptr_t RunImportListDialog(CRadio& radio, ImportSettings& settings) {
    ImportColumnChoice choice(radio, settings);
    return platform::host().runModal(
        radio.windows.main, DlgImportList,
        [&choice](Dialog& d, const platform::Message& m) {
            return DLGPROCIMPORTLIST(choice, d, m);
        },
        0);
}

// The columns are assigned, unless the common layout names them, and the lines chosen.
void ImportChosenFile(CRadio& radio, ImportSettings& settings) {
    auto& host = platform::host();
    if (const std::string problem = settings.file.open(settings.path, settings.readsPipes);
        !problem.empty()) {
        host.messageBox(
            nullptr,
            platform::formatText("Error opening file: %s\n%s", {settings.fileName, problem}),
            "File error", platform::Icon::None, platform::Buttons::Ok);
        return;
    }
    if (RecogniseCommonLayout(settings) || RunImportListDialog(radio, settings) == 1) {
        ImportSelection selection(radio, settings);
        host.runModal(
            radio.windows.main, DlgSelectList,
            [&selection](Dialog& d, const platform::Message& m) {
                return DLGPROCSELECTLIST(selection, d, m);
            },
            0);
    }
    settings.file.close();
}

}  // namespace

std::intptr_t DLGPROCIMPORT(ImportFileChoice& choice, Dialog& dialog,
                            const platform::Message& message) {
    if (std::holds_alternative<platform::InitDialog>(message)) {
        StartImportDialog(dialog, choice.settings);
        return 1;
    }
    const auto* command = std::get_if<platform::Command>(&message);
    if (!command) return 0;
    if (command->id == IdcFieldSeparator && command->notify == platform::Notify::Changed)
        choice.separatorTyped = true;
    else if (IsClick(*command, IdcImportBrowse))
        Browse(dialog, choice);
    else if (IsClick(*command, platform::IDOK))
        Begin(dialog, choice);
    else if (IsClick(*command, platform::IDCANCEL))
        dialog.end(-1);
    else if (IsClick(*command, platform::IDHELP))
        choice.radio.ShowHelpTopic(dialog, HelpImport);
    else
        return 0;
    return 1;
}

std::intptr_t DLGPROCIMPORTLIST(ImportColumnChoice& choice, Dialog& dialog,
                                const platform::Message& message) {
    if (std::holds_alternative<platform::InitDialog>(message)) {
        StartImportListDialog(dialog, choice);
        return 1;
    }
    const auto* command = std::get_if<platform::Command>(&message);
    if (!command) return 0;
    if (command->id == IdcImportFields && command->notify == platform::Notify::SelectionChanged) {
        SelectColumn(dialog, choice.map);
        return 1;
    }
    if (command->notify != platform::Notify::Clicked) return 0;
    const int k = command->id - IdcFirstDefinition;
    if (k >= 0 && k < kImportDefinitionCount) {
        DefineColumn(dialog, choice.map, k);
    } else if (command->id == platform::IDOK) {
        CommitColumns(dialog, choice);
    } else if (command->id == platform::IDHELP) {
        choice.radio.ShowHelpTopic(dialog, HelpImportList);
    } else if (command->id == platform::IDCANCEL) {
        dialog.end(-1);
    } else {
        return 0;
    }
    return 1;
}

void RunImport(CRadio& radio, ImportSettings& settings) {
    radio.data.CopyRadioToTransfer();
    ImportFileChoice choice(radio, settings);
    const auto procedure = [&choice](Dialog& d, const platform::Message& m) {
        return DLGPROCIMPORT(choice, d, m);
    };
    if (platform::host().runModal(radio.windows.main, DlgImport, procedure, 0) == 0)
        ImportChosenFile(radio, settings);
    settings.layout = ImportLayout::Own;
    settings.commonLayoutForced = false;
    radio.data.CopyTransferToRadio();
}
