// The channel views of kvclone-cli: the memory list, the printed listing and the channel
// summary of a radio file.
#include <iostream>
#include <memory>

#include "subcommands.h"
#include "model/radio_file_header.h"
#include "model/channel_summary.h"
#include "model/image_map.h"
#include "platform/headless/headless_host.h"
#include "platform/headless/headless_windows.h"
#include "radio/radio.h"

namespace {

constexpr int kListId = 100;

// The one list box the memory list lines are written into.
const platform::DialogTemplate kListTemplate{
    "CliChannelList", "", 0, 0, false, {{kListId, platform::ControlKind::ListBox}}};

struct ListOptions {
    std::string file;
    bool printLines = false;
};

// The memory list line of every channel, or with printLines the printed listing's lines of the
// programmed channels.
int CmdList(const std::string& file, bool printLines) {
    if (!LoadRadioFile(file)) return 1;
    CRadio& radio = theRadio();
    const int count = radio.ChannelCount(RadioBuffer);
    if (printLines) {
        std::string line;
        for (int index = 0; index < count; ++index)
            if (radio.FormatChannelLine(RadioBuffer, index, line)) std::cout << line << '\n';
        return 0;
    }
    auto& host = static_cast<platform::HeadlessHost&>(platform::host());
    platform::HeadlessDialog list(host, nullptr, kListTemplate,
                                  [](platform::Dialog&, const platform::Message&) { return 0; });
    radio.FillChannelList(list, 0);
    for (int line = 0; line < list.itemCount(kListId); ++line)
        std::cout << list.itemText(kListId, line) << '\n';
    return 0;
}

// The 160 channel summary records as "index flags rx tx tone".
int CmdSummary(const std::string& file) {
    if (!LoadRadioFile(file)) return 1;
    for (int index = 0; index < layout::kChannelCount; ++index) {
        const std::uint8_t* summary =
            RadioBuffer + layout::kSummaryOffset + layout::kSummaryRecordSize * index;
        std::cout << index << ' ' << int{summary[0]} << ' ' << SummaryReceive(summary) << ' '
                  << SummaryTransmit(summary) << ' ' << SummaryTone(summary) << '\n';
    }
    return 0;
}

}  // namespace

void AddChannelCommands(Subcommands& commands) {
    auto list = std::make_shared<ListOptions>();
    auto* listCommand = commands.add("list", "print the memory list lines of a radio file",
                                     [list] { return CmdList(list->file, list->printLines); });
    listCommand->add_flag("--print", list->printLines,
                          "the printed listing's lines of programmed channels");
    listCommand->add_option("FILE", list->file, "radio file")->required();

    auto file = std::make_shared<std::string>();
    auto* summary = commands.add("summary", "print the rebuilt channel summary records",
                                 [file] { return CmdSummary(*file); });
    summary->add_option("FILE", *file, "radio file")->required();
}
