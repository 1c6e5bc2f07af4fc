/*
 * Checks the channels of RadioBuffer against the band plan of the chosen region and lists what it
 * finds in a modal dialog. The findings are not kept between messages: filling the list and
 * answering a double click both run the check again. A line is tied to its channel by position
 * alone, so the list must be refilled after an edit before another line is used.
 */
#include "memory/channel_plan_dialog.h"

#include <vector>

#include "model/channel_plan_check.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "platform/center_dialog.h"
#include "platform/host.h"
#include "resources/dlg_check_channels.h"

namespace {

// "2 findings over the band plan of IARU Region 1: 1 problem, 1 note"
std::string Heading(const std::vector<PlanFinding>& findings, int region) {
    int problems = 0;
    for (const PlanFinding& f : findings) problems += f.severity == Severity::Problem;
    // The singular goes with exactly one, so zero reads "0 problems". Findings that are not
    // problems count as notes: 3 findings with 1 problem give "1 problem, 2 notes".
    const auto count = [](std::size_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    const std::string over = " over the band plan of IARU Region " + std::to_string(region);
    if (findings.empty()) return "No findings" + over + ".";
    return count(findings.size(), "finding", "findings") + over + ": " +
           count(problems, "problem", "problems") + ", " +
           count(findings.size() - problems, "note", "notes") +
           ". Double-click a line to edit its channel.";
}

std::vector<PlanFinding> CurrentFindings(CRadio& radio) {
    return CheckChannelPlan(radio, radio.data.RadioBuffer, PlanOfRegion(ChosenRegion(radio)));
}

// The list shows the findings of RadioBuffer as it is now, line k the k-th finding.
void FillFindings(platform::Dialog& dialog, CRadio& radio) {
    const std::vector<PlanFinding> findings = CurrentFindings(radio);
    dialog.setText(IdcCheckHeading, Heading(findings, PlanOfRegion(ChosenRegion(radio)).region));
    // Redrawing is off while the list is emptied and refilled, so that it is painted once and not
    // line by line.
    dialog.setRedraw(IdcCheckList, false);
    dialog.clearItems(IdcCheckList);
    for (const PlanFinding& f : findings) dialog.addItem(IdcCheckList, FindingLine(f));
    dialog.setRedraw(IdcCheckList, true);
}

}  // namespace

void ShowChannelCheck(CRadio& radio, platform::Window* owner) {
    platform::host().runModal(
        owner, DlgCheckChannels,
        [&radio](platform::Dialog& d, const platform::Message& m) {
            return DLGPROCCHECKCHANNELS(radio, d, m);
        },
        0);
}

std::intptr_t DLGPROCCHECKCHANNELS(CRadio& radio, platform::Dialog& dialog,
                                   const platform::Message& message) {
    if (std::holds_alternative<platform::InitDialog>(message)) {
        CenterDialog(dialog);
        FillFindings(dialog, radio);
        return 1;
    }
    const auto* command = std::get_if<platform::Command>(&message);
    if (command && command->id == IdcCheckList &&
        command->notify == platform::Notify::DoubleClicked) {
        // This must run before the edit, while RadioBuffer still holds the data the list was
        // filled from; otherwise the line number could pick another finding.
        const std::vector<PlanFinding> findings = CurrentFindings(radio);
        const int line = dialog.selection(IdcCheckList);
        // Without a valid selection there is no finding to index, and the message still counts as
        // handled.
        if (line < 0 || line >= static_cast<int>(findings.size())) return 1;
        radio.EditMemory(&dialog, findings[line].index);
        radio.ShowCaption();  // a stored edit is unsaved data at once, not when the list closes
        // The result of the edit is not looked at, so the list is refilled after a cancel too.
        FillFindings(dialog, radio);
        return 1;
    }
    if (!platform::AsksToClose(message)) return 0;
    dialog.end(0);
    return 1;
}
