#include <iostream>

#include "subcommands.h"
#include "files/backups.h"
#include "radio/radio.h"

namespace {

// The backups of the data read from the radio, oldest first, with their channel counts.
int CmdBackups() {
    const std::vector<BackupEntry> entries = ListBackups(theRadio());
    std::cout << BackupFolder() << '\n';
    if (entries.empty()) std::cout << "  no backups\n";
    for (const BackupEntry& entry : entries) {
        std::cout << "  " << entry.name << "  ";
        if (entry.programmedChannels < 0)
            std::cout << "cannot be read\n";
        else
            std::cout << entry.programmedChannels << " programmed channels\n";
    }
    return 0;
}

}  // namespace

void AddBackupsCommand(Subcommands& commands) {
    commands.add("backups",
                 "list the backups of the data read from the radio, with their channel counts",
                 CmdBackups);
}
