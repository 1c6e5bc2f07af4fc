// "Select Frequency": every line of the import file, those the radio cannot hold with the reason,
// the choice of lines, where each chosen line will go, and their placement into the channels.
#include <string>

#include "exchange/import_dialogs.h"
#include "exchange/import_session.h"
#include "model/import_entry.h"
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

void Tell(Dialog& dialog, const ExchangeNotice& notice) {
    platform::host().messageBox(&dialog, notice.text, notice.caption, notice.icon,
                                platform::Buttons::Ok);
}

// The list lets go of the session's lines before the dialog goes, whatever the window still
// draws while it closes.
void End(Dialog& dialog, std::intptr_t result) {
    dialog.setLines(IdcImportLines, 0, {});
    dialog.end(result);
}

// The session plans the selected lines from the start and with the overwrite choice shown; the
// counts and the list show the plan.
void Replan(Dialog& dialog, ImportSelection& selection) {
    ImportSession& session = selection.session;
    session.plan(dialog.selectedItems(IdcImportLines),
                 LeadingNumber(dialog.text(IdcStartingMemory)), dialog.isChecked(IdcOverwrite));
    ShowCount(dialog, IdcSelectedCount, session.chosenCount());
    ShowCount(dialog, IdcAvailableCount, static_cast<std::size_t>(session.available()));
    dialog.linesChanged(IdcImportLines);
}

// A line the radio cannot hold is not selected, whatever the user or Select All touched.
void DropRefusedLines(Dialog& dialog, const ImportSession& session) {
    for (const int line : dialog.selectedItems(IdcImportLines))
        if (!session.isImportable(static_cast<std::size_t>(line)))
            dialog.selectItems(IdcImportLines, line, line, false);
}

// Selects every line the radio can hold, a run of them at a time.
void SelectAll(Dialog& dialog, const ImportSession& session) {
    const auto count = static_cast<int>(session.lineCount());
    for (int first = 0; first < count;) {
        while (first < count && !session.isImportable(first)) ++first;
        int last = first;
        while (last < count && session.isImportable(last)) ++last;
        if (first < last) dialog.selectItems(IdcImportLines, first, last - 1, true);
        first = last;
    }
}

void StartSelectDialog(Dialog& dialog, ImportSelection& selection) {
    for (int id : {IdcGroup1, IdcGroup2, IdcImportToBox}) dialog.show(id, false);
    ImportSession& session = selection.session;
    dialog.setCaption(platform::formatText(kImportDataCaption, {session.fileName()}));
    dialog.setText(IdcStartingMemory, std::to_string(session.proposedStart()));
    CenterDialog(dialog);
    if (const ExchangeNotice notice = session.readLines(selection.capacity); notice.given()) {
        Tell(dialog, notice);
        End(dialog, -1);
        return;
    }
    dialog.setLines(IdcImportLines, static_cast<int>(session.lineCount()),
                    [&session](int line) { return session.listed(line).shown(); });
    ShowCount(dialog, IdcInListCount, session.lineCount());
    Replan(dialog, selection);
    if (const ExchangeNotice notice = session.unlistedNotice(); notice.given())
        Tell(dialog, notice);
}

void Place(Dialog& dialog, ImportSelection& selection) {
    Replan(dialog, selection);
    const ImportStoring storing = selection.session.store();
    Tell(dialog, storing.notice);
    switch (storing.outcome) {
        case ImportOutcome::StartBelowOne:
            dialog.setText(IdcStartingMemory, "1");
            Replan(dialog, selection);
            return;
        case ImportOutcome::DoesNotFit:
            return;
        case ImportOutcome::NothingChosen:
            End(dialog, -1);
            return;
        case ImportOutcome::Stored:
            End(dialog, 1);
            return;
    }
}

}  // namespace

std::intptr_t DLGPROCSELECTLIST(ImportSelection& selection, Dialog& dialog,
                                const platform::Message& message) {
    if (std::holds_alternative<platform::InitDialog>(message)) {
        StartSelectDialog(dialog, selection);
        return 1;
    }
    const auto* command = std::get_if<platform::Command>(&message);
    if (!command) return 0;
    if (command->id == IdcImportLines) {
        DropRefusedLines(dialog, selection.session);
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
            dialog.selectItems(IdcImportLines, 0,
                               static_cast<int>(selection.session.lineCount()) - 1, false);
            if (command->id == IdcSelectAll) SelectAll(dialog, selection.session);
            Replan(dialog, selection);
            return 1;
        case IdcOverwrite:
            Replan(dialog, selection);
            return 1;
        case platform::IDHELP:
            selection.session.radio().ShowHelpTopic(dialog, HelpSelectList);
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
