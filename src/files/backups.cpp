#include "files/backups.h"

#include <algorithm>
#include <cstring>
#include <regex>

#include "model/radio_file_header.h"
#include "model/image_map.h"
#include "platform/atomic_save.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/folders.h"
#include "platform/host.h"
#include "platform/text.h"

namespace {

// A backup's name sorts by its date: YYYY-MM-DD_HHMMSS.kvf, with -2, -3 ... added when one
// second saw more than one read.
const std::regex kBackupName(R"(\d{4}-\d{2}-\d{2}_\d{6}(-\d+)?\.kvf)");

std::vector<std::string> BackupNames() {
    std::vector<std::string> names;
    for (const std::string& name : platform::FileNamesIn(BackupFolder()))
        if (std::regex_match(name, kBackupName)) names.push_back(name);
    return names;  // sorted, so oldest first
}

std::string NewBackupName() {
    const std::string stamp =
        platform::LocalTimeText(platform::clock().calendarSeconds(), "%Y-%m-%d_%H%M%S");
    std::string name = stamp + ".kvf";
    for (int n = 2; platform::FileExists(BackupFolder() + "/" + name); ++n)
        name = stamp + "-" + std::to_string(n) + ".kvf";
    return name;
}

// The oldest go first; the one just written stays whatever its name, so that a clock set back
// cannot make a read remove its own backup.
void RemoveOldBackups(const std::string& kept) {
    std::vector<std::string> names = BackupNames();
    std::erase(names, kept);
    if (names.size() < kBackupsKept) return;
    for (std::size_t k = 0; k <= names.size() - kBackupsKept; ++k)
        platform::fileSystem().remove(BackupFolder() + "/" + names[k]);
}

}  // namespace

std::string BackupFolder() {
    return platform::UserDataFolder() + "/backups";
}

std::string BackupRadioImage(CRadio& radio, platform::Window* owner, const std::uint8_t* image) {
    std::vector<std::uint8_t> block(layout::kBlockSize, 0);
    WriteNewHeader(block.data());
    StampReceivedHeader(block.data());
    std::memcpy(ImageOf(block.data()), image, layout::kImageSize);
    radio.BuildChannelSummary(block.data());

    const std::string name = NewBackupName();
    const std::string path = BackupFolder() + "/" + name;
    const bool saved =
        platform::MakeFolders(BackupFolder()) &&
        platform::saveAtomically(path, block.data(), block.size()) == platform::SaveResult::Saved;
    if (!saved) {
        platform::host().messageBox(
            owner,
            platform::formatText("The backup of the data read from the radio could not be "
                                 "written:\n%s\n\nThe data read is kept all the same.",
                                 {path}),
            radio.title, platform::Icon::Exclamation, platform::Buttons::Ok);
        return "";
    }
    RemoveOldBackups(name);
    return path;
}

std::vector<BackupEntry> ListBackups(CRadio& radio) {
    std::vector<BackupEntry> entries;
    std::vector<std::uint8_t> block(layout::kBlockSize);
    for (const std::string& name : BackupNames()) {
        BackupEntry entry{name};
        if (radio.ReadRadioFile(nullptr, block.data(), BackupFolder() + "/" + name)) {
            entry.programmedChannels = 0;
            for (int i = 0; i < layout::kChannelCount; ++i)
                entry.programmedChannels += radio.IsChannelUsed(block.data(), i);
        }
        entries.push_back(entry);
    }
    return entries;
}
