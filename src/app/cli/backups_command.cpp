/*
 * Adds the "backups" subcommand, which lists the stored backups as text or as JSON.
 * AddBackupsCommand registers a callback and the JSON flag; when the command runs, the callback
 * hands the flag's value to CmdBackups, which fetches the list once and prints it in one of the
 * two forms. In both, a negative channel count marks a backup that cannot be read.
 */
#include <iostream>
#include <memory>

#include "files/backups.h"
#include "json_output.h"
#include "radio/radio.h"
#include "subcommands.h"

namespace {

// Indexed by the enum's value, so a new kind needs its text here at the same position.
const char* const kKindTexts[] = {"read", "verify read-back"};  // by BackupKind

void PrintBackupsJson(const std::vector<BackupEntry>& entries) {
    Json list = Json::array();
    for (const BackupEntry& entry : entries) {
        // Zero is a readable backup without programmed channels; only a negative count becomes
        // null.
        const bool readable = entry.programmedChannels >= 0;
        list.push_back(
            {{"name", entry.name},
             {"kind", kKindTexts[static_cast<int>(entry.kind)]},
             {"readable", readable},
             {"programmed_channels", readable ? Json(entry.programmedChannels) : Json(nullptr)}});
    }
    PrintJson({{"folder", BackupFolder()}, {"backups", list}});
}

// The backups of the data read from the radio and of the read-backs of verify, oldest first,
// each with its kind and channel count.
int CmdBackups(CRadio& radio, bool json) {
    std::string problem;
    const std::vector<BackupEntry> entries = ListBackups(radio, problem);
    // Tested before anything is printed, so a failure leaves standard output empty in either form.
    // An empty folder is no failure and returns 0.
    if (!problem.empty()) {
        std::cerr << "Cannot read the backups folder:\n"
                  << BackupFolder() << '\n'
                  << problem << '\n';
        return 1;
    }
    if (json) {
        PrintBackupsJson(entries);
        return 0;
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
    // Shared with the callback, which runs after this function has returned and needs the flag to
    // be still alive.
    auto json = std::make_shared<bool>(false);
    auto* backups = commands.add("backups",
                                 "list the backups of the data read from the radio and of the "
                                 "read-backs of verify, with their channel counts",
                                 [json](CRadio& radio) { return CmdBackups(radio, *json); });
    AddJsonFlag(backups, *json,
                "folder and backups, oldest first, each with name, kind (\"read\" or \"verify "
                "read-back\"), readable and programmed_channels (null when it cannot be read)");
}
