// The data set behind the File menu: a new untitled set, and the view that shows it.
#include <cstring>
#include <filesystem>

#include "files/radio_file_header.h"
#include "model/image_map.h"
#include "platform/main_window.h"
#include "platform/text.h"
#include "radio/radio.h"

namespace {
constexpr const char* kUntitledName = "NONAME.kvf";
}

void CRadio::ResetData() {
    std::memset(RadioBuffer, 0, sizeof RadioBuffer);
    WriteNewHeader(RadioBuffer);
    LoadDefaultImage(ImageOf(RadioBuffer));
    fileTitle = kUntitledName;
    // Joined as a path, so an empty data directory gives the name alone rather than a root path.
    filePath = (std::filesystem::path(dataDir) / kUntitledName).string();
    modified = 0;
    untitled = 1;
    RefreshView();
    std::memcpy(TransferBuffer, RadioBuffer, sizeof RadioBuffer);
}

void CRadio::RefreshView() {
    BufferToPanel(RadioBuffer);
    if (auto* window = appWindows().main)
        window->setCaption(platform::formatText("%s - %s", {title, fileTitle}));
    BuildChannelSummary(RadioBuffer);
}
