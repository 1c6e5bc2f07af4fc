#include "files/backups.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <regex>
#include <tuple>

#include "model/image_map.h"
#include "model/radio_file_header.h"
#include "platform/atomic_save.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/folders.h"
#include "platform/host.h"
#include "platform/text.h"

namespace {

const char* const kKindPrefixes[] = {"", "verify-"};  // by BackupKind

// The prefix of its kind, the local time, and a number when one second saw more than one backup:
// "_02" and up, which sort after the plain name; "-2" and up from earlier versions still count.
const std::regex kBackupName(R"((verify-)?(\d{4}-\d{2}-\d{2}_\d{6})(?:[-_](\d{1,6}))?\.kvf)");

struct NamedBackup {
    std::string name;
    BackupKind kind;
    std::string stamp;
    int sequence;  // 1 for the first of its second
    bool operator<(const NamedBackup& o) const {
        return std::tie(stamp, sequence, name) < std::tie(o.stamp, o.sequence, o.name);
    }
};

constexpr std::size_t kPrivateBits = 022;  // written by group or others

// The reason a folder of the backups may not hold them; "" when it may.
std::string RefusalOf(const platform::FileStatus& folder) {
    if (folder.owner != platform::fileSystem().userId())
        return "The folder belongs to another user.";
    if (folder.mode & kPrivateBits)
        return "Other users may write in the folder; it must be yours alone (chmod 700).";
    return "";
}

// Nothing, with the problem set unless the folder is merely missing and need not be made.
std::unique_ptr<platform::Folder> Unusable(const std::error_code& error, bool make,
                                           std::string& problem) {
    if (make || error != std::errc::no_such_file_or_directory) problem = error.message() + ".";
    return nullptr;
}

// $XDG_DATA_HOME/kvclone/backups, held open, when it and its kvclone parent are this user's
// alone; the problem otherwise. With make, missing folders are made readable by this user only.
std::unique_ptr<platform::Folder> OpenBackups(bool make, std::string& problem) {
    if (make) platform::MakePrivateFolder(platform::UserDataFolder());
    std::error_code error;
    auto data = platform::fileSystem().openFolder(platform::UserDataFolder(), error);
    if (!data) return Unusable(error, make, problem);
    if (!(problem = RefusalOf(data->status())).empty()) return nullptr;
    if (!make && data->statusOf("backups").kind == platform::FileKind::Missing) return nullptr;
    auto backups = data->openFolder("backups", error);
    if (!backups) return Unusable(error, make, problem);
    problem = RefusalOf(backups->status());
    return problem.empty() ? std::move(backups) : nullptr;
}

std::vector<NamedBackup> BackupsIn(platform::Folder& folder, std::error_code& error) {
    std::vector<NamedBackup> found;
    std::smatch parts;
    for (const std::string& name : folder.names(error)) {
        if (!std::regex_match(name, parts, kBackupName) ||
            folder.statusOf(name).kind != platform::FileKind::Regular)
            continue;
        const BackupKind kind = parts[1].matched ? BackupKind::ReadBack : BackupKind::Read;
        found.push_back({name, kind, parts[2], parts[3].matched ? std::stoi(parts[3]) : 1});
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The k-th free name of the second: the plain one, then _02, _03 ...
std::string BackupName(BackupKind kind, const std::string& stamp, int k) {
    const std::string number = std::to_string(k + 1);
    const std::string suffix = k == 0 ? "" : number.size() < 2 ? "_0" + number : "_" + number;
    return kKindPrefixes[static_cast<int>(kind)] + stamp + suffix + ".kvf";
}

// The oldest of the kind go first; the one just written stays whatever its name, so that a clock
// set back cannot make a read remove its own backup.
void RemoveOldBackups(platform::Folder& folder, BackupKind kind, const std::string& kept) {
    std::error_code error;
    std::vector<NamedBackup> backups = BackupsIn(folder, error);
    std::erase_if(backups, [&](const NamedBackup& b) { return b.kind != kind || b.name == kept; });
    if (error || backups.size() < kBackupsKept) return;
    for (std::size_t k = 0; k <= backups.size() - kBackupsKept; ++k) folder.remove(backups[k].name);
}

std::vector<std::uint8_t> BackupBlock(CRadio& radio, const std::uint8_t* image) {
    std::vector<std::uint8_t> block(layout::kBlockSize, 0);
    WriteNewHeader(block.data());
    std::memcpy(ImageOf(block.data()), image, layout::kImageSize);
    radio.BuildChannelSummary(block.data());
    return block;
}

// Into the folder held open: the name it got, or "" with the problem.
std::string SaveBackup(const std::vector<std::uint8_t>& block, BackupKind kind,
                       std::string& problem) {
    auto folder = OpenBackups(true, problem);
    if (!folder) return "";
    const std::string stamp =
        platform::LocalTimeText(platform::clock().calendarSeconds(), "%Y-%m-%d_%H%M%S");
    std::string name;
    std::error_code error;
    const auto nameFor = [&](int k) { return BackupName(kind, stamp, k); };
    if (platform::saveAsNewFile(*folder, nameFor, block.data(), block.size(), name, error) !=
        platform::SaveResult::Saved) {
        problem = error.message() + ".";
        return "";
    }
    RemoveOldBackups(*folder, kind, name);
    return name;
}

}  // namespace

std::string BackupFolder() {
    return platform::UserDataFolder() + "/backups";
}

void MakeBackupFolder() {
    std::string ignored;
    OpenBackups(true, ignored);
}

std::string BackupRadioImage(CRadio& radio, platform::Window* owner, const std::uint8_t* image,
                             BackupKind kind) {
    std::string problem;
    const std::string name = SaveBackup(BackupBlock(radio, image), kind, problem);
    if (name.empty()) {
        platform::host().messageBox(
            owner,
            platform::formatText("The backup of the data read from the radio could not be "
                                 "written:\n%s\n%s\n\nThe data read is kept all the same.",
                                 {BackupFolder(), problem}),
            radio.title, platform::Icon::Exclamation, platform::Buttons::Ok);
        return "";
    }
    return BackupFolder() + "/" + name;
}

std::vector<BackupEntry> ListBackups(CRadio& radio, std::string& problem) {
    std::vector<BackupEntry> entries;
    auto folder = OpenBackups(false, problem);
    if (!folder) return entries;
    std::error_code error;
    const std::vector<NamedBackup> backups = BackupsIn(*folder, error);
    if (error) {
        problem = error.message() + ".";
        return entries;
    }
    std::vector<std::uint8_t> block(layout::kBlockSize);
    for (const NamedBackup& backup : backups) {
        BackupEntry entry{backup.name, backup.kind};
        if (radio.ReadRadioFile(nullptr, block.data(), BackupFolder() + "/" + backup.name)) {
            entry.programmedChannels = 0;
            for (int i = 0; i < layout::kChannelCount; ++i)
                entry.programmedChannels += radio.IsChannelUsed(block.data(), i);
        }
        entries.push_back(entry);
    }
    return entries;
}
