// The Import command and its first two dialogs: choosing the file and its separators, and
// tying the file's columns to channel fields.
#include <string>

#include "exchange/common_layout.h"
#include "exchange/exchange_commands.h"
#include "exchange/import_dialogs.h"
#include "exchange/import_fields.h"
#include "model/image_map.h"
#include "platform/center_dialog.h"
#include "platform/host.h"
#include "platform/text.h"
#include "resources/dialogs.h"

namespace {

using platform::Dialog;

// The Import File Data dialog's own copy of the map, committed by OK.
ImportFieldMap workingMap{};

char FirstCharacter(const std::string& text) {
    return text.empty() ? '\0' : text[0];
}

bool IsClick(const platform::Command& command, int id) {
    return command.id == id && command.notify == platform::Notify::Clicked;
}

// --- Import ---

void StartImportDialog(Dialog& dialog) {
    ImportSettings& settings = importSettings();
    settings.path.clear();
    settings.fileName.clear();
    dialog.setTextLimit(IdcImportPath, 128);
    dialog.setText(IdcImportPath, "");
    dialog.setText(IdcFieldSeparator, ",");
    dialog.setText(IdcTextSeparator, "\"");
    dialog.setCheck(IdcFirstLineHeaders, false);
    dialog.setCheck(IdcDelimitedFields, true);
    dialog.setTextLimit(IdcFieldSeparator, 1);
    dialog.setTextLimit(IdcTextSeparator, 1);
    CenterDialog(dialog);
}

void Browse(Dialog& dialog) {
    platform::FileDialogRequest request;
    request.kind = platform::FileDialogRequest::Open;
    request.caption = "Open File for Import";
    request.filters = {{"Travel Plus files (*.tpe)", "*.tpe"},
                       {"ARRL Repeater files (*.rd)", "*.rd"},
                       {"Comma delimited (*.csv)", "*.csv"},
                       {"Text files (*.txt)", "*.txt"},
                       {"All files (*.*)", "*.*"}};
    request.filterIndex = 1;
    request.initialDirectory = theRadio().dataDir;
    request.defaultExtension = "rd";
    request.fileMustExist = true;
    const platform::FileDialogResult choice = platform::host().chooseFile(&dialog, request);
    if (!choice.chosen) return;
    ImportSettings& settings = importSettings();
    settings.path = choice.path;
    settings.fileName = choice.title;
    dialog.setText(IdcImportPath, choice.path);
}

// The file is always the one chosen with Browse; the path field only shows it.
void Begin(Dialog& dialog) {
    ImportSettings& settings = importSettings();
    if (settings.path.empty()) {
        platform::host().messageBox(&dialog, "No file selected", "Import Error",
                                    platform::Icon::Exclamation, platform::Buttons::Ok);
        return;
    }
    settings.fieldSeparator = FirstCharacter(dialog.text(IdcFieldSeparator));
    settings.textSeparator = FirstCharacter(dialog.text(IdcTextSeparator));
    settings.firstLineHeaders = dialog.isChecked(IdcFirstLineHeaders);
    dialog.end(0);
}

// --- Import File Data ---

void EnableFreeDefinitions(Dialog& dialog) {
    for (int k = 0; k < kImportDefinitionCount; ++k)
        if (workingMap[k] == 0) dialog.enable(IdcFirstDefinition + k, true);
}

void DisableDefinitions(Dialog& dialog) {
    for (int k = 0; k < kImportDefinitionCount; ++k) dialog.enable(IdcFirstDefinition + k, false);
}

void ShowDefinition(Dialog& dialog, int column, const char* name) {
    if (column > dialog.itemCount(IdcDefinitions)) return;
    dialog.deleteItem(IdcDefinitions, column - 1);
    dialog.insertItem(IdcDefinitions, column - 1, name);
}

void ListSampleLine(Dialog& dialog, const std::string& line) {
    ImportLineCursor cursor(line, importSettings().separators());
    std::string field;
    for (int column = 1; NextImportField(cursor, field); ++column) {
        dialog.addItem(IdcImportFields, field);
        const int k = DefinitionOfColumn(workingMap, column);
        dialog.addItem(IdcDefinitions, k >= 0 ? kImportDefinitions[k].primaryName : "");
    }
}

void StartImportListDialog(Dialog& dialog) {
    ImportSettings& settings = importSettings();
    workingMap.fill(0);
    DisableDefinitions(dialog);
    dialog.setCaption(platform::formatText("Import Data - %s", {settings.fileName}));
    std::string line;
    if (settings.firstLineHeaders) {
        if (settings.file.readLine(line))
            AssignColumnsFromHeader(line, settings.separators(), workingMap);
        else
            platform::host().messageBox(&dialog, "Error reading file", "File Read Error",
                                        platform::Icon::None, platform::Buttons::Ok);
    }
    // A file of one column (a plain list of frequencies) lists that column too.
    if (settings.file.readLine(line)) ListSampleLine(dialog, line);
    EnableFreeDefinitions(dialog);
    CenterDialog(dialog);
}

// Selecting a column frees it for a new definition.
void SelectColumn(Dialog& dialog) {
    const int column = dialog.selection(IdcImportFields) + 1;
    if (column < 1) return;
    EnableFreeDefinitions(dialog);
    const int k = DefinitionOfColumn(workingMap, column);
    if (k < 0) return;
    dialog.enable(IdcFirstDefinition + k, true);
    workingMap[k] = 0;
    ShowDefinition(dialog, column, "");
}

void DefineColumn(Dialog& dialog, int k) {
    const int column = dialog.selection(IdcImportFields) + 1;
    if (column < 1) return;
    if (const int other = DefinitionOfColumn(workingMap, column); other >= 0) workingMap[other] = 0;
    // A definition carries one column: the one it had before shows no definition any more.
    if (const int previous = workingMap[k]; previous > 0 && previous != column)
        ShowDefinition(dialog, previous, "");
    workingMap[k] = column;
    ShowDefinition(dialog, column, kImportDefinitions[k].primaryName);
    DisableDefinitions(dialog);
}

// The columns are assigned, unless the common layout names them, and the lines chosen.
void ImportChosenFile(ImportSettings& settings) {
    auto& host = platform::host();
    platform::Window* main = appWindows().main;
    if (const std::string problem = settings.file.open(settings.path, settings.readsPipes);
        !problem.empty()) {
        host.messageBox(nullptr,
                        platform::formatText("Error opening file: %s\n%s",
                                             {settings.fileName, problem}),
                        "File error", platform::Icon::None, platform::Buttons::Ok);
        return;
    }
    settings.lineCount = settings.file.countLines();
    settings.file.rewind();
    if (RecogniseCommonLayout(settings) ||
        host.runModal(main, DlgImportList, DLGPROCIMPORTLIST, 0) == 1)
        host.runModal(main, DlgSelectList, DLGPROCSELECTLIST, 0);
    settings.file.close();
}

}  // namespace

std::intptr_t DLGPROCIMPORT(Dialog& dialog, const platform::Message& message) {
    if (std::holds_alternative<platform::InitDialog>(message)) {
        StartImportDialog(dialog);
        return 1;
    }
    const auto* command = std::get_if<platform::Command>(&message);
    if (!command) return 0;
    if (IsClick(*command, IdcImportBrowse))
        Browse(dialog);
    else if (IsClick(*command, platform::IDOK))
        Begin(dialog);
    else if (IsClick(*command, platform::IDCANCEL))
        dialog.end(-1);
    else
        return 0;
    return 1;
}

std::intptr_t DLGPROCIMPORTLIST(Dialog& dialog, const platform::Message& message) {
    if (std::holds_alternative<platform::InitDialog>(message)) {
        StartImportListDialog(dialog);
        return 1;
    }
    const auto* command = std::get_if<platform::Command>(&message);
    if (!command) return 0;
    if (command->id == IdcImportFields && command->notify == platform::Notify::SelectionChanged) {
        SelectColumn(dialog);
        return 1;
    }
    if (command->notify != platform::Notify::Clicked) return 0;
    const int k = command->id - IdcFirstDefinition;
    if (k >= 0 && k < kImportDefinitionCount) {
        DefineColumn(dialog, k);
    } else if (command->id == platform::IDOK) {
        importSettings().fieldMap = workingMap;
        dialog.end(1);
    } else if (command->id == platform::IDCANCEL) {
        dialog.end(-1);
    } else {
        return 0;
    }
    return 1;
}

void RunImport(CRadio&) {
    CopyRadioToTransfer();
    ImportSettings& settings = importSettings();
    if (platform::host().runModal(appWindows().main, DlgImport, DLGPROCIMPORT, 0) == 0)
        ImportChosenFile(settings);
    settings.layout = ImportLayout::Own;
    settings.commonLayoutForced = false;
    CopyTransferToRadio();
}
