#include "merge_command.h"

#include <filesystem>
#include <iostream>

#include "files/radio_file_writer.h"
#include "model/image_map.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_windows.h"
#include "radio/radio.h"
#include "resources/dialogs.h"

namespace {

using platform::HeadlessDialog;

platform::HeadlessHost& Ui() {
    return static_cast<platform::HeadlessHost&>(platform::host());
}

void SetBox(HeadlessDialog& d, int id, bool on) {
    if (d.isChecked(id) != on) Ui().click(d, id);
}

}  // namespace

MergeCommand::MergeCommand(CLI::App& app)
    : command_(app.add_subcommand("merge", "merge the channels of another radio file")) {
    command_->add_option("FILE", file_, "radio file to merge into")->required();
    command_->add_option("SOURCE", source_, "radio file (*.kvf, *.rdf) to take channels from")
        ->required();
    command_->add_option("--out", out_, "radio file to write")->required();
    command_->add_option("--start", start_,
                         "first channel to fill (default: the first of the longest empty run)");
    command_->add_flag("--overwrite", overwrite_, "replace used channels from the start on");
    command_->add_flag("--ham", hamOnly_, "only channels on 144-148 and 430-450 MHz");
    command_->add_option("--key", key_, "only channels whose comment holds TEXT, in any case");
}

int MergeCommand::run() const {
    CRadio& radio = theRadio();
    if (!radio.ReadRadioFile(nullptr, TransferBuffer, file_)) return 1;
    CopyTransferToRadio();

    auto& ui = Ui();
    const std::string title = std::filesystem::path(source_).filename().string();
    ui.chooseFileAs({true, source_, title, 1, static_cast<int>(source_.size() - title.size())});
    bool merged = false;
    ui.whenShown("DlgMergeMem", [&](HeadlessDialog& d) {
        if (key_) ui.type(d, IdcMergeKey, *key_);
        SetBox(d, IdcMergeUseKey, key_.has_value());
        SetBox(d, IdcMergeHamOnly, hamOnly_);
        SetBox(d, IdcMergeOverwrite, overwrite_);
        if (start_) d.setText(IdcMergeStart, *start_);
        std::cout << d.text(IdcMergeRadioType)
                  << "\nAvailable memories: " << d.text(IdcMergeAvailable)
                  << "\nSelected: " << d.text(IdcMergeSelected)
                  << "\nStarting memory channel: " << d.text(IdcMergeStart) << '\n';
        ui.click(d, platform::IDOK);
        merged = d.ended() && d.result() == 0;
        if (!d.ended()) ui.click(d, platform::IDCANCEL);  // refused; the dialog stayed open
    });
    radio.MergeFromFile();
    if (!merged) return 1;
    return WriteRadioFile(radio, nullptr, RadioBuffer, out_, RadioFileForm::Standard) ? 0 : 1;
}
