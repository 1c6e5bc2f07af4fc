#pragma once
// Every image read from the radio is kept, as it came, in a dated radio file of the backups
// folder; the newest ones are kept and the oldest removed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/window.h"
#include "radio/radio.h"

inline constexpr std::size_t kBackupsKept = 50;

// $XDG_DATA_HOME/kvclone/backups
std::string BackupFolder();

// Saves the 1984-byte image as a new standard radio file "YYYY-MM-DD_HHMMSS.kvf" (local time),
// then removes the oldest backups beyond the ones kept. Returns the path written, or "" after a
// failure, which is reported in a message box; the caller goes on with its data either way.
std::string BackupRadioImage(CRadio& radio, platform::Window* owner, const std::uint8_t* image);

struct BackupEntry {
    std::string name;             // file name in the backup folder
    int programmedChannels = -1;  // -1 when the file cannot be read
};
// The backups, oldest first. A backup that cannot be read is reported by the reader.
std::vector<BackupEntry> ListBackups(CRadio& radio);

// File > Open Backup...: the open-file dialog in the backups folder. The backup chosen becomes
// the data, untitled, so that a Save asks for a name of its own and never changes the backup.
void OpenBackup(CRadio& radio, platform::Window* owner);
