/*
 * Makes a backup chosen by the user the current data. The file is read into the transfer buffer
 * and copied to the radio buffer only if that succeeds; name, modified flag, history and view are
 * then brought into line.
 */
#include "files/backups.h"
#include "files/new_data.h"
#include "files/radio_file_dialog.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "model/undo_history.h"
#include "platform/host.h"

void OpenBackup(CRadio& radio, platform::Window* owner) {
    // Comes first because everything after it leads to replacing the current data.
    if (!radio.QuerySave(owner)) return;
    MakeBackupFolder();  // so the dialog opens there before the first read
    auto request = RadioFileDialog(platform::FileDialogRequest::Open, radio);
    request.caption = "Open Backup";
    request.initialDirectory = BackupFolder();
    request.fileMustExist = true;
    const platform::FileDialogResult choice = platform::host().chooseFile(owner, request);
    if (!choice.chosen) return;
    if (!radio.ReadRadioFile(owner, radio.data.TransferBuffer, choice.path)) return;
    radio.data.CopyTransferToRadio();
    NameUntitledAs(radio, choice.title);
    radio.file.dialogFileTitle = choice.title;
    radio.file.modified = false;
    // Takes RadioBuffer, so it must follow the copy.
    radio.data.history.Reset(radio.data.RadioBuffer, false);  // nothing saved under a name of the user's yet
    radio.RefreshView();
}
