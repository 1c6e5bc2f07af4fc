// The data set behind the File menu: a new untitled set, opening and saving radio files, the
// question about unsaved changes, and the view that shows the data.
#include <cstring>
#include <filesystem>

#include "files/new_data.h"
#include "files/radio_file_dialog.h"
#include "files/radio_file_writer.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "model/radio_file_header.h"
#include "model/undo_history.h"
#include "platform/host.h"
#include "platform/main_window.h"
#include "platform/text.h"
#include "radio/radio.h"

namespace {

constexpr int kDosFilter = 2;

// Runs a file dialog and keeps its choice in the dialog fields; false when cancelled.
bool ChooseRadioFile(CRadio& radio, const platform::FileDialogRequest& request,
                     platform::FileDialogResult& choice) {
    choice = platform::host().chooseFile(radio.windows.main, request);
    if (!choice.chosen) return false;
    radio.file.dialogFileName = choice.path;
    radio.file.dialogFileTitle = choice.title;
    return true;
}

// The next dialogs start in the directory of the file just chosen. The settings file is
// written only when the directory really changed, whatever the case of its letters.
void RememberDataDir(CRadio& radio, const platform::FileDialogResult& choice) {
    const auto offset = static_cast<std::size_t>(choice.fileNameOffset);
    if (offset == 0 || offset > choice.path.size()) return;
    std::string directory = choice.path.substr(0, offset - 1);
    if (directory.empty()) directory = choice.path.substr(0, offset);  // the root keeps its '/'
    if (!platform::equalsIgnoringCase(directory, radio.file.dataDir))
        platform::host().profile().writeString(radio.settingsSection, radio.dataDirKey, directory);
    radio.file.dataDir = directory;
}

// After a successful Open or Save As the chosen file is the data's own.
void TakeChosenFile(CRadio& radio, const platform::FileDialogResult& choice) {
    radio.file.fileTitle = radio.file.dialogFileTitle;
    radio.file.filePath = radio.file.dialogFileName;
    radio.file.modified = false;
    radio.file.untitled = false;
    radio.RefreshView();
    RememberDataDir(radio, choice);
}

// Reads the chosen file into the working copy; only a file read whole replaces the data.
void OpenChosenFile(CRadio& radio, const platform::FileDialogResult& choice) {
    if (!radio.ReadRadioFile(radio.windows.main, radio.data.TransferBuffer, choice.path)) return;
    radio.data.CopyTransferToRadio();
    TakeChosenFile(radio, choice);
    radio.data.history.Reset(radio.data.RadioBuffer, true);
}

}  // namespace

platform::FileDialogRequest RadioFileDialog(platform::FileDialogRequest::Kind kind,
                                            const CRadio& radio) {
    platform::FileDialogRequest request;
    request.kind = kind;
    request.filters = {{"Radio Files (*.kvf)", "*.kvf"},
                       {"Dos Radio Files (*.kvf)", "*.kvf"},
                       {"All files (*.*)", "*.*"}};
    request.filterIndex = 1;
    request.initialDirectory = radio.file.dataDir;
    request.defaultExtension = "kvf";
    return request;
}

void CRadio::ResetData() {
    WriteNewDataSet(*this, data.RadioBuffer);
    NameUntitled(*this);
    file.modified = false;
    RefreshView();
    data.CopyRadioToTransfer();
    data.history.Reset(data.RadioBuffer, true);
}

std::string DataCaption(const CRadio& radio, bool unsaved) {
    return (unsaved ? "*" : "") +
           platform::formatText("%s - %s", {radio.title, radio.file.fileTitle});
}

void CRadio::ShowCaption() {
    if (auto* window = windows.main) window->setCaption(DataCaption(*this, file.modified));
}

void CRadio::RefreshView() {
    BufferToPanel(data.RadioBuffer);
    ShowCaption();
    BuildChannelSummary(data.RadioBuffer);
}

int CRadio::QuerySave(platform::Window* owner, const char* question) {
    PanelToBuffer(data.RadioBuffer);
    if (!file.modified) return 1;
    const auto answer =
        platform::host().messageBox(owner, platform::formatText(question, {file.fileTitle}), title,
                                    platform::Icon::Question, platform::Buttons::YesNoCancel);
    if (answer == platform::Answer::Yes) return SaveFile();
    return answer == platform::Answer::No ? 1 : 0;
}

void CRadio::NewFile() {
    if (QuerySave(windows.main)) ResetData();
}

void CRadio::OpenFile() {
    if (!QuerySave(windows.main)) return;
    file.dialogFileName.clear();
    auto request = RadioFileDialog(platform::FileDialogRequest::Open, *this);
    request.caption = "Open Radio File";
    request.fileMustExist = true;
    platform::FileDialogResult choice;
    if (!ChooseRadioFile(*this, request, choice)) return;
    OpenChosenFile(*this, choice);
}

// A file named on the command line is opened as if it had been chosen in the Open dialog: the
// same reading and messages, and the next dialogs start in its folder.
void CRadio::OpenFileNamed(const std::string& path) {
    if (!QuerySave(windows.main)) return;
    std::error_code error;
    auto full = std::filesystem::absolute(path, error).lexically_normal();
    if (error) full = std::filesystem::path(path);
    platform::FileDialogResult choice{true, full.string(), full.filename().string(), 1, 0};
    if (full.has_parent_path())
        choice.fileNameOffset = static_cast<int>(choice.path.size() - choice.title.size());
    file.dialogFileName = choice.path;
    file.dialogFileTitle = choice.title;
    OpenChosenFile(*this, choice);
}

int CRadio::SaveFile() {
    PanelToBuffer(data.RadioBuffer);
    if (file.untitled) return SaveFileAs();
    BuildChannelSummary(data.RadioBuffer);
    if (!WriteRadioFile(*this, windows.main, data.RadioBuffer, file.filePath,
                        RadioFileForm::Standard))
        return 0;
    file.modified = false;
    file.untitled = false;
    data.history.MarkSaved(data.RadioBuffer);
    return 1;
}

int CRadio::SaveFileAs() {
    PanelToBuffer(data.RadioBuffer);
    BuildChannelSummary(data.RadioBuffer);
    file.dialogFileName = file.dialogFileTitle;
    auto request = RadioFileDialog(platform::FileDialogRequest::Save, *this);
    request.caption = "Save Radio File";
    request.fileName = file.dialogFileName;
    request.promptOverwrite = true;
    platform::FileDialogResult choice;
    if (!ChooseRadioFile(*this, request, choice)) return 0;
    // "All files" writes the standard form like the first filter.
    const auto form =
        choice.filterIndex == kDosFilter ? RadioFileForm::Dos : RadioFileForm::Standard;
    if (!WriteRadioFile(*this, windows.main, data.RadioBuffer, file.dialogFileName, form)) return 0;
    TakeChosenFile(*this, choice);
    data.history.MarkSaved(data.RadioBuffer);
    return 1;
}
