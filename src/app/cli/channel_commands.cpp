// The channel views of kvclone-cli: the memory list, the printed listing and the channel
// summary of a radio file.
#include <algorithm>
#include <cstring>
#include <iostream>
#include <memory>
#include <vector>

#include "json_output.h"
#include "model/channel_record.h"
#include "model/channel_summary.h"
#include "model/data_set.h"
#include "model/image_compare.h"
#include "model/image_map.h"
#include "model/plan_channels.h"
#include "model/radio_file_header.h"
#include "model/tone_table.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_windows.h"
#include "platform/text_encoding.h"
#include "radio/radio.h"
#include "subcommands.h"

namespace {

// Ties the list box in the template to the itemCount and itemText calls in CmdList, so all of them
// have to use the same id.
constexpr int kListId = 100;

// The one list box the memory list lines are written into.
const platform::DialogTemplate kListTemplate{
    "CliChannelList", "", 0, 0, false, {{kListId, platform::ControlKind::ListBox}}};

// Filled while the command line is parsed and read later by CmdList. The two flags combine freely:
// printLines picks which lines are gathered, json how they are written.
struct ListOptions {
    std::string file;
    bool printLines = false;
    bool json = false;
};

// Cuts the last four characters without looking at them, so it relies on MhzText ending in " MHz".
// The JSON keys then carry the bare figure as a string, not as a number.
std::string Mhz(Khz khz) {
    const std::string text = MhzText(khz);
    return text.substr(0, text.size() - std::strlen(" MHz"));
}

// A programmed channel's fields, beside its list line.
void AddChannelFields(Json& entry, CRadio& radio, const PlanChannel& c) {
    // The mask with 3 keeps the index inside the four entries whatever the record holds. Values 0
    // and 1 both give the empty string, 2 gives "+" and 3 gives "-"; a value of 6 would be read as
    // 6 & 3 = 2, so "+".
    static constexpr const char* kDuplex[] = {"", "", "+", "-"};
    // Masked like kDuplex. 0 and 2 both read "off", so only an odd value names a tone mode: 1 is
    // "T" and 3 is "TSql".
    static constexpr const char* kToneMode[] = {"off", "T", "off", "TSql"};
    entry["receive"] = Mhz(c.receive);
    entry["duplex"] = kDuplex[c.duplex & 3];
    entry["offset"] = Mhz(c.offset);
    entry["transmit"] = Mhz(c.transmit);
    entry["tone_mode"] = kToneMode[c.toneMode & 3];
    // The index is tested before it reaches kToneTable; one that is no tone index gives an empty
    // string instead of a read outside the table.
    entry["tone"] = IsToneIndex(c.toneIndex) ? ToneValueText(kToneTable[c.toneIndex]) : "";
    // The comparison turns the result into a bool, so the JSON shows true or false rather than a
    // number.
    entry["skip"] = radio.IsChannelSkipped(radio.data.RadioBuffer, c.index) != 0;
    entry["name"] = platform::ProgramTextToUtf8(c.name);
    entry["comment"] =
        platform::ProgramTextToUtf8(ChannelCommentText(radio, radio.data.RadioBuffer, c.index));
}

std::vector<std::string> ProgramLinesToUtf8(const std::vector<std::string>& lines) {
    std::vector<std::string> utf8;
    for (const std::string& line : lines) utf8.push_back(platform::ProgramTextToUtf8(line));
    return utf8;
}

// Takes the position of a line as its channel index, so lines must hold one entry per channel, in
// channel order and without gaps. The printed listing leaves channels out and must not be passed
// here.
void PrintListJson(CRadio& radio, const std::string& file, const std::vector<std::string>& lines) {
    const std::vector<PlanChannel> programmed = ProgrammedChannels(radio, radio.data.RadioBuffer);
    Json channels = Json::array();
    for (int index = 0; index < static_cast<int>(lines.size()); ++index) {
        // Looked up by the index field because positions in programmed are not channel indexes:
        // with only channels 0 and 5 programmed, channel 5 sits at position 1.
        const auto c = std::ranges::find(programmed, index, &PlanChannel::index);
        Json entry = {{"index", index},
                      {"label", radio.ChannelLabel(radio.data.RadioBuffer, index)},
                      {"programmed", c != programmed.end()},
                      {"line", platform::ProgramTextToUtf8(lines[index])}};
        // c may be dereferenced only when the search found something. An unprogrammed channel
        // therefore keeps just the four keys above, and readers of the JSON should test
        // "programmed" before using the others.
        if (c != programmed.end()) AddChannelFields(entry, radio, *c);
        channels.push_back(entry);
    }
    PrintJson({{"file", file}, {"channels", channels}});
}

// The memory list line of every channel, or with printLines the printed listing's lines of the
// programmed channels.
int CmdList(CRadio& radio, const ListOptions& options) {
    // The steps below read radio.data.RadioBuffer, so the load has to succeed first.
    if (!LoadRadioFile(radio, options.file)) return 1;
    const int count = radio.ChannelCount(radio.data.RadioBuffer);
    std::vector<std::string> lines;
    if (options.printLines) {
        std::string line;
        // FormatChannelLine both fills line and tells whether the channel belongs in the listing.
        // A channel it turns down adds nothing, so positions in lines no longer match channel
        // indexes.
        for (int index = 0; index < count; ++index)
            if (radio.FormatChannelLine(radio.data.RadioBuffer, index, line)) lines.push_back(line);
    } else {
        // FillChannelList writes into a dialog, so a headless one with a single list box stands in
        // for the window. It has no owner, and its handler answers 0 to every message.
        platform::HeadlessDialog list(
            nullptr, kListTemplate, [](platform::Dialog&, const platform::Message&) { return 0; });
        radio.FillChannelList(list, 0);
        for (int line = 0; line < list.itemCount(kListId); ++line)
            lines.push_back(list.itemText(kListId, line));
    }
    // The combined case is tested first: PrintListJson would otherwise take the printed lines for
    // one line per channel and pair them with the wrong indexes.
    if (options.json && options.printLines)
        PrintJson({{"file", options.file}, {"lines", ProgramLinesToUtf8(lines)}});
    else if (options.json)
        PrintListJson(radio, options.file, lines);
    else
        for (const std::string& line : lines)
            std::cout << platform::ProgramLineToUtf8(line) << '\n';
    return 0;
}

// The 160 channel summary records as "index flags rx tx tone".
int CmdSummary(CRadio& radio, const std::string& file) {
    if (!LoadRadioFile(radio, file)) return 1;
    // Runs over the fixed size of the table, not over ChannelCount, so records of unprogrammed
    // channels are printed too.
    for (int index = 0; index < layout::kChannelCount; ++index) {
        // Records lie back to back from kSummaryOffset, so record 3 begins three record sizes
        // after it.
        const std::uint8_t* summary =
            radio.data.RadioBuffer + layout::kSummaryOffset + layout::kSummaryRecordSize * index;
        // Without the conversion to int the stream would write the flags byte as a character: 65
        // would appear as "A".
        std::cout << index << ' ' << int{summary[0]} << ' ' << SummaryReceive(summary) << ' '
                  << SummaryTransmit(summary) << ' ' << SummaryTone(summary) << '\n';
    }
    return 0;
}

}  // namespace

void AddChannelCommands(Subcommands& commands) {
    // The parser writes into these options and the command reads them after this function has
    // returned. The lambda holds a shared pointer by value, which keeps them alive until then.
    auto list = std::make_shared<ListOptions>();
    auto* listCommand = commands.add("list", "print the memory list lines of a radio file",
                                     [list](CRadio& radio) { return CmdList(radio, *list); });
    listCommand->add_flag("--print", list->printLines,
                          "the printed listing's lines of programmed channels");
    AddJsonFlag(listCommand, list->json,
                "file and channels, each with index, label, programmed and its list line, and "
                "for a programmed channel receive, duplex, offset, transmit (MHz), tone_mode, "
                "tone, skip, name and comment; with --print, file and the listing's lines");
    listCommand->add_option("FILE", list->file, "radio file")->required();

    // Shared for the same reason as the list options, since a local string would be gone when the
    // command runs.
    auto file = std::make_shared<std::string>();
    auto* summary = commands.add("summary", "print the rebuilt channel summary records",
                                 [file](CRadio& radio) { return CmdSummary(radio, *file); });
    summary->add_option("FILE", *file, "radio file")->required();
}
