/*
 * Compares the data in the program with a radio file and lists the differences in a modal dialog.
 * CompareWithFile picks and reads the file, builds the view and hands it to ShowComparison, which
 * passes its address to the dialog procedure as the init parameter. The current data is only read,
 * so cancelling or a failed read changes nothing.
 */
#include "files/compare_dialog.h"

#include "files/radio_file_dialog.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "platform/center_dialog.h"
#include "platform/host.h"
#include "resources/dlg_compare.h"

void ShowComparison(platform::Window* owner, const ComparisonView& view) {
    platform::host().runModal(owner, DlgCompare, DLGPROCCOMPARE,
                              reinterpret_cast<std::intptr_t>(&view));
}

std::intptr_t DLGPROCCOMPARE(platform::Dialog& dialog, const platform::Message& message) {
    if (const auto* init = std::get_if<platform::InitDialog>(&message)) {
        // The view still belongs to the caller and is read only here, while the list is filled.
        const auto& view = *reinterpret_cast<const ComparisonView*>(init->param);
        CenterDialog(dialog);
        dialog.setCaption(view.caption);
        dialog.setText(IdcCompareHeading, view.heading);
        dialog.setRedraw(IdcCompareList, false);
        for (const ImageDifference& d : view.differences)
            dialog.addItem(IdcCompareList, DifferenceLine(d));
        dialog.setRedraw(IdcCompareList, true);
        return 1;
    }
    if (!platform::AsksToClose(message)) return 0;
    dialog.end(0);
    return 1;
}

void CompareWithFile(CRadio& radio, platform::Window* owner) {
    auto request = RadioFileDialog(platform::FileDialogRequest::Open, radio);
    request.caption = "Compare With";
    request.fileMustExist = true;
    const platform::FileDialogResult choice = platform::host().chooseFile(owner, request);
    if (!choice.chosen) return;
    std::vector<std::uint8_t> other(layout::kBlockSize);
    // ReadRadioFile has already told the user why it refused the file.
    if (!radio.ReadRadioFile(owner, other.data(), choice.path)) return;
    ComparisonView view{"Compare With " + choice.title, "",
                        CompareBlocks(radio, radio.data.RadioBuffer, other.data())};
    if (view.differences.empty()) {
        platform::host().messageBox(
            owner, radio.file.fileTitle + " and " + choice.title + " hold the same data.",
            radio.title, platform::Icon::Information, platform::Buttons::Ok);
        return;
    }
    const std::size_t count = view.differences.size();
    // One entry gives "1 difference, from a.kvf (the data in the program) to b.kvf:", two give "2
    // differences, ...".
    view.heading = std::to_string(count) + (count == 1 ? " difference" : " differences") +
                   ", from " + radio.file.fileTitle + " (the data in the program) to " +
                   choice.title + ":";
    ShowComparison(owner, view);
}
