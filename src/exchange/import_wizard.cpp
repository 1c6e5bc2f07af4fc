// The Import command and its first two dialogs: choosing the file and its separators, and
// tying the file's columns to channel fields.
#include <cstring>
#include <string>

#include "exchange/exchange_commands.h"
#include "exchange/import_dialogs.h"
#include "exchange/import_session.h"
#include "exchange/import_settings.h"
#include "model/data_set.h"
#include "platform/center_dialog.h"
#include "platform/host.h"
#include "platform/text.h"
#include "resources/dialogs.h"
#include "resources/help_contexts.h"

namespace {

using platform::Dialog;

// A control sends its other notifications under the same id, so the id alone does not prove a
// click.
bool IsClick(const platform::Command& command, int id) {
    return command.id == id && command.notify == platform::Notify::Clicked;
}

// The owner may be null: ImportChosenFile reports a failed open after the Import dialog has ended.
void Tell(Dialog* owner, const ExchangeNotice& notice) {
    platform::host().messageBox(owner, notice.text, notice.caption, notice.icon,
                                platform::Buttons::Ok);
}

// --- Import ---

std::string SeparatorText(char separator) {
    // takeSeparators accepts the same word, so a guessed tab shown in the field is read back as a
    // tab.
    return separator == '\t' ? kTabSeparatorName : std::string(1, separator);
}

void StartImportDialog(Dialog& dialog, ImportSession& session) {
    // The settings outlive the session, so a file chosen for an earlier import is cleared before
    // the empty path field is shown.
    session.choose("", "");
    dialog.setTextLimit(IdcImportPath, 128);
    dialog.setText(IdcImportPath, "");
    dialog.setText(IdcFieldSeparator, ",");
    dialog.setText(IdcTextSeparator, "\"");
    dialog.setCheck(IdcFirstLineHeaders, false);
    dialog.setCheck(IdcDelimitedFields, true);
    // The limit is the length of the word Tab, three characters, so that a tab can be entered by
    // name; the text separator needs only one.
    dialog.setTextLimit(IdcFieldSeparator, static_cast<int>(std::strlen(kTabSeparatorName)));
    dialog.setTextLimit(IdcTextSeparator, 1);
    CenterDialog(dialog);
}

// Shows the separator the file uses, unless the user chose one.
void ShowGuessedSeparator(Dialog& dialog, const ImportFileChoice& choice) {
    if (choice.separatorTyped) return;
    // The guess depends on the text separator, so the field's present content goes with it. A
    // result of '\0' leaves the field separator as it stands.
    const char guessed = choice.session.guessedSeparator(dialog.text(IdcTextSeparator));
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
    request.initialDirectory = fileChoice.session.radio().file.dataDir;
    request.defaultExtension = "rd";
    request.fileMustExist = true;
    const platform::FileDialogResult choice = platform::host().chooseFile(&dialog, request);
    // Cancelling leaves the session's file, the path field and the separators as they were.
    if (!choice.chosen) return;
    // The session has to know the new file before ShowGuessedSeparator runs, because the guess is
    // made from that file's first lines.
    fileChoice.session.choose(choice.path, choice.title);
    dialog.setText(IdcImportPath, choice.path);
    ShowGuessedSeparator(dialog, fileChoice);
}

// The path is taken before the separators, since takeSeparators may replace an untyped field
// separator by the one the file's own lines use. A notice about the path keeps the dialog open for
// a correction. Ending with 0 is what lets RunImport go on to the file.
void Begin(Dialog& dialog, ImportFileChoice& choice) {
    if (const ExchangeNotice notice = choice.session.takePath(dialog.text(IdcImportPath));
        notice.given()) {
        Tell(&dialog, notice);
        return;
    }
    choice.session.takeSeparators(dialog.text(IdcFieldSeparator), dialog.text(IdcTextSeparator),
                                  dialog.isChecked(IdcFirstLineHeaders), choice.separatorTyped);
    dialog.end(0);
}

// --- Import File Data ---

void EnableFreeDefinitions(Dialog& dialog, const ImportFieldMap& map) {
    // Columns count from 1, so 0 in the map marks a definition without a column. Taken definitions
    // are passed over, not disabled; a caller that wants them off calls DisableDefinitions first.
    for (int k = 0; k < kImportDefinitionCount; ++k)
        if (map[k] == 0) dialog.enable(IdcFirstDefinition + k, true);
}

void DisableDefinitions(Dialog& dialog) {
    for (int k = 0; k < kImportDefinitionCount; ++k) dialog.enable(IdcFirstDefinition + k, false);
}

void ShowDefinition(Dialog& dialog, int column, const char* name) {
    // The map may name a column for which the list has no row: with eight columns in the header
    // and five fields in the line after it, column 8 is skipped here.
    if (column > dialog.itemCount(IdcDefinitions)) return;
    // The text is changed by deleting the row and inserting it again at the same place, which
    // keeps the later rows matched to their columns. Column 3 is row 2.
    dialog.deleteItem(IdcDefinitions, column - 1);
    dialog.insertItem(IdcDefinitions, column - 1, name);
}

void StartImportListDialog(Dialog& dialog, ImportColumnChoice& choice) {
    DisableDefinitions(dialog);
    dialog.setCaption(platform::formatText(kImportDataCaption, {choice.session.fileName()}));
    const ImportColumns columns = choice.session.readColumns();
    // A header line that cannot be read does not end the dialog; the user can still tie the
    // columns by hand.
    if (columns.notice.given()) Tell(&dialog, columns.notice);
    choice.map = columns.map;
    // Both lists gain one row for each field, so a row number means the same column in both;
    // SelectColumn and DefineColumn rely on this. The map is set before the loop because each
    // row's definition is looked up in it: field 0 is column 1, and a negative k leaves the row
    // blank.
    for (std::size_t field = 0; field < columns.sample.size(); ++field) {
        dialog.addItem(IdcImportFields, columns.sample[field]);
        const int k = DefinitionOfColumn(choice.map, static_cast<int>(field) + 1);
        dialog.addItem(IdcDefinitions, k >= 0 ? kImportDefinitions[k].primaryName : "");
    }
    EnableFreeDefinitions(dialog, choice.map);
    CenterDialog(dialog);
}

// Selecting a column frees it for a new definition.
void SelectColumn(Dialog& dialog, ImportFieldMap& map) {
    // A selection of -1 becomes column 0, and the function returns with the map unchanged.
    const int column = dialog.selection(IdcImportFields) + 1;
    if (column < 1) return;
    EnableFreeDefinitions(dialog, map);
    const int k = DefinitionOfColumn(map, column);
    if (k < 0) return;
    // The column's own definition still counted as taken in EnableFreeDefinitions, so it is
    // enabled separately and can be picked again.
    dialog.enable(IdcFirstDefinition + k, true);
    map[k] = 0;
    ShowDefinition(dialog, column, "");
}

// Ties definition k to the selected column and keeps the list in step. If k moves from column 2 to
// column 5, row 1 is blanked, the map is changed and row 4 shows the name. The previous column
// must be read before AssignImportColumn overwrites it.
void DefineColumn(Dialog& dialog, ImportFieldMap& map, int k) {
    const int column = dialog.selection(IdcImportFields) + 1;
    if (column < 1) return;
    // A definition carries one column: the one it had before shows no definition any more.
    if (const int previous = map[k]; previous > 0 && previous != column)
        ShowDefinition(dialog, previous, "");
    AssignImportColumn(map, k, column);
    ShowDefinition(dialog, column, kImportDefinitions[k].primaryName);
    // One definition is taken per selection: the buttons stay off until SelectColumn enables the
    // free ones again.
    DisableDefinitions(dialog);
}

// Without a receive frequency no line can be imported: the dialog says which assignment is
// missing and stays open.
void CommitColumns(Dialog& dialog, const ImportColumnChoice& choice) {
    if (const ExchangeNotice notice = choice.session.commitColumns(choice.map); notice.given()) {
        Tell(&dialog, notice);
        return;
    }
    // ImportChosenFile goes on to the lines only for the result 1.
    dialog.end(1);
}

// The Import File Data dialog, with its own copy of the column map.
std::intptr_t RunImportListDialog(ImportSession& session) {
    // The choice lives as long as the modal call that refers to it. Cancelling drops its map; only
    // commitColumns hands it to the session.
    ImportColumnChoice choice(session);
    return platform::host().runModal(
        session.radio().windows.main, DlgImportList,
        [&choice](Dialog& d, const platform::Message& m) {
            return DLGPROCIMPORTLIST(choice, d, m);
        },
        0);
}

// The columns are assigned, unless the common layout names them, and the lines chosen.
void ImportChosenFile(ImportSession& session) {
    if (const ExchangeNotice notice = session.open(); notice.given()) {
        Tell(nullptr, notice);
        return;
    }
    // This stands before the line selection because the lines are read by the map committed here.
    // Cancelling returns -1 and ends the import with nothing stored.
    if (!session.namesColumns() && RunImportListDialog(session) != 1) return;
    ImportSelection selection(session);
    platform::host().runModal(
        session.radio().windows.main, DlgSelectList,
        [&selection](Dialog& d, const platform::Message& m) {
            return DLGPROCSELECTLIST(selection, d, m);
        },
        0);
}

}  // namespace

// Returns 1 for a message it has dealt with and 0 for the rest. The dialog ends with 0 from Begin
// and with -1 on Cancel.
std::intptr_t DLGPROCIMPORT(ImportFileChoice& choice, Dialog& dialog,
                            const platform::Message& message) {
    if (std::holds_alternative<platform::InitDialog>(message)) {
        StartImportDialog(dialog, choice.session);
        return 1;
    }
    const auto* command = std::get_if<platform::Command>(&message);
    if (!command) return 0;
    // Once set, the flag keeps both ShowGuessedSeparator and takeSeparators from replacing the
    // separator in the field.
    if (command->id == IdcFieldSeparator && command->notify == platform::Notify::Changed)
        choice.separatorTyped = true;
    else if (IsClick(*command, IdcImportBrowse))
        Browse(dialog, choice);
    else if (IsClick(*command, platform::IDOK))
        Begin(dialog, choice);
    else if (IsClick(*command, platform::IDCANCEL))
        dialog.end(-1);
    else if (IsClick(*command, platform::IDHELP))
        choice.session.radio().ShowHelpTopic(dialog, HelpImport);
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
    // The selection change is handled before the test below, which lets nothing but clicks
    // through.
    if (command->id == IdcImportFields && command->notify == platform::Notify::SelectionChanged) {
        SelectColumn(dialog, choice.map);
        return 1;
    }
    if (command->notify != platform::Notify::Clicked) return 0;
    // The definition buttons have consecutive ids in the order of kImportDefinitions:
    // IdcFirstDefinition + 2 gives k = 2. An id outside that range falls through to OK, Help and
    // Cancel.
    const int k = command->id - IdcFirstDefinition;
    if (k >= 0 && k < kImportDefinitionCount) {
        DefineColumn(dialog, choice.map, k);
    } else if (command->id == platform::IDOK) {
        CommitColumns(dialog, choice);
    } else if (command->id == platform::IDHELP) {
        choice.session.radio().ShowHelpTopic(dialog, HelpImportList);
    } else if (command->id == platform::IDCANCEL) {
        dialog.end(-1);
    } else {
        return 0;
    }
    return 1;
}

void RunImport(CRadio& radio, ImportSettings& settings) {
    // The session looks for used channels in TransferBuffer and stores there, so the radio's data
    // is copied in before any step and copied back at the end.
    radio.data.CopyRadioToTransfer();
    ImportSession session(radio, settings);
    ImportFileChoice choice(session);
    const auto procedure = [&choice](Dialog& d, const platform::Message& m) {
        return DLGPROCIMPORT(choice, d, m);
    };
    if (platform::host().runModal(radio.windows.main, DlgImport, procedure, 0) == 0)
        ImportChosenFile(session);
    // These lines run after a cancelled or failed import too. The settings belong to the caller,
    // so without the resets a forced or recognised common layout would carry over into the next
    // import. The file is closed only here, when the dialogs that read it are done.
    settings.file.close();
    settings.layout = ImportLayout::Own;
    settings.commonLayoutForced = false;
    radio.data.CopyTransferToRadio();
}
