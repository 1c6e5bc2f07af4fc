// "Select Frequency": every line of the import file, those the radio cannot hold with the reason,
// the choice of lines, where each chosen line will go, and their placement into the channels.
#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "exchange/exchange_text.h"
#include "exchange/import_dialogs.h"
#include "exchange/import_placement.h"
#include "exchange/import_settings.h"
#include "exchange/stored_channel.h"
#include "model/channel_record.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "model/import_run.h"
#include "platform/center_dialog.h"
#include "platform/host.h"
#include "platform/text.h"
#include "resources/dialogs.h"
#include "resources/help_contexts.h"

namespace {

using platform::Dialog;

void ShowCount(Dialog& dialog, int id, std::size_t count) {
    dialog.setText(id, std::to_string(count));
}

void Tell(Dialog& dialog, const std::string& text, const char* caption, platform::Icon icon) {
    platform::host().messageBox(&dialog, text, caption, icon, platform::Buttons::Ok);
}

std::string Plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Why a line the readers let through is still one the radio cannot hold.
std::string RefusalOf(CRadio& radio, const ImportEntry& entry) {
    if (!entry.refusal.empty()) return entry.refusal;
    if (entry.rxFrequency == 0) return "no frequency";
    if (!radio.IsImportFrequencyValid(static_cast<Khz>(entry.rxFrequency)))
        return "outside the radio's bands";
    return "";
}

std::vector<bool> UsedChannels(CRadio& radio, const std::uint8_t* buffer) {
    std::vector<bool> used(static_cast<std::size_t>(UsableChannelCount(radio, buffer)));
    for (std::size_t index = 0; index < used.size(); ++index)
        used[index] = radio.IsChannelUsed(buffer, static_cast<int>(index)) != 0;
    return used;
}

// The list lets go of the selection's lines before the selection goes, whatever the window
// still draws while it closes.
void End(Dialog& dialog, std::intptr_t result) {
    dialog.setLines(IdcImportLines, 0, {});
    dialog.end(result);
}

// Reads every line after the header into the selection; false when the header cannot be read.
bool ReadLines(Dialog& dialog, ImportSelection& selection) {
    CRadio& radio = selection.radio;
    ImportSettings& settings = selection.settings;
    settings.file.rewind();
    std::string_view line;
    if (settings.firstLineHeaders && !settings.file.readLine(line)) {
        Tell(dialog, platform::formatText("Error reading file: %s", {settings.fileName}),
             "File error", platform::Icon::None);
        return false;
    }
    selection.lines.reserve(std::min(settings.file.countLines(), selection.capacity));
    while (settings.file.readLine(line)) {
        // A blank line (a spreadsheet's empty row, the end of a file) holds no channel.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (selection.lines.size() >= selection.capacity) {
            ++selection.unlisted;
            continue;
        }
        ImportEntry entry = ReadImportLine(radio, line, settings);
        entry.refusal = RefusalOf(radio, entry);
        selection.lines.add(entry);
    }
    // Every line is held in the list now; the file's text is not needed any more.
    settings.file.close();
    return true;
}

bool Overwrites(const Dialog& dialog) {
    return dialog.isChecked(IdcOverwrite);
}

std::int64_t StartOf(const Dialog& dialog) {
    return LeadingNumber(dialog.text(IdcStartingMemory));
}

// The chosen lines, the channel each will go to, and what is left available; the list shows
// the channels again.
void Replan(Dialog& dialog, ImportSelection& selection) {
    selection.chosen.clear();
    std::vector<int> named;
    for (const int line : dialog.selectedItems(IdcImportLines)) {
        if (!selection.lines.isImportable(static_cast<std::size_t>(line))) continue;
        selection.chosen.push_back(line);
        named.push_back(selection.lines.namedChannel(static_cast<std::size_t>(line)));
    }
    const std::int64_t start = StartOf(dialog);
    selection.plan = PlanImportChannels(named, start, selection.usedChannels, Overwrites(dialog));
    ShowCount(dialog, IdcSelectedCount, selection.chosen.size());
    ShowCount(dialog, IdcAvailableCount,
              static_cast<std::size_t>(
                  ImportCapacity(selection.usedChannels, start, Overwrites(dialog))));
    dialog.linesChanged(IdcImportLines);
}

// A line the radio cannot hold is not selected, whatever the user or Select All touched.
void DropRefusedLines(Dialog& dialog, const ImportSelection& selection) {
    for (const int line : dialog.selectedItems(IdcImportLines))
        if (!selection.lines.isImportable(static_cast<std::size_t>(line)))
            dialog.selectItems(IdcImportLines, line, line, false);
}

// Selects every line the radio can hold, a run of them at a time.
void SelectAll(Dialog& dialog, const ImportSelection& selection) {
    const auto count = static_cast<int>(selection.lines.size());
    for (int first = 0; first < count;) {
        while (first < count && !selection.lines.isImportable(first)) ++first;
        int last = first;
        while (last < count && selection.lines.isImportable(last)) ++last;
        if (first < last) dialog.selectItems(IdcImportLines, first, last - 1, true);
        first = last;
    }
}

// The line's channel (its label, "-" when it does not fit) before the line itself.
std::string ShownLine(CRadio& radio, const ImportSelection& selection, int line) {
    std::string channel;
    const auto chosen = std::lower_bound(selection.chosen.begin(), selection.chosen.end(), line);
    if (chosen != selection.chosen.end() && *chosen == line) {
        const int index =
            selection.plan[static_cast<std::size_t>(chosen - selection.chosen.begin())];
        channel = index == kNoChannel ? "-" : radio.ChannelLabel(radio.data.TransferBuffer, index);
    }
    return channel + "\t" + ImportListLine(selection.lines.entry(static_cast<std::size_t>(line)));
}

void StartSelectDialog(Dialog& dialog, ImportSelection& selection) {
    for (int id : {IdcGroup1, IdcGroup2, IdcImportToBox}) dialog.show(id, false);
    CRadio& radio = selection.radio;
    dialog.setCaption(platform::formatText(kImportDataCaption, {selection.settings.fileName}));
    int length = 0;
    dialog.setText(IdcStartingMemory,
                   std::to_string(radio.FindFreeBlock(radio.data.RadioBuffer, length)));
    selection.usedChannels = UsedChannels(radio, radio.data.TransferBuffer);
    CenterDialog(dialog);
    try {
        if (!ReadLines(dialog, selection)) return;
    } catch (const std::bad_alloc&) {
        Tell(dialog, "Out of Memory", "ERROR", platform::Icon::None);
        End(dialog, -1);
        return;
    }
    dialog.setLines(IdcImportLines, static_cast<int>(selection.lines.size()),
                    [&radio, &selection](int line) { return ShownLine(radio, selection, line); });
    ShowCount(dialog, IdcInListCount, selection.lines.size());
    Replan(dialog, selection);
    if (selection.unlisted > 0)
        Tell(dialog,
             platform::formatText(
                 "The file has more lines than the list holds: the first %s "
                 "are listed, and the %s after them are not imported.",
                 {std::to_string(selection.capacity), Plural(selection.unlisted, "line", "lines")}),
             "Import", platform::Icon::Exclamation);
}

// "Stored 3 channels: 11-12, 1A." and what was not imported.
std::string Summary(CRadio& radio, const ImportSelection& selection, std::vector<int> stored) {
    std::sort(stored.begin(), stored.end());
    std::string channels;
    for (std::size_t i = 0; i < stored.size();) {
        std::size_t j = i;
        while (j + 1 < stored.size() && stored[j + 1] == stored[j] + 1) ++j;
        if (!channels.empty()) channels += ", ";
        channels += radio.ChannelLabel(radio.data.TransferBuffer, stored[i]);
        if (j > i) channels += "-" + radio.ChannelLabel(radio.data.TransferBuffer, stored[j]);
        i = j + 1;
    }
    std::string text = "Stored " + Plural(stored.size(), "channel", "channels");
    text += stored.empty() ? "." : ": " + channels + ".";
    const std::size_t refused = selection.lines.size() - selection.lines.importableCount() +
                                (selection.chosen.size() - stored.size());
    if (refused > 0)
        text += "\nNot imported: " + Plural(refused, "line", "lines") + " the radio cannot hold.";
    if (selection.unlisted > 0)
        text += "\nNot imported: " + Plural(selection.unlisted, "line", "lines") +
                " past what the list holds.";
    return text;
}

void Place(Dialog& dialog, ImportSelection& selection) {
    CRadio& radio = selection.radio;
    Replan(dialog, selection);
    if (StartOf(dialog) < 1) {
        Tell(dialog, "Starting channel cannot be less than one.", "Import Error",
             platform::Icon::Exclamation);
        dialog.setText(IdcStartingMemory, "1");
        Replan(dialog, selection);
        return;
    }
    if (selection.chosen.empty()) {
        Tell(dialog, "No lines were selected, so nothing was imported.", "Import",
             platform::Icon::Information);
        End(dialog, -1);
        return;
    }
    if (std::ranges::count(selection.plan, kNoChannel) > 0) {
        Tell(dialog,
             Overwrites(dialog)
                 ? "Too many frequencies are selected.\nDeselect some of the frequencies so "
                   "that\nSelected is less that Available - Start."
                 : "Cannot fit selected memories.\nUse lower start channel, and/or select "
                   "overwrite.",
             "Import Error", platform::Icon::Exclamation);
        return;
    }
    std::vector<int> stored;
    for (std::size_t i = 0; i < selection.chosen.size(); ++i) {
        // Each line goes to the channel planned for it: a run of its own.
        ImportRun run;
        const ImportEntry entry =
            selection.lines.entry(static_cast<std::size_t>(selection.chosen[i]));
        if (radio.StoreImportedChannel(entry, selection.plan[i], run))
            stored.push_back(selection.plan[i]);
    }
    radio.BuildChannelSummary(selection.radio.data.TransferBuffer);
    radio.file.modified = true;
    Tell(dialog, Summary(radio, selection, stored), "Import", platform::Icon::Information);
    End(dialog, 1);
}

}  // namespace

// A line the radio cannot hold shows why in place of its comment.
std::string ImportListLine(const ImportEntry& entry) {
    static const char kDuplexMarks[] = {' ', '-', '+', kPlusMinusSign};
    const std::string comment =
        entry.refusal.empty() ? entry.comment : "not imported: " + entry.refusal;
    const std::string tone =
        entry.encodeTone == 0 || entry.encodeTone >= 9999 ? "     " : HertzText(entry.encodeTone);
    return MegahertzText(entry.rxFrequency) + "\t" + kDuplexMarks[entry.duplex & 3] + "\t" + tone +
           "\t" + entry.name + "\t" + comment;
}

std::intptr_t DLGPROCSELECTLIST(ImportSelection& selection, Dialog& dialog,
                                const platform::Message& message) {
    if (std::holds_alternative<platform::InitDialog>(message)) {
        StartSelectDialog(dialog, selection);
        return 1;
    }
    const auto* command = std::get_if<platform::Command>(&message);
    if (!command) return 0;
    if (command->id == IdcImportLines) {
        DropRefusedLines(dialog, selection);
        Replan(dialog, selection);
        return 1;
    }
    if (command->id == IdcStartingMemory && command->notify == platform::Notify::Changed) {
        Replan(dialog, selection);
        return 1;
    }
    if (command->notify != platform::Notify::Clicked) return 0;
    switch (command->id) {
        case IdcSelectAll:
        case IdcUnselectAll:
            dialog.selectItems(IdcImportLines, 0, static_cast<int>(selection.lines.size()) - 1,
                               false);
            if (command->id == IdcSelectAll) SelectAll(dialog, selection);
            Replan(dialog, selection);
            return 1;
        case IdcOverwrite:
            Replan(dialog, selection);
            return 1;
        case platform::IDHELP:
            selection.radio.ShowHelpTopic(dialog, HelpSelectList);
            return 1;
        case platform::IDOK:
            Place(dialog, selection);
            return 1;
        case platform::IDCANCEL:
            End(dialog, -1);
            return 1;
    }
    return 0;
}
