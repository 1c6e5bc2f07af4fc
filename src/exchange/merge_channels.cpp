// Writing the chosen channels of a merge source into consecutive channels of a data block:
// records of this model are copied, those of another model rebuilt from their summaries. Either
// way a channel goes through the rules an imported one does, and one the radio cannot hold is
// not merged.
#include <algorithm>
#include <cstring>
#include <optional>

#include "exchange/channel_rules.h"
#include "exchange/exchange_text.h"
#include "exchange/merge_source.h"
#include "exchange/stored_channel.h"
#include "model/channel_record.h"
#include "model/channel_summary.h"
#include "model/frequency_rules.h"
#include "model/image_map.h"
#include "model/write_checks.h"
#include "platform/text_encoding.h"
#include "radio/radio.h"

namespace {

constexpr std::uint32_t kTensPerKhz = 100;
constexpr std::uint32_t kHalfKhz = 50;

// A channel of the source as the merge stores it, or why it cannot.
struct MergedChannel {
    std::string refusal;
    StoredChannel stored;
    bool skip = false;
};

// A summary frequency (units of 10 Hz) as an exact point of the radio's steps, or nothing. The
// file family writes a 12.5 kHz point as whole kHz with the last digit 2 or 7 standing for the
// half (146.0125 MHz as 14601200), or exactly (14601250); both are read.
std::optional<std::uint32_t> ExactStep(std::uint32_t tens) {
    const std::uint32_t khz = tens / kTensPerKhz;
    const std::uint32_t rest = tens % kTensPerKhz;
    const bool halfPoint = IsHalfKhzPoint(static_cast<Khz>(khz % 1000));
    if (rest == 0) return tens + (halfPoint ? kHalfKhz : 0);
    if (rest == kHalfKhz && halfPoint) return tens;
    return std::nullopt;
}

// Duplex and offset from the summary's duplex and transmit frequency. A duplex that does not lead
// to the transmit frequency, or none, makes a simplex channel with the band's standard offset.
std::string ReadSummaryDuplex(CRadio& radio, const std::uint8_t* s, std::uint32_t rx,
                              ImportEntry& entry) {
    entry.duplex = ImportSimplex;
    entry.secondFrequency = entry.rxFrequency;
    const int duplex = SummaryDuplex(s);
    if (duplex != kSummaryMinus && duplex != kSummaryPlus) return "";
    const std::optional<std::uint32_t> tx = ExactStep(SummaryTransmit(s));
    if (!tx) return "transmit " + OffStepProblem(TensOfHertzText(SummaryTransmit(s)));
    if (duplex == kSummaryMinus ? *tx >= rx : *tx <= rx) return "";
    const std::uint32_t distance = std::max(rx, *tx) - std::min(rx, *tx);
    const std::uint32_t offset = distance / kTensPerKhz;
    if ((distance % kTensPerKhz != 0) != IsHalfKhzPoint(static_cast<Khz>(offset % 1000)))
        return OffsetNotPossible(TensOfHertzText(distance));
    if (std::string problem = OffsetProblem(radio, offset); !problem.empty()) return problem;
    entry.duplex = duplex == kSummaryMinus ? ImportMinus : ImportPlus;
    entry.secondFrequency = offset;
    return "";
}

// Another model's channel, as an import line with the same values would give it. The summary's
// one tone is the channel's tone both ways.
ImportEntry EntryOfSummary(CRadio& radio, const std::uint8_t* s) {
    ImportEntry entry;
    entry.skip = s[0] & kSummarySkip ? 1 : 0;
    entry.encodeTone = entry.decodeTone = static_cast<std::uint16_t>(SummaryTone(s));
    entry.toneMode = s[0] & kSummaryToneDecode   ? ImportToneSquelch
                     : s[0] & kSummaryToneEncode ? ImportToneEncode
                                                 : ImportToneNone;
    const std::optional<std::uint32_t> rx = ExactStep(SummaryReceive(s));
    if (!rx) {
        entry.refusal = OffStepProblem(TensOfHertzText(SummaryReceive(s)));
        return entry;
    }
    entry.rxFrequency = *rx / kTensPerKhz;
    const std::string reasons[] = {
        ReceiveProblem(radio, entry.rxFrequency), ReadSummaryDuplex(radio, s, *rx, entry),
        entry.toneMode == ImportToneNone ? "" : ToneProblem(entry.encodeTone)};
    for (const std::string& reason : reasons)
        if (entry.refusal.empty()) entry.refusal = reason;
    return entry;
}

MergedChannel FromSummary(CRadio& radio, const std::uint8_t* s) {
    const ImportEntry entry = EntryOfSummary(radio, s);
    MergedChannel merged{entry.refusal, {}, entry.skip != 0};
    if (merged.refusal.empty()) merged.stored = ChannelOfEntry(radio, entry);
    return merged;
}

// A channel of this model: its record and decode tone as they are, held to the checks a write
// makes.
MergedChannel FromSameModel(CRadio& radio, std::uint8_t* source, int index) {
    MergedChannel merged;
    if (index >= layout::kChannelCount) {
        merged.refusal = "the file holds no record for it";
        return merged;
    }
    const std::uint8_t* rec = radio.ChannelRecord(source, index);
    std::copy_n(rec, layout::kRecordSize, merged.stored.record.begin());
    merged.stored.decodeTone = ImageOf(source)[layout::kDecodeToneTable + index];
    merged.skip = radio.IsChannelSkipped(source, index) != 0;
    if (!radio.IsChannelUsed(source, index)) {
        merged.refusal = "its record is empty";
        return merged;
    }
    const std::vector<std::string> problems = RecordProblems(radio, rec, merged.stored.decodeTone);
    if (!problems.empty()) merged.refusal = problems.front();
    return merged;
}

MergedChannel SourceChannel(CRadio& radio, const MergeRun& run, int sourceChannel) {
    MergeSourceFile& from = *run.source;
    if (IsSameModelSource(from.header))
        return FromSameModel(radio, from.bytes.data(), sourceChannel - 1);
    return FromSummary(radio, radio.MergeSourceRecord(run, sourceChannel));
}

// A name or comment entry of the source, cut so that the slot of length bytes keeps its zero,
// in the characters the radio file holds: the bytes Latin-1 leaves to control codes are read as
// Windows-1252, as an import file's are.
std::string SourceText(const char* text, int length) {
    if (!text || length <= 0) return "";
    return platform::ToProgramText(
        std::string_view(text, strnlen(text, static_cast<std::size_t>(length - 1))),
        platform::TextEncoding::Windows1252);
}

}  // namespace

std::string MergeRefusal(CRadio& radio, const MergeRun& run, int sourceChannel) {
    if (!radio.MergeSourceRecord(run, sourceChannel)) return "the file has no such channel";
    return SourceChannel(radio, run, sourceChannel).refusal;
}

void CRadio::MergeChannels(const MergeRun& run, std::uint8_t* buffer) {
    if (!run.source) return;
    const RadioFileHeader& h = run.source->header;
    const int nameLength = std::min(h.nameSize, layout::kNameSize);
    const int commentLength = std::min(h.commentSize, layout::kCommentSize);
    const int last = UsableChannelCount(*this, buffer);

    int dest = run.options.start;
    if (dest < 1) return;
    for (int n = 1; n <= h.channelCount; ++n) {
        if (!IsMergeCandidate(run, n)) continue;
        if (dest > last) break;
        const int index = dest - 1;
        const MergedChannel merged = SourceChannel(*this, run, n);
        std::copy(merged.stored.record.begin(), merged.stored.record.end(),
                  ChannelRecord(buffer, index));
        ImageOf(buffer)[layout::kDecodeToneTable + index] =
            static_cast<std::uint8_t>(merged.stored.decodeTone);
        SetChannelUsed(buffer, index, 1);
        SetChannelSkip(buffer, index, merged.skip);
        SetChannelName(buffer, index, SourceText(MergeSourceName(run, n), nameLength));
        SetChannelComment(buffer, index, SourceText(MergeSourceComment(run, n), commentLength));
        ++dest;
    }
}
