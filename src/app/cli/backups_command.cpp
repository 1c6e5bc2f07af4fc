#include <iostream>

#include "files/backups.h"
#include "radio/radio.h"
#include "subcommands.h"

namespace {

const char* const kKindTexts[] = {"read", "verify read-back"};  // by BackupKind

// The backups of the data read from the radio and of the read-backs of verify, oldest first,
// each with its kind and channel count.
int CmdBackups() {
    std::string problem;
    const std::vector<BackupEntry> entries = ListBackups(theRadio(), problem);
    if (!problem.empty()) {
        std::cerr << "Cannot read the backups folder:\n"
                  << BackupFolder() << '\n'
                  << problem << '\n';
        return 1;
    }
    std::cout << BackupFolder() << '\n';
    if (entries.empty()) std::cout << "  no backups\n";
    for (const BackupEntry& entry : entries) {
        std::cout << "  " << entry.name << "  " << kKindTexts[static_cast<int>(entry.kind)] << "  ";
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
                 "list the backups of the data read from the radio and of the read-backs of "
                 "verify, with their channel counts",
                 CmdBackups);
}
