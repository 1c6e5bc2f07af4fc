// File > Merge: the other radio file is chosen and loaded, and the dialog "DlgMergeMem" shows
// what it offers, lets the user filter it and places the chosen channels.
#include "exchange/merge_dialog.h"

#include <string>

#include "exchange/merge_source.h"
#include "platform/center_dialog.h"
#include "platform/host.h"
#include "platform/text.h"
#include "radio/radio.h"
#include "resources/dialogs.h"
#include "resources/help_contexts.h"

namespace {

constexpr int kKeyFieldLimit = 31;

// The candidates under the filters: the count selected, and the channels the radio cannot hold.
MergeSummary ShowCandidates(const MergeRun& run, platform::Dialog& dialog) {
    // The summary follows the options in the run, so callers store a changed filter there before
    // calling.
    const MergeSummary summary = run.summary();
    // Redrawing is held back while the list is refilled, so a long list is not painted row by row;
    // it must be switched on again afterwards.
    dialog.setRedraw(IdcMergeRefused, false);
    dialog.clearItems(IdcMergeRefused);
    for (const MergeCandidate& refused : summary.refused)
        dialog.addItem(IdcMergeRefused, refused.refusedLine());
    dialog.setRedraw(IdcMergeRefused, true);
    dialog.setText(IdcMergeSelected, std::to_string(summary.selected));
    return summary;
}

void ShowSource(MergeRun& run, platform::Dialog& dialog) {
    MergeOptions& o = run.options;
    CenterDialog(dialog);
    dialog.setTextLimit(IdcMergeKey, kKeyFieldLimit);
    // The key that came with the options goes through the same function as a typed one, before the
    // first summary filters by it.
    SetMergeKey(o, o.key);
    const MergeSummary summary = ShowCandidates(run, dialog);
    // The start is proposed afresh whenever the dialog opens, replacing any value in the options,
    // while the key, the filters and the overwrite choice are shown as they came in.
    o.start = run.proposedStart();

    dialog.setText(IdcMergeRadioType, platform::formatText("Radio Type: %s", {summary.radioType}));
    dialog.setText(IdcMergeAvailable, std::to_string(summary.available));
    dialog.setText(IdcMergeKey, o.key);
    dialog.setCheck(IdcMergeUseKey, o.useKey);
    dialog.setCheck(IdcMergeHamOnly, o.hamOnly);
    dialog.setText(IdcMergeStart, std::to_string(o.start));
    dialog.setCheck(IdcMergeOverwrite, o.overwrite);
}

// Start and overwrite are read from the controls only now, since OnCommand does not follow changes
// to them. An illegal start or a lack of room leaves the dialog open for another try; the other
// two outcomes close it.
void Merge(MergeRun& run, platform::Dialog& dialog) {
    const MergeApplied applied = run.apply(MergeChannelNumber(dialog.text(IdcMergeStart)),
                                           dialog.isChecked(IdcMergeOverwrite));
    if (applied.notice.given())
        platform::host().messageBox(run.radio.windows.main, applied.notice.text,
                                    applied.notice.caption, applied.notice.icon,
                                    platform::Buttons::Ok);
    switch (applied.outcome) {
        case MergeOutcome::IllegalStart:
            dialog.focusControl(IdcMergeStart);
            return;
        case MergeOutcome::CannotFit:
            return;
        case MergeOutcome::NothingSelected:
            dialog.end(-1);
            return;
        case MergeOutcome::Merged:
            // Only this outcome ends the dialog with 0, which tells MergeFromFile to refresh the
            // view.
            dialog.end(0);
            return;
    }
}

std::intptr_t OnCommand(MergeRun& run, platform::Dialog& dialog, const platform::Command& command) {
    MergeOptions& o = run.options;
    // The key field is handled first because its Changed notification would be dropped by the test
    // for clicks below.
    if (command.id == IdcMergeKey) {
        if (command.notify != platform::Notify::Changed) return 0;
        SetMergeKey(o, dialog.text(IdcMergeKey));
        // The key is stored at each change, but the candidates are worked out again only while the
        // key filter is on. Ticking the filter later applies the key already stored.
        if (o.useKey) ShowCandidates(run, dialog);
        return 1;
    }
    if (command.notify != platform::Notify::Clicked) return 0;
    switch (command.id) {
        case IdcMergeUseKey:
        case IdcMergeHamOnly:
            (command.id == IdcMergeUseKey ? o.useKey : o.hamOnly) = dialog.isChecked(command.id);
            // Either filter changes which channels are candidates, so the selected count and the
            // refused list are both rebuilt from the option just stored.
            ShowCandidates(run, dialog);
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

// Closing the window counts as Cancel and ends with -1. A result of 0 from this procedure means
// the message was not handled, unlike the 0 passed to end, which means merged.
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

// The source is released as the run ends.
void CRadio::MergeFromFile(MergeOptions& options) {
    MergeRun run(*this, options);
    // When no source is loaded, the dialog is not opened and the view stays as it is.
    if (!LoadMergeSource(run)) return;
    const std::intptr_t result = platform::host().runModal(
        windows.main, DlgMergeMem,
        [&run](platform::Dialog& d, const platform::Message& m) {
            return DLGPROCMERGEMEM(run, d, m);
        },
        0);
    if (result == 0) RefreshView();
}
