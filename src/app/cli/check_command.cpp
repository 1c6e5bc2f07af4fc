// kvclone-cli check: the channel-plan check of a radio file over a region's band plan.
#include <iostream>
#include <memory>

#include "json_output.h"
#include "model/band_plan.h"
#include "model/channel_plan_check.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "platform/text_encoding.h"
#include "radio/radio.h"
#include "subcommands.h"

namespace {

// Region 0 doubles as "not given", which is why it must stay outside the range that --region
// accepts.
struct CheckOptions {
    std::string file;
    int region = 0;  // 0: the region chosen in the program's settings
    bool json = false;
};

// Builds the JSON form of the findings. Notes are not counted on their own but are what remains
// after the problems: five findings with two problems give three notes, so a further severity
// would be counted as a note.
Json FindingsDocument(const std::string& file, int region,
                      const std::vector<PlanFinding>& findings) {
    Json list = Json::array();
    int problems = 0;
    for (const PlanFinding& f : findings) {
        // The comparison adds 1 for a problem and 0 otherwise.
        problems += f.severity == Severity::Problem;
        list.push_back({{"channel", f.place},
                        {"index", f.index},
                        {"rule", f.rule},
                        {"severity", SeverityText(f.severity)},
                        {"message", f.message},
                        {"advice", f.advice}});
    }
    return {{"file", file},
            {"region", region},
            {"problems", problems},
            {"notes", static_cast<int>(findings.size()) - problems},
            {"findings", list}};
}

// The findings, one line each: 0 when there is no problem (notes allowed), 1 when there is one
// or the file cannot be read.
int CmdCheck(CRadio& radio, const CheckOptions& options) {
    if (!LoadRadioFile(radio, options.file)) return 1;
    // The region is settled once here, so the plan checked and the region reported, in text or
    // JSON, agree even when --region was left out.
    const int region = options.region ? options.region : ChosenRegion(radio);
    const std::vector<PlanFinding> findings =
        CheckChannelPlan(radio, radio.data.RadioBuffer, PlanOfRegion(region));
    // Worked out before the output form is chosen, so the exit status is the same with and without
    // --json.
    const bool anyProblem = std::ranges::any_of(
        findings, [](const PlanFinding& f) { return f.severity == Severity::Problem; });
    // Returns before the text heading, which would otherwise end up in the same output as the JSON
    // document.
    if (options.json) {
        PrintJson(FindingsDocument(options.file, region, findings));
        return anyProblem ? 1 : 0;
    }
    std::cout << "Band plan of IARU Region " << region << ": ";
    if (findings.empty())
        std::cout << "no findings.\n";
    else
        std::cout << findings.size() << (findings.size() == 1 ? " finding\n" : " findings\n");
    for (const PlanFinding& f : findings)
        std::cout << platform::ProgramLineToUtf8(FindingLine(f)) << '\n';
    return anyProblem ? 1 : 0;
}

}  // namespace

void AddCheckCommand(Subcommands& commands) {
    // Shared with the lambda, because parsing fills the options and the command runs only after
    // this function has returned.
    auto options = std::make_shared<CheckOptions>();
    auto* check = commands.add(
        "check",
        "check the channels of a radio file against the band plan (exit status 1 on a problem)",
        [options](CRadio& radio) { return CmdCheck(radio, *options); });
    check->add_option("FILE", options->file, "radio file")->required();
    // The range check applies to a value given on the command line. The default 0 does not pass
    // through it and so reaches CmdCheck as the sign to use the chosen region.
    check
        ->add_option("--region", options->region,
                     "IARU region 1, 2 or 3 (default: the one chosen in the Options menu, or "
                     "the locale's)")
        ->check(CLI::Range(kFirstRegion, kLastRegion));
    AddJsonFlag(check, options->json,
                "file, region, counts of problems and notes, and the findings with their "
                "channel, index, rule, severity, message and advice");
}
