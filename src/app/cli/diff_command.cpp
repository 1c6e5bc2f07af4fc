/*
 * Compares two radio files and reports where they differ, as text lines or as one JSON document.
 * Both files are read into blocks of their own, CompareBlocks turns the pair into a list of
 * differences, and that one list decides both the output and the exit status. An unreadable file
 * has its own status, so a script can tell it from files that merely differ. The options are bound
 * at registration and read when the command runs.
 */
#include <iostream>
#include <memory>
#include <vector>

#include "json_output.h"
#include "model/image_compare.h"
#include "model/image_map.h"
#include "platform/text_encoding.h"
#include "radio/radio.h"
#include "subcommands.h"

namespace {

// first and second keep the order of the command line, which is also the order handed to
// CompareBlocks and the order of "a" and "b" in the JSON.
struct DiffOptions {
    std::string first;
    std::string second;
    bool json = false;
};

// "equal" comes from the list being empty, so it cannot disagree with "differences", which is then
// an empty array. Only the what text is converted to UTF-8 here.
void PrintDiffJson(const DiffOptions& options, const std::vector<ImageDifference>& differences) {
    Json list = Json::array();
    for (const ImageDifference& d : differences)
        list.push_back({{"where", d.where},
                        {"what", platform::ProgramTextToUtf8(d.what)},
                        {"channel", d.channel}});
    PrintJson({{"a", options.first},
               {"b", options.second},
               {"equal", differences.empty()},
               {"differences", list}});
}

// Every difference between two radio files of either form, one line each: 0 when there is none,
// 1 when they differ, 2 when a file cannot be read.
int CmdDiff(CRadio& radio, const DiffOptions& options) {
    // The blocks are local and separate, so the second read cannot overwrite the first.
    std::vector<std::uint8_t> a(layout::kBlockSize), b(layout::kBlockSize);
    // The reader has said why on standard error.
    if (!radio.ReadRadioFile(nullptr, a.data(), options.first)) return 2;
    // The second file is read only once the first has succeeded, so with two unreadable files only
    // the first is reported.
    if (!radio.ReadRadioFile(nullptr, b.data(), options.second)) return 2;
    const std::vector<ImageDifference> differences = CompareBlocks(radio, a.data(), b.data());
    // JSON output returns the same 0 or 1 as the text form, and skips the "No differences." line,
    // which is not JSON.
    if (options.json) {
        PrintDiffJson(options, differences);
        return differences.empty() ? 0 : 1;
    }
    if (differences.empty()) {
        std::cout << "No differences.\n";
        return 0;
    }
    for (const ImageDifference& d : differences)
        std::cout << platform::ProgramLineToUtf8(DifferenceLine(d)) << '\n';
    return 1;
}

}  // namespace

void AddDiffCommand(Subcommands& commands) {
    // The lambda's copy of the pointer keeps the parsed options alive until the command runs.
    auto options = std::make_shared<DiffOptions>();
    auto* diff = commands.add("diff", "list every difference between two radio files",
                              [options](CRadio& radio) { return CmdDiff(radio, *options); });
    diff->add_option("A", options->first, "first radio file")->required();
    diff->add_option("B", options->second, "second radio file")->required();
    AddJsonFlag(diff, options->json,
                "a, b, equal, and the differences, each with where, what and whether it is a "
                "channel");
}
