#include <iostream>
#include <memory>

#include "json_output.h"
#include "subcommands.h"
#include "files/backups.h"
#include "radio/radio.h"

namespace {

void PrintBackupsJson(const std::vector<BackupEntry>& entries) {
    Json list = Json::array();
    for (const BackupEntry& entry : entries) {
        const bool readable = entry.programmedChannels >= 0;
        list.push_back({{"name", entry.name},
                        {"readable", readable},
                        {"programmed_channels",
                         readable ? Json(entry.programmedChannels) : Json(nullptr)}});
    }
    PrintJson({{"folder", BackupFolder()}, {"backups", list}});
}

// The backups of the data read from the radio, oldest first, with their channel counts.
int CmdBackups(bool json) {
    const std::vector<BackupEntry> entries = ListBackups(theRadio());
    if (json) {
        PrintBackupsJson(entries);
        return 0;
    }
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
    auto json = std::make_shared<bool>(false);
    auto* backups = commands.add(
        "backups", "list the backups of the data read from the radio, with their channel counts",
        [json] { return CmdBackups(*json); });
    AddJsonFlag(backups, *json,
                "folder and backups, oldest first, each with name, readable and "
                "programmed_channels (null when it cannot be read)");
}
