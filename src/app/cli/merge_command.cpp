// kvclone-cli merge: File > Merge from the command line, the dialog played with the options.
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "exchange/merge_source.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_windows.h"
#include "platform/text_encoding.h"
#include "radio/radio.h"
#include "resources/dialogs.h"
#include "subcommands.h"

namespace {

using platform::HeadlessDialog;

struct MergeCommandOptions {
    std::string file;
    std::string source;
    std::string out;
    std::optional<std::string> start;  // the dialog's own choice when not given
    std::optional<std::string> key;    // Use Key with this key
    bool overwrite = false;
    bool hamOnly = false;
};

platform::HeadlessHost& Ui() {
    return static_cast<platform::HeadlessHost&>(platform::host());
}

void SetBox(HeadlessDialog& d, int id, bool on) {
    if (d.isChecked(id) != on) Ui().click(d, id);
}

// 0 merged and written, 1 refused or failed.
int CmdMerge(CRadio& radio, const MergeCommandOptions& options) {
    if (!ReadIntoRadioBuffer(radio, options.file)) return 1;

    auto& ui = Ui();
    const std::string& source = options.source;
    const std::string title = std::filesystem::path(source).filename().string();
    ui.chooseFileAs({true, source, title, 1, static_cast<int>(source.size() - title.size())});
    bool merged = false;
    ui.whenShown("DlgMergeMem", [&](HeadlessDialog& d) {
        if (options.key) ui.type(d, IdcMergeKey, *options.key);
        SetBox(d, IdcMergeUseKey, options.key.has_value());
        SetBox(d, IdcMergeHamOnly, options.hamOnly);
        SetBox(d, IdcMergeOverwrite, options.overwrite);
        if (options.start) d.setText(IdcMergeStart, *options.start);
        std::cout << d.text(IdcMergeRadioType)
                  << "\nAvailable memories: " << d.text(IdcMergeAvailable)
                  << "\nSelected: " << d.text(IdcMergeSelected)
                  << "\nStarting memory channel: " << d.text(IdcMergeStart) << '\n';
        if (d.itemCount(IdcMergeRefused) > 0)
            std::cerr << "Not merged, the radio cannot hold them:\n";
        for (int i = 0; i < d.itemCount(IdcMergeRefused); ++i)
            std::cerr << "  " << platform::ProgramTextToUtf8(d.itemText(IdcMergeRefused, i)) << '\n';
        ui.click(d, platform::IDOK);
        merged = d.ended() && d.result() == 0;
        if (!d.ended()) ui.click(d, platform::IDCANCEL);  // refused; the dialog stayed open
    });
    MergeOptions dialogOptions;  // as a program that has not merged yet starts with them
    radio.MergeFromFile(dialogOptions);
    if (!merged) return 1;
    return SaveRadioFile(radio, radio.data.RadioBuffer, options.out);
}

}  // namespace

void AddMergeCommand(Subcommands& commands) {
    auto options = std::make_shared<MergeCommandOptions>();
    auto* merge = commands.add("merge", "merge the channels of another radio file",
                               [options](CRadio& radio) { return CmdMerge(radio, *options); });
    merge->add_option("FILE", options->file, "radio file to merge into")->required();
    merge->add_option("SOURCE", options->source, "radio file (*.kvf, *.rdf) to take channels from")
        ->required();
    merge->add_option("--out", options->out, "radio file to write")->required();
    merge->add_option("--start", options->start,
                      "first channel to fill (default: the first of the longest empty run)");
    merge->add_flag("--overwrite", options->overwrite, "replace used channels from the start on");
    merge->add_flag("--ham", options->hamOnly, "only channels on 144-148 and 430-450 MHz");
    merge->add_option("--key", options->key, "only channels whose comment holds TEXT, in any case");
}
