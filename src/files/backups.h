#pragma once
// Every image read from the radio is kept, as it came, in a dated radio file of the backups
// folder; the newest ones are kept and the oldest removed. The read-backs of a verify after a
// write are kept beside them under names of their own, so that they never push reads out.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/window.h"
#include "radio/radio.h"

inline constexpr std::size_t kBackupsKept = 50;  // of each kind

enum class BackupKind {
    Read,      // "YYYY-MM-DD_HHMMSS.kvf": the data read from the radio
    ReadBack,  // "verify-YYYY-MM-DD_HHMMSS.kvf": what the radio returned after a write
};

// $XDG_DATA_HOME/kvclone/backups
std::string BackupFolder();

// Saves the 1984-byte image as a new standard radio file named by the local time, readable by
// this user only and never in place of anything in the folder: a second backup of the same
// second is "..._02.kvf", and so on, so that the names sort in time order. Then removes the
// oldest backups of the kind beyond the ones kept. The folder and its kvclone parent must be
// this user's alone; they are made so when missing. Returns the path written, or "" after a
// failure, which is reported in a message box; the caller goes on with its data either way.
std::string BackupRadioImage(CRadio& radio, platform::Window* owner, const std::uint8_t* image,
                             BackupKind kind);

struct BackupEntry {
    std::string name;  // file name in the backup folder
    BackupKind kind = BackupKind::Read;
    int programmedChannels = -1;  // -1 when the file cannot be read
};
// The backups, oldest first. A backup that cannot be read is reported by the reader; a folder
// that cannot be read (or is not this user's alone) sets problem, with the entries empty. No
// folder yet is no backups.
std::vector<BackupEntry> ListBackups(CRadio& radio, std::string& problem);

// File > Open Backup...: the open-file dialog in the backups folder. The backup chosen becomes
// the data, untitled, so that a Save asks for a name of its own and never changes the backup.
void OpenBackup(CRadio& radio, platform::Window* owner);

// Makes the backups folder, readable by this user only, when it is missing.
void MakeBackupFolder();
