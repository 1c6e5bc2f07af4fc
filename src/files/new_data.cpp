#include "files/new_data.h"

#include <cstring>
#include <filesystem>

#include "model/data_set.h"
#include "model/radio_file_header.h"
#include "model/image_map.h"
#include "model/undo_history.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/folders.h"

namespace {

constexpr const char* kUntitledName = "NONAME.kvf";
// Enough for every read of a day; past it the name is offered as it is, and Save As asks.
constexpr int kMostNamesADay = 99;

// "KV-640 2026-12-25.kvf" for today, or "KV-640 2026-12-25 (2).kvf" and on when the data folder
// holds that file already.
std::string NewReceivedName(const CRadio& radio) {
    const std::string stem = radio.modelName + " " +
                             platform::LocalTimeText(platform::clock().calendarSeconds(), "%Y-%m-%d");
    std::string name = stem + ".kvf";
    for (int n = 2; n <= kMostNamesADay; ++n) {
        const std::string path = (std::filesystem::path(radio.file.dataDir) / name).string();
        if (platform::fileSystem().status(path).kind == platform::FileKind::Missing) break;
        name = stem + " (" + std::to_string(n) + ").kvf";
    }
    return name;
}

}  // namespace

void WriteNewDataSet(CRadio& radio, std::uint8_t* block) {
    std::memset(block, 0, layout::kBlockSize);
    WriteNewHeader(block);
    radio.LoadDefaultImage(ImageOf(block));
}

void NameUntitled(CRadio& radio) {
    NameUntitledAs(radio, kUntitledName);
}

void NameUntitledAs(CRadio& radio, const std::string& title) {
    radio.file.fileTitle = title;
    // Joined as a path, so an empty data directory gives the name alone rather than a root path.
    radio.file.filePath = (std::filesystem::path(radio.file.dataDir) / title).string();
    radio.file.untitled = true;
}

void TakeReceivedData(CRadio& radio) {
    NameUntitled(radio);
    radio.file.dialogFileTitle = NewReceivedName(radio);
    radio.file.modified = true;
    radio.RefreshView();
    radio.data.history.Reset(radio.data.RadioBuffer, false);
}
