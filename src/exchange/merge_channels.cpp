// Writing the chosen channels of a merge source into consecutive channels of a data block:
// records of this model are copied, those of another model rebuilt from their summaries.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "exchange/merge_source.h"
#include "model/channel_record.h"
#include "model/channel_summary.h"
#include "model/frequency_fields.h"
#include "model/image_map.h"
#include "model/tone_table.h"
#include "radio/radio.h"

namespace {

constexpr int kTensOfHzPerKhz = 100;

int DuplexFromSummary(const std::uint8_t* s, Khz rx, Khz tx, Khz offset) {
    const int duplex = SummaryDuplex(s);
    if (duplex == kSummaryMinus && rx - offset == tx) return DuplexMinus;
    if (duplex == kSummaryPlus && rx + offset == tx) return DuplexPlus;
    return DuplexSimplex;
}

int ToneModeFromSummary(const std::uint8_t* s) {
    if (s[0] & kSummaryToneDecode) return ToneSquelch;
    return s[0] & kSummaryToneEncode ? ToneEncode : ToneOff;
}

// A record of this model for a channel that another model describes only by its summary. The
// summary carries no modulation, so the channel gets FM unless its frequency is one the radio
// receives in AM, and a 12.5 kHz raster frequency gets its half-kHz flag.
void RebuildRecord(CRadio& radio, std::uint8_t* rec, const std::uint8_t* s) {
    std::memset(rec, 0, layout::kRecordSize);
    const auto rx = static_cast<Khz>(SummaryReceive(s) / kTensOfHzPerKhz);
    const auto tx = static_cast<Khz>(SummaryTransmit(s) / kTensOfHzPerKhz);
    radio.EncodeBcd(rec + record::kRxField, rx, record::kBcdDigits, 1);
    Khz offset = std::abs(rx - tx);
    if (offset == 0) offset = radio.StandardOffset(rx);
    radio.EncodeOffset(rec, offset);
    const Khz written = radio.DecodeOffset(rec);

    int toneMode = ToneOff;
    if (const int tone = ToneIndexOf(SummaryTone(s)); tone >= 0) {
        rec[record::kToneByte] = static_cast<std::uint8_t>(tone);
        toneMode = ToneModeFromSummary(s);
    }
    const bool fm = radio.ModulationClassOf(rx) != AmPreselected;
    const bool halfKhz = radio.CheckFrequency(rx) && radio.rxHalfStep;
    rec[record::kFlagsByte] =
        ChannelFlags(DuplexFromSummary(s, rx, tx, written), toneMode, false, fm, halfKhz);
}

// Copies length bytes of a source entry and ends them with a zero, so the slot keeps at most
// length - 1 characters.
void CopyText(std::uint8_t* slot, const char* text, int length) {
    if (!text || length <= 0) return;
    std::memcpy(slot, text, static_cast<std::size_t>(length));
    slot[length - 1] = 0;
}

}  // namespace

void CRadio::MergeChannels(std::uint8_t* buffer) {
    MergeSourceFile* from = mergeSource();
    if (!from) return;
    const RadioFileHeader& h = from->header;
    const bool sameModel = IsSameModelSource(h);
    const int nameLength = std::min(h.nameSize, layout::kNameSize);
    const int commentLength = std::min(h.commentSize, layout::kCommentSize);
    const int last = UsableChannelCount(*this, buffer);

    int dest = mergeOptions().start;
    if (dest < 1) return;
    for (int n = 1; n <= h.channelCount; ++n) {
        if (!IsMergeCandidate(n)) continue;
        if (dest > last) break;
        const int index = dest - 1;
        std::uint8_t* rec = ChannelRecord(buffer, index);
        if (sameModel) {
            std::memcpy(rec, ChannelRecord(from->bytes.data(), n - 1), layout::kRecordSize);
            SetChannelUsed(buffer, index, IsChannelUsed(from->bytes.data(), n - 1));
            SetChannelSkip(buffer, index, IsChannelSkipped(from->bytes.data(), n - 1));
        } else {
            const std::uint8_t* summary = MergeSourceRecord(n);
            RebuildRecord(*this, rec, summary);
            SetChannelUsed(buffer, index, 1);
            SetChannelSkip(buffer, index, summary[0] & kSummarySkip);
        }
        CopyText(buffer + layout::kNameOffset + layout::kNameSize * index, MergeSourceName(n),
                 nameLength);
        CopyText(ChannelComment(buffer, index), MergeSourceComment(n), commentLength);
        ++dest;
    }
}
