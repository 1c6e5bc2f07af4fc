/*
 * Turns the used channels of a data block into PlanChannel values, which the other functions
 * compare or put into words without going back to the block. Frequencies, duplex and tone mode
 * come decoded from DecodeChannel, while the tone index is the raw record byte and can lie outside
 * the tone table.
 */
#include "model/plan_channels.h"

#include "model/channel_record.h"
#include "model/image_compare.h"
#include "model/image_map.h"
#include "model/tone_table.h"

std::vector<PlanChannel> ProgrammedChannels(CRadio& radio, const std::uint8_t* block) {
    std::vector<PlanChannel> channels;
    for (int i = 0; i < UsableChannelCount(radio, block); ++i) {
        if (!radio.IsChannelUsed(block, i)) continue;
        const std::uint8_t* rec = ImageOf(block) + layout::kRecordSize * i;
        const DecodedChannel decoded = DecodeChannel(radio, rec, i);
        // Unused channels are skipped but i still counts them, so index is the channel's place in
        // the block, not in the vector.
        channels.push_back({i, ChannelPlace(radio, block, i), radio.ChannelLabel(block, i),
                            ChannelNameText(block, i), decoded.receive, decoded.offset,
                            decoded.transmit, decoded.duplex, decoded.toneMode,
                            rec[record::kToneByte]});
    }
    return channels;
}

// With tone off the stored tone bytes may differ and the channels still match.
bool SameChannel(const PlanChannel& a, const PlanChannel& b) {
    return a.receive == b.receive && a.transmit == b.transmit && a.toneMode == b.toneMode &&
           (a.toneMode == ToneOff || a.toneIndex == b.toneIndex);
}

namespace {

std::string ToneInWords(const PlanChannel& c) {
    // The range test guards the lookup below: a stored byte of 50 would index past kToneTable.
    if (c.toneMode == ToneOff || !IsToneIndex(c.toneIndex)) return "no tone";
    return "tone " + ToneValueText(kToneTable[c.toneIndex]) + " Hz " +
           (c.toneMode == ToneSquelch ? "squelch" : "encode");
}

}  // namespace

std::string ChannelInWords(const PlanChannel& c) {
    std::string text =
        c.place + (c.name.empty() ? "" : " " + c.name) + ": receive " + MhzText(c.receive);
    if (c.duplex == DuplexSimplex)
        text += ", simplex";
    else
        text += ", transmit " + MhzText(c.transmit) + " (shift " +
                (c.duplex == DuplexPlus ? "+" : "-") + MhzText(c.offset) + ")";
    return text + ", " + ToneInWords(c);
}
