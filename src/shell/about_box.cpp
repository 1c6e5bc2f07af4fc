/*
 * Runs the modal about box and fills it from a version block. The block is bound into the dialog
 * procedure, which on initialisation walks a table of control ids and keys and sets the text of
 * each control whose key is found.
 */
#include "shell/about_box.h"

#include <array>

#include "platform/center_dialog.h"
#include "platform/host.h"
#include "resources/dialogs.h"

namespace {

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
    platform::host().runModal(owner, DlgAbout, AboutProcedure(block), 0);
}

// The block is captured by value because the returned procedure outlives this call's parameter.
platform::DialogProc AboutProcedure(VersionBlock block) {
    return [block](platform::Dialog& dialog, const platform::Message& message) {
        return DLGPROCABOUT(block, dialog, message);
    };
}

std::intptr_t DLGPROCABOUT(VersionBlock block, platform::Dialog& dialog,
                           const platform::Message& message) {
    if (std::holds_alternative<platform::InitDialog>(message)) {
        CenterDialog(dialog);
        for (const AboutLine& line : kAboutLines)
            ShowVersionString(dialog, block, line.id, line.key);
        return 1;
    }
    // OK ends the box with 0 and a close request with -1; a command from another control is left
    // unhandled.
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

int ShowVersionString(platform::Dialog& dialog, VersionBlock block, int id,
                      const std::string& key) {
    const auto value = FindVersionString(block, key);
    if (!value) return 0;
    // Only the version line gets a prefix: a value of "1.2" is shown as "Version 1.2".
    dialog.setText(id, id == kVersionControl ? "Version " + *value : *value);
    return 1;
}
