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

// The heading and the rules of a listing. Names and modes add 14 columns before the comment,
// and the heading and the rules widen by as much.
struct ListingFrame {
    std::string heading;
    std::string rule;
    std::string memoriesRule;
};

ListingFrame Frame(int ruleWidth, std::string heading) {
    const int left = (ruleWidth - 8) / 2;
    return {std::move(heading), std::string(ruleWidth, '-'),
            std::string(left, '-') + "Memories" + std::string(ruleWidth - 8 - left, '-')};
}

// Without names and modes, then with them.
const ListingFrame kFrames[] = {
    Frame(71, " #  Receive  Offset  TSql  Enc   S   Comment"),
    Frame(85, " #  Receive  Offset  TSql  Enc   S  Name    Mode   Comment"),
};

const ListingFrame& FrameOf(bool namesAndModes) {
    return kFrames[namesAndModes ? 1 : 0];
}

}  // namespace

std::unique_ptr<PrintLineList> CRadio::PrintChannels(bool namesAndModes) {
    const ListingFrame& frame = FrameOf(namesAndModes);
    PrintLineBuilder lines = BeginPrintLines();
    AppendPrintLineFormat(lines, "%s Programmer file: %s", modelName.c_str(),
                          file.fileTitle.c_str());
    AppendPrintLine(lines, "");
    AppendPrintLine(lines, frame.heading);
    AppendPrintLine(lines, frame.memoriesRule);
    AppendPrintLine(lines, frame.rule);
    std::string line;
    for (int index = 0; index < ChannelCount(data.RadioBuffer); ++index)
        if (FormatChannelLine(data.RadioBuffer, index, line, namesAndModes))
            AppendPrintLine(lines, line);
    AppendPrintLine(lines, "");
    AppendPrintLine(lines, frame.rule);
    return EndChannelListing(*this, lines, namesAndModes);
}

std::unique_ptr<PrintLineList> EndChannelListing(const CRadio& radio, PrintLineBuilder& lines,
                                                 bool namesAndModes) {
    auto list = EndPrintLines(lines);
    if (!list) {
        platform::host().messageBox(nullptr, "Out of memory", radio.title, platform::Icon::Stop,
                                    platform::Buttons::Ok);
        return list;
    }
    const ListingFrame& frame = FrameOf(namesAndModes);
    list->setPageHeading({frame.heading, frame.rule});
    return list;
}
