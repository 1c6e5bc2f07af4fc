// File > Merge: the other radio file is chosen and loaded, and the dialog "DlgMergeMem" shows
// what it offers, lets the user filter it and places the chosen channels.
#include "exchange/merge_dialog.h"

#include <charconv>
#include <string>

#include "exchange/merge_source.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "platform/center_dialog.h"
#include "platform/host.h"
#include "platform/text.h"
#include "radio/radio.h"
#include "resources/dialogs.h"
#include "resources/help_contexts.h"

namespace {

constexpr int kKeyFieldLimit = 31;

// The channel number typed into a field: digits, perhaps with blanks around them; 0 for
// anything else.
int ChannelNumber(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return 0;
    const std::size_t last = text.find_last_not_of(' ');
    int value = 0;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    const auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc{} && stop == end && value >= 0 ? value : 0;
}

std::string RefusedLine(int sourceChannel, const std::string& reason) {
    return "Channel " + std::to_string(sourceChannel) + ": " + reason;
}

void Report(const CRadio& radio, const std::string& text, platform::Icon icon) {
    platform::host().messageBox(radio.windows.main, text, radio.title, icon, platform::Buttons::Ok);
}

void ShowSource(MergeRun& run, platform::Dialog& dialog) {
    CRadio& radio = run.radio;
    MergeOptions& o = run.options;
    CenterDialog(dialog);
    dialog.setTextLimit(IdcMergeKey, kKeyFieldLimit);
    SetMergeKey(o, o.key);
    int available = 0;
    for (int n = 1; n <= run.source->header.channelCount; ++n)
        available += radio.IsMergeableChannel(run, n);
    radio.CountMergeSelection(run, dialog);
    int length = 0;
    o.start = radio.FindFreeBlock(run.radio.data.RadioBuffer, length);

    dialog.setText(IdcMergeRadioType,
                   platform::formatText("Radio Type: %s", {run.source->header.modelName}));
    dialog.setText(IdcMergeAvailable, std::to_string(available));
    dialog.setText(IdcMergeKey, o.key);
    dialog.setCheck(IdcMergeUseKey, o.useKey);
    dialog.setCheck(IdcMergeHamOnly, o.hamOnly);
    dialog.setText(IdcMergeStart, std::to_string(o.start));
    dialog.setCheck(IdcMergeOverwrite, o.overwrite);
}

void Merge(MergeRun& run, platform::Dialog& dialog) {
    CRadio& radio = run.radio;
    MergeOptions& o = run.options;
    const int channels = radio.ChannelCount(run.radio.data.RadioBuffer);
    const int start = ChannelNumber(dialog.text(IdcMergeStart));
    if (start < 1 || start >= channels) {
        Report(run.radio, "Illegal Start Channel", platform::Icon::Stop);
        dialog.focusControl(IdcMergeStart);
        return;
    }
    if (o.selected == 0) {
        Report(run.radio, "No memories selected for merge", platform::Icon::Information);
        dialog.end(-1);
        return;
    }
    o.overwrite = dialog.isChecked(IdcMergeOverwrite);
    const int capacity = o.overwrite ? channels - start + 1
                                     : radio.CountFreeFrom(run.radio.data.RadioBuffer, start, 1);
    if (capacity < o.selected) {
        Report(run.radio,
               "Cannot fit selected memories.\nUse lower start channel, and/or select overwrite.",
               platform::Icon::Stop);
        return;
    }
    o.start = start;
    radio.MergeChannels(run, run.radio.data.RadioBuffer);
    radio.ClearEditMark(run.radio.data.RadioBuffer);
    radio.file.modified = true;
    dialog.end(0);
}

std::intptr_t OnCommand(MergeRun& run, platform::Dialog& dialog, const platform::Command& command) {
    MergeOptions& o = run.options;
    if (command.id == IdcMergeKey) {
        if (command.notify != platform::Notify::Changed) return 0;
        SetMergeKey(o, dialog.text(IdcMergeKey));
        if (o.useKey) run.radio.CountMergeSelection(run, dialog);
        return 1;
    }
    if (command.notify != platform::Notify::Clicked) return 0;
    switch (command.id) {
        case IdcMergeUseKey:
        case IdcMergeHamOnly:
            (command.id == IdcMergeUseKey ? o.useKey : o.hamOnly) = dialog.isChecked(command.id);
            run.radio.CountMergeSelection(run, dialog);
            return 1;
        case platform::IDHELP:
            run.radio.ShowHelpTopic(dialog, HelpMerge);
            return 1;
        case platform::IDOK:
            Merge(run, dialog);
            return 1;
        case platform::IDCANCEL:
            dialog.end(-1);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

std::intptr_t DLGPROCMERGEMEM(MergeRun& run, platform::Dialog& dialog,
                              const platform::Message& message) {
    if (std::holds_alternative<platform::InitDialog>(message)) {
        ShowSource(run, dialog);
        return 1;
    }
    if (const auto* command = std::get_if<platform::Command>(&message))
        return OnCommand(run, dialog, *command);
    if (std::holds_alternative<platform::CloseRequest>(message)) {
        dialog.end(-1);
        return 1;
    }
    return 0;
}

// Counts the candidates and lists the channels that pass the filters but that the radio cannot
// hold.
int CRadio::CountMergeSelection(MergeRun& run, platform::Dialog& dialog) {
    int selected = 0;
    dialog.setRedraw(IdcMergeRefused, false);
    dialog.clearItems(IdcMergeRefused);
    for (int n = 1; run.source && n <= run.source->header.channelCount; ++n) {
        if (!PassesMergeFilters(*this, run, n)) continue;
        if (const std::string reason = MergeRefusal(*this, run, n); !reason.empty())
            dialog.addItem(IdcMergeRefused, RefusedLine(n, reason));
        else
            ++selected;
    }
    dialog.setRedraw(IdcMergeRefused, true);
    run.options.selected = selected;
    dialog.setText(IdcMergeSelected, std::to_string(selected));
    return selected;
}

// The source is released as the run ends.
void CRadio::MergeFromFile(MergeOptions& options) {
    MergeRun run(*this, options);
    if (!LoadMergeSource(run)) return;
    const std::intptr_t result = platform::host().runModal(
        windows.main, DlgMergeMem,
        [&run](platform::Dialog& d, const platform::Message& m) {
            return DLGPROCMERGEMEM(run, d, m);
        },
        0);
    if (result == 0) RefreshView();
}
