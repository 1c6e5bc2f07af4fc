/*
 * Shows what a radio file holds: its header fields, its form, the number of programmed channels
 * and its settings. The file is read into a local block, which is then passed to each helper, and
 * the data comes out either as text lines or as one JSON document. HeaderFields feeds both
 * outputs, so a field added there appears in both, with JsonKey deriving the JSON name from the
 * text label.
 */
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <memory>
#include <vector>

#include "files/radio_file_reader.h"
#include "json_output.h"
#include "model/image_map.h"
#include "model/radio_file_header.h"
#include "platform/text_encoding.h"
#include "radio/radio.h"
#include "settings_report.h"
#include "subcommands.h"

namespace {

// Bound to the parser in AddInfoCommand and read by CmdInfo once parsing is done.
struct InfoOptions {
    std::string file;
    bool json = false;
};

// The header's fields by their names in the text form; the JSON keys are the same names with
// underscores for the blanks.
std::vector<std::pair<std::string, Json>> HeaderFields(const RadioFileHeader& h) {
    // A vector keeps this order for the text output. The values are Json so that strings and
    // numbers can share one list.
    return {{"magic", h.magic},
            {"version", h.version},
            {"model tag", h.modelTag},
            {"layout revision", h.layoutRevision},
            {"file size", h.fileSize},
            {"model name", h.modelName},
            {"channel count", h.channelCount},
            {"summary record size", h.summaryRecordSize},
            {"name size", h.nameSize},
            {"comment size", h.commentSize},
            {"summary offset", h.summaryOffset},
            {"name offset", h.nameOffset},
            {"comment offset", h.commentOffset},
            {"image offset", h.imageOffset}};
}

// Takes its argument by value, so the replacement works on a copy and the label itself stays as it
// is: "summary record size" becomes "summary_record_size".
std::string JsonKey(std::string label) {
    std::ranges::replace(label, ' ', '_');
    return label;
}

// Adds up the results of IsChannelUsed, so the total is a channel count as long as that returns 0
// or 1. A block with no channels gives 0.
int ProgrammedChannels(CRadio& radio, const std::uint8_t* block) {
    int used = 0;
    for (int i = 0; i < radio.ChannelCount(block); ++i) used += radio.IsChannelUsed(block, i);
    return used;
}

// form is the name already chosen by CmdInfo, because the block alone is not asked which form the
// file had.
void PrintInfoJson(CRadio& radio, const std::string& file, const std::uint8_t* block, const char* form) {
    Json header = Json::object();
    for (const auto& [label, value] : HeaderFields(ReadHeader(block)))
        header[JsonKey(label)] = value;
    // An array of label and value pairs rather than an object, which keeps the order of the report
    // and would also keep two settings with the same label.
    Json settings = Json::array();
    for (const auto& [label, value] : ReportSettings(radio, block))
        settings.push_back({{"label", label}, {"value", platform::ProgramTextToUtf8(value)}});
    PrintJson({{"file", file},
               {"header", header},
               {"form", form},
               {"programmed_channels", ProgrammedChannels(radio, block)},
               {"settings", settings}});
}

int CmdInfo(CRadio& radio, const InfoOptions& options) {
    std::vector<std::uint8_t> block(layout::kBlockSize);
    // Has no value until ReadRadioFileOfForm sets it, so it may be read only after that call has
    // succeeded.
    RadioFileForm form;
    if (!ReadRadioFileOfForm(radio, nullptr, block.data(), options.file, form)) return 1;
    const char* formName = form == RadioFileForm::Dos ? "DOS" : "standard";
    // The JSON branch returns at once, so no text lines are mixed into the document.
    if (options.json) {
        PrintInfoJson(radio, options.file, block.data(), formName);
        return 0;
    }
    // Strings are taken out with get because dump would print them as JSON, with quotes and
    // escapes. Other values go through dump, so a number such as 12 prints as 12.
    for (const auto& [label, value] : HeaderFields(ReadHeader(block.data())))
        std::cout << label << ": " << (value.is_string() ? value.get<std::string>() : value.dump())
                  << '\n';
    std::cout << "form: " << formName << '\n';
    std::cout << "programmed channels: " << ProgrammedChannels(radio, block.data()) << '\n';
    PrintSettingsReport(radio, std::cout, block.data());
    return 0;
}

}  // namespace

void AddInfoCommand(Subcommands& commands) {
    // Held by the lambda as well, so the options outlive this function and are still there when
    // the command runs.
    auto options = std::make_shared<InfoOptions>();
    auto* info = commands.add(
        "info", "print the header, form, channel count, settings and auto dial of a radio file",
        [options](CRadio& radio) { return CmdInfo(radio, *options); });
    info->add_option("FILE", options->file, "radio file")->required();
    AddJsonFlag(info, options->json,
                "file, header (its fields by name), form, programmed_channels, and settings (a "
                "list of label and value, the auto dial memories last)");
}
