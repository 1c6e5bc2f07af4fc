/*
 * Builds the model-independent part of the radio object. Construction sets the help path and
 * settings key; a model's constructor then names its settings section and calls ReadSettings,
 * which needs both names.
 */
#include "radio/radio.h"

#include <cstdlib>
#include <filesystem>

#include "platform/host.h"
#include "radio/port_setting.h"

namespace {

// The help file sits beside the program.
std::string HelpPathBeside(const std::string& modulePath) {
    const std::string module = modulePath.substr(0, kPathLength + 1);
    const auto slash = module.find_last_of("/\\");
    if (slash == std::string::npos) return "KVCLONE.hlp";
    // The slash is kept: C:\KV\prog.exe gives C:\KV\KVCLONE.hlp.
    return module.substr(0, slash + 1) + "KVCLONE.hlp";
}

}  // namespace

std::string FileTitleAs(const RadioFileState& file, const std::string& extension) {
    // Only the last extension is replaced: trip.v2.dat with .pdf gives trip.v2.pdf.
    return std::filesystem::path(file.fileTitle).replace_extension(extension).string();
}

// The leading decimal number of the setting; anything else, and any negative value, is 0.
int ConfiguredPortNumber(const std::string& settingsSection) {
    const std::string text =
        platform::host().profile().getString(settingsSection, "Com", "0", kComSettingLength);
    // atoi stops at the first non-digit, so "3x" gives 3 but "COM3" gives 0.
    const int value = std::atoi(text.c_str());
    return value < 0 ? 0 : value;
}

CRadio::CRadio(DataSet& data)
    : data(data), helpPath(HelpPathBeside(platform::host().modulePath())), dataDirKey("DataDir") {}

CRadio::~CRadio() = default;

void CRadio::ShowHelpTopic(platform::Window& owner, int context) {
    platform::host().showHelp(&owner, helpPath, {platform::HelpRequest::Context, context, ""});
}

void CRadio::ReadSettings() {
    auto& profile = platform::host().profile();
    // Without a stored folder this is empty, and paths joined to it stay relative.
    file.dataDir = profile.getString(settingsSection, dataDirKey, "", kDataDirLength);
}

void CRadio::PanelToBuffer(std::uint8_t* buffer) {
    // With no operations set, the buffer keeps its contents.
    if (windows.panelOperations) windows.panelOperations->PanelToBuffer(buffer);
}

void CRadio::BufferToPanel(const std::uint8_t* buffer) {
    if (windows.panelOperations) windows.panelOperations->BufferToPanel(buffer);
}
