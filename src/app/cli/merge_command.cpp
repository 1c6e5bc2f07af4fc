// kvclone-cli merge: File > Merge from the command line, the merge run with the options.
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "exchange/merge_source.h"
#include "model/data_set.h"
#include "platform/text_encoding.h"
#include "radio/radio.h"
#include "subcommands.h"

namespace {

struct MergeCommandOptions {
    std::string file;
    std::string source;
    std::string out;
    std::optional<std::string> start;  // the proposed start when not given
    std::optional<std::string> key;    // Use Key with this key
    bool overwrite = false;
    bool hamOnly = false;
};

// What the source offers under the filters: the counts on out, the channels the radio cannot
// hold on standard error.
void PrintSummary(std::ostream& out, const MergeSummary& summary, const std::string& start) {
    out << "Radio Type: " << summary.radioType << "\nAvailable memories: " << summary.available
        << "\nSelected: " << summary.selected << "\nStarting memory channel: " << start << '\n';
    if (!summary.refused.empty()) std::cerr << "Not merged, the radio cannot hold them:\n";
    for (const MergeCandidate& refused : summary.refused)
        std::cerr << "  " << platform::ProgramLineToUtf8(refused.refusedLine()) << '\n';
}

// 0 merged and written, 1 refused or failed.
int CmdMerge(CRadio& radio, const MergeCommandOptions& options) {
    if (!ReadIntoRadioBuffer(radio, options.file)) return 1;
    MergeOptions kept;  // as a program that has not merged yet starts with them
    MergeRun run(radio, kept);
    if (const std::string problem = run.load(options.source); !problem.empty()) {
        ShowNotice({problem, radio.title, platform::Icon::Stop});
        return 1;
    }
    if (options.key) SetMergeKey(kept, *options.key);
    kept.useKey = options.key.has_value();
    kept.hamOnly = options.hamOnly;
    const std::string start = options.start.value_or(std::to_string(run.proposedStart()));
    // A radio file written to standard output keeps it to itself.
    PrintSummary(options.out == "-" ? std::cerr : std::cout, run.summary(), start);
    const MergeApplied applied = run.apply(MergeChannelNumber(start), options.overwrite);
    if (applied.outcome != MergeOutcome::Merged) {
        ShowNotice(applied.notice);
        return 1;
    }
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
