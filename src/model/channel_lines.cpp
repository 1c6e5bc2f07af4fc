// A channel as one line of text: the line of the memory list (fixed-pitch columns under
// "#     Frequency   CTCSS      Skip  ") and the line of the printed listing.
#include <cstdio>

#include "model/channel_record.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "model/tone_table.h"
#include "radio/c640.h"

namespace {

constexpr int kChannelListId = 100;

const char* DuplexText(int duplex) {
    return duplex == DuplexPlus ? "+" : duplex == DuplexMinus ? "-" : " ";
}

const char* ModulationText(const std::uint8_t* rec) {
    return rec[record::kFlagsByte] & record::kFmBit ? "FM" : "AM";
}

// The texts are all four characters wide to keep the columns in line. FormatChannelLine recognises
// a sent tone by the leading T, so a new text must respect that.
const char* ToneModeText(int toneMode) {
    return toneMode == ToneEncode ? "T   " : toneMode == ToneSquelch ? "TSql" : "    ";
}

// "%3d.%01d" of the tone, or "" when the tone byte lies outside the table.
std::string ToneText(int tenths) {
    if (tenths == 0) return "";
    char text[16];
    // Tenths of a hertz: 885 becomes " 88.5" and 1000 becomes "100.0", both five characters wide.
    std::snprintf(text, sizeof text, "%3d.%01d", tenths / 10, tenths % 10);
    return text;
}

}  // namespace

void CRadio::ShowChannelLine(platform::Dialog& dialog, int listId, std::uint8_t* buffer,
                             int index) {
    const std::string label = ChannelLabel(buffer, index);
    std::string line = label;
    // An unused channel shows its label alone; its record is not decoded.
    if (IsChannelUsed(buffer, index)) {
        const std::uint8_t* rec = ChannelRecord(buffer, index);
        const DecodedChannel c = DecodeChannel(*this, rec, index);
        char text[128];
        std::snprintf(text, sizeof text, "%-2s %3d.%03d%s %s%s %s %s", label.c_str(),
                      c.receive / 1000, c.receive % 1000, DuplexText(c.duplex),
                      ToneText(c.encodeTone).c_str(), ToneModeText(c.toneMode),
                      IsChannelSkipped(buffer, index) ? "S" : " ",
                      ChannelCommentText(*this, buffer, index).c_str());
        line = text;
    }
    // The line is replaced in place. This relies on list position and channel index being the same
    // number, which FillChannelList ensures by filling upward from 0.
    dialog.deleteItem(listId, index);
    dialog.insertItem(listId, index, line);
}

// Replaces text in either case and returns 1 for a programmed channel, 0 for an unused one, where
// text holds just the label padded to three characters.
int CRadio::FormatChannelLine(std::uint8_t* buffer, int index, std::string& text,
                              bool namesAndModes) {
    char part[128];
    std::snprintf(part, sizeof part, "%3.3s", ChannelLabel(buffer, index).c_str());
    text = part;
    if (!IsChannelUsed(buffer, index)) return 0;

    const std::uint8_t* rec = ChannelRecord(buffer, index);
    const DecodedChannel c = DecodeChannel(*this, rec, index);
    const char* modeText = ToneModeText(c.toneMode);
    // The tone column stays blank unless a tone is sent.
    const std::string tone = modeText[0] == 'T' && c.encodeTone ? ToneText(c.encodeTone) : "     ";
    // Stays empty when names and modes are not wanted, so the comment moves up. Otherwise the name
    // is cut or padded to six characters.
    char nameAndMode[32] = "";
    if (namesAndModes)
        std::snprintf(nameAndMode, sizeof nameAndMode, "%-6.6s  %s    ",
                      ChannelNameText(buffer, index).c_str(), ModulationText(rec));
    // Frequencies are whole kHz split at the thousand: 145025 prints as 145.025, the %03d keeping
    // the zero. The buffer can be reused because text already holds a copy of the label.
    std::snprintf(part, sizeof part, " %3d.%03d%s %2d.%03d  %s %s  %c  %s%s", c.receive / 1000,
                  c.receive % 1000, DuplexText(c.duplex), c.offset / 1000, c.offset % 1000,
                  modeText, tone.c_str(), IsChannelSkipped(buffer, index) ? 'S' : ' ', nameAndMode,
                  ChannelCommentText(*this, buffer, index).c_str());
    text += part;
    return 1;
}

void CRadio::FillChannelList(platform::Dialog& dialog, int selection) {
    // Redrawing is off while the list is emptied and refilled. A return added before the last line
    // would leave it off.
    dialog.setRedraw(kChannelListId, false);
    dialog.clearItems(kChannelListId);
    const int count = UsableChannelCount(*this, data.TransferBuffer);
    for (int index = 0; index < count; ++index)
        ShowChannelLine(dialog, kChannelListId, data.TransferBuffer, index);
    // selection counts from 1, and 0 means that no line is to be selected.
    if (selection) dialog.setSelection(kChannelListId, selection - 1);
    dialog.setRedraw(kChannelListId, true);
}
