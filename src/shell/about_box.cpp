#include "shell/about_box.h"

#include <array>

#include "platform/center_dialog.h"
#include "platform/host.h"
#include "resources/dialogs.h"

namespace {

// The block the open box reads; empty when the build carries none.
VersionBlock aboutBlock;

constexpr int kVersionControl = 102;

struct AboutLine {
    int id;
    const char* key;
};
// The key text and its letter case match the block's keys exactly.
constexpr std::array<AboutLine, 6> kAboutLines{{
    {101, "FileDescription"},
    {kVersionControl, "FileVersion"},
    {104, "CompanyName"},
    {105, "Address"},
    {106, "Support"},
    {103, "LegalCopyright"},
}};

}  // namespace

void ShowAbout(platform::Window* owner) {
    ShowAbout(owner, ProgramVersionBlock());
}

void ShowAbout(platform::Window* owner, VersionBlock block) {
    aboutBlock = block;
    platform::host().runModal(owner, DlgAbout, DLGPROCABOUT, 0);
    aboutBlock = {};
}

std::intptr_t DLGPROCABOUT(platform::Dialog& dialog, const platform::Message& message) {
    if (std::holds_alternative<platform::InitDialog>(message)) {
        CenterDialog(dialog);
        for (const AboutLine& line : kAboutLines) ShowVersionString(dialog, line.id, line.key);
        return 1;
    }
    if (const auto* command = std::get_if<platform::Command>(&message)) {
        if (command->id != platform::IDOK) return 0;
        dialog.end(0);
        return 1;
    }
    if (std::holds_alternative<platform::CloseRequest>(message)) {
        dialog.end(-1);
        return 1;
    }
    return 0;
}

int ShowVersionString(platform::Dialog& dialog, int id, const std::string& key) {
    const auto value = FindVersionString(aboutBlock, key);
    if (!value) return 0;
    dialog.setText(id, id == kVersionControl ? "Version " + *value : *value);
    return 1;
}
