// "Select Frequency": every line of the import file the radio can take, the choice of lines and
// of the first channel, and the placement of the chosen lines into consecutive channels.
#include <new>
#include <string>
#include <vector>

#include "exchange/exchange_text.h"
#include "exchange/import_dialogs.h"
#include "exchange/import_entry.h"
#include "exchange/import_fields.h"
#include "model/image_map.h"
#include "platform/center_dialog.h"
#include "platform/host.h"
#include "platform/text.h"
#include "resources/dialogs.h"

namespace {

using platform::Dialog;

// The entries of the listed lines; list line k shows entry k.
std::vector<ImportEntry> entries;

void ShowCount(Dialog& dialog, int id, std::size_t count) {
    dialog.setText(id, std::to_string(count));
}

std::string ToneText(std::uint16_t tone) {
    return tone == 0 || tone >= 9999 ? "     " : HertzText(tone);
}

void Fail(Dialog& dialog, const std::string& text, const char* caption, platform::Icon icon) {
    platform::host().messageBox(&dialog, text, caption, icon, platform::Buttons::Ok);
}

bool ListLines(Dialog& dialog) {
    CRadio& radio = theRadio();
    ImportSettings& settings = importSettings();
    std::size_t inList = settings.lineCount;
    settings.file.rewind();
    std::string line;
    if (settings.firstLineHeaders) {
        if (!settings.file.readLine(line)) {
            Fail(dialog, platform::formatText("Error reading file: %s", {settings.fileName}),
                 "File error", platform::Icon::None);
            return false;
        }
        --inList;
    }
    dialog.setCaption(platform::formatText("Import Data - %s", {settings.fileName}));
    ShowCount(dialog, IdcInListCount, inList);
    int length = 0;
    const int start = radio.FindFreeBlock(RadioBuffer, length);
    dialog.setText(IdcStartingMemory, std::to_string(start));
    ShowCount(dialog, IdcAvailableCount, static_cast<std::size_t>(radio.ChannelCount(RadioBuffer)));
    dialog.setRedraw(IdcImportLines, false);
    while (settings.file.readLine(line)) {
        ImportEntry entry = ReadImportLine(radio, line, settings);
        if (!radio.IsImportFrequencyValid(static_cast<Khz>(entry.rxFrequency))) continue;
        dialog.addItem(IdcImportLines, ImportListLine(entry));
        entries.push_back(std::move(entry));
    }
    dialog.setRedraw(IdcImportLines, true);
    ShowCount(dialog, IdcInListCount, entries.size());
    ShowCount(dialog, IdcSelectedCount, 0);
    return true;
}

void StartSelectDialog(Dialog& dialog) {
    for (int id : {IdcGroup1, IdcGroup2, IdcImportToBox}) dialog.show(id, false);
    try {
        entries.clear();
        entries.reserve(importSettings().lineCount);
    } catch (const std::bad_alloc&) {
        Fail(dialog, "Out of Memory", "ERROR", platform::Icon::None);
        dialog.end(-1);
        return;
    }
    ListLines(dialog);
    CenterDialog(dialog);
}

void Finish(Dialog& dialog, std::intptr_t result) {
    entries.clear();
    entries.shrink_to_fit();
    dialog.end(result);
}

void ShowSelectedCount(Dialog& dialog) {
    ShowCount(dialog, IdcSelectedCount, dialog.selectedItems(IdcImportLines).size());
}

void Place(Dialog& dialog) {
    CRadio& radio = theRadio();
    std::vector<const ImportEntry*> chosen;
    for (const int line : dialog.selectedItems(IdcImportLines))
        if (static_cast<std::size_t>(line) < entries.size() && entries[line].refusal.empty())
            chosen.push_back(&entries[line]);
    const std::int64_t start = LeadingNumber(dialog.text(IdcStartingMemory));
    if (start < 1) {
        Fail(dialog, "Starting channel cannot be less than one.", "Import Error",
             platform::Icon::Exclamation);
        dialog.setText(IdcStartingMemory, "1");
        return;
    }
    const auto channels = PlanImportChannels(chosen, start, radio.ChannelCount(TransferBuffer));
    if (!channels) {
        Fail(dialog,
             "Too many frequencies are selected.\nDeselect some of the frequencies so that\n"
             "Selected is less that Available - Start.",
             "Import Error", platform::Icon::Exclamation);
        return;
    }
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        radio.importFirstPending = 1;
        radio.StoreImportedChannel(*chosen[i], (*channels)[i]);
    }
    radio.BuildChannelSummary(TransferBuffer);
    radio.modified = 1;
    Finish(dialog, 1);
}

}  // namespace

// A line the radio cannot hold shows why in place of its comment.
std::string ImportListLine(const ImportEntry& entry) {
    static const char kDuplexMarks[] = {' ', '-', '+', kPlusMinusSign};
    const std::string comment =
        entry.refusal.empty() ? entry.comment : "not imported: " + entry.refusal;
    return MegahertzText(entry.rxFrequency) + "\t" + kDuplexMarks[entry.duplex & 3] + "\t" +
           ToneText(entry.encodeTone) + "\t" + entry.name + "\t" + comment;
}

std::intptr_t DLGPROCSELECTLIST(Dialog& dialog, const platform::Message& message) {
    if (std::holds_alternative<platform::InitDialog>(message)) {
        StartSelectDialog(dialog);
        return 1;
    }
    const auto* command = std::get_if<platform::Command>(&message);
    if (!command) return 0;
    if (command->id == IdcImportLines) {
        ShowSelectedCount(dialog);
        return 1;
    }
    if (command->notify != platform::Notify::Clicked) return 0;
    switch (command->id) {
        case IdcSelectAll:
            dialog.selectItems(IdcImportLines, 0, static_cast<int>(entries.size()) - 1, true);
            ShowCount(dialog, IdcSelectedCount, entries.size());
            return 1;
        case IdcUnselectAll:
            dialog.selectItems(IdcImportLines, 0, static_cast<int>(entries.size()) - 1, false);
            ShowCount(dialog, IdcSelectedCount, 0);
            return 1;
        case platform::IDOK:
            Place(dialog);
            return 1;
        case platform::IDCANCEL:
            Finish(dialog, -1);
            return 1;
    }
    return 0;
}
