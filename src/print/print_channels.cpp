// The KV-640's printed listing: a title, the column heading between rules, one line per
// programmed channel, and a closing rule.
#include <string>

#include "model/data_set.h"
#include "model/image_map.h"
#include "platform/host.h"
#include "print/print_lines.h"
#include "print/print_listing.h"
#include "radio/c640.h"

namespace {
const std::string kRule(71, '-');
const std::string kHeading = " #  Receive  Offset  TSql  Enc   S   Comment";
const std::string kMemoriesRule = std::string(31, '-') + "Memories" + std::string(32, '-');
}  // namespace

std::unique_ptr<PrintLineList> CRadio::PrintChannels() {
    PrintLineBuilder lines = BeginPrintLines();
    AppendPrintLineFormat(lines, "%s Programmer file: %s", modelName.c_str(),
                          file.fileTitle.c_str());
    AppendPrintLine(lines, "");
    AppendPrintLine(lines, kHeading);
    AppendPrintLine(lines, kMemoriesRule);
    AppendPrintLine(lines, kRule);
    std::string line;
    for (int index = 0; index < ChannelCount(data.RadioBuffer); ++index)
        if (FormatChannelLine(data.RadioBuffer, index, line)) AppendPrintLine(lines, line);
    AppendPrintLine(lines, "");
    AppendPrintLine(lines, kRule);
    return EndChannelListing(*this, lines);
}

std::unique_ptr<PrintLineList> EndChannelListing(const CRadio& radio, PrintLineBuilder& lines) {
    auto list = EndPrintLines(lines);
    if (!list) {
        platform::host().messageBox(nullptr, "Out of memory", radio.title, platform::Icon::Stop,
                                    platform::Buttons::Ok);
        return list;
    }
    list->setPageHeading({kHeading, kRule});
    return list;
}
