// The model-independent channel summary at the start of a data block, rebuilt from the clone
// image whenever the data is shown or saved; other programs of the file family read it.
#include "model/channel_summary.h"

#include <cstring>

#include "model/radio_file_header.h"
#include "model/channel_record.h"
#include "model/image_map.h"
#include "model/tone_table.h"
#include "radio/c640.h"

namespace {

constexpr int kToneWhenNone = 1000;  // 100.0 Hz
constexpr int kTensOfHzPerKhz = 100;

std::uint8_t SummaryFlags(const DecodedChannel& c, bool skipped) {
    std::uint8_t flags = kSummaryProgrammed;
    if (c.toneMode == ToneEncode) flags |= kSummaryToneEncode;
    // Tone squelch sets the encode bit too, so a reader that tests only that bit still finds the
    // tone.
    if (c.toneMode == ToneSquelch) flags |= kSummaryToneEncode | kSummaryToneDecode;
    if (skipped) flags |= kSummarySkip;
    // The summary numbers duplex differently from the record: minus is 3 there and 1 here, so a
    // programmed minus channel with no tone or skip gives 0x11.
    const int duplex = c.duplex == DuplexPlus    ? kSummaryPlus
                       : c.duplex == DuplexMinus ? kSummaryMinus
                                                 : 0;
    return static_cast<std::uint8_t>(flags | duplex << kSummaryDuplexShift);
}

}  // namespace

int CRadio::BuildChannelSummary(std::uint8_t* buffer) {
    std::uint8_t* table = buffer + layout::kSummaryOffset;
    // Cleared first, so blank channels and entries past the count read as not programmed instead
    // of keeping old values.
    std::memset(table, 0, layout::kChannelCount * layout::kSummaryRecordSize);
    const int count = UsableChannelCount(*this, buffer);
    for (int index = 0; index < count; ++index) {
        if (!IsChannelUsed(buffer, index)) continue;
        const std::uint8_t* rec = ChannelRecord(buffer, index);
        const DecodedChannel c = DecodeChannel(*this, rec, index);
        std::uint8_t* summary = table + layout::kSummaryRecordSize * index;
        summary[0] = SummaryFlags(c, IsChannelSkipped(buffer, index));
        // Whole kHz become units of 10 Hz: 146520 is stored as 14652000.
        WriteLong(summary + kSummaryReceiveAt,
                  static_cast<std::uint32_t>(c.receive * kTensOfHzPerKhz));
        WriteLong(summary + kSummaryTransmitAt,
                  static_cast<std::uint32_t>(c.transmit * kTensOfHzPerKhz));
        // The tone is stored whatever the tone mode; an index outside the table gives 100.0 Hz.
        const int tone = rec[record::kToneByte];
        WriteWord(summary + kSummaryToneAt,
                  static_cast<std::uint16_t>(IsToneIndex(tone) ? kToneTable[tone] : kToneWhenNone));
    }
    // The result is the count as ChannelCount gives it, not the bounded one the loop ran to.
    return ChannelCount(buffer);
}
