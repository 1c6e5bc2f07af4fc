// Where imported entries go: the free-channel searches, and the KV-640's way of turning an
// entry into a memory channel.
#include "exchange/import_placement.h"

#include <algorithm>
#include <array>

#include "exchange/stored_channel.h"
#include "model/channel_record.h"
#include "model/data_set.h"
#include "model/duplex_rules.h"
#include "model/frequency_rules.h"
#include "model/image_map.h"
#include "model/import_run.h"
#include "model/tone_table.h"
#include "radio/c640.h"

namespace {

// The table index of a tone. A tone the radio does not offer takes the nearest one it does
// (the lower of two equally near), and no tone takes 88.5 Hz, so that every index written into
// the image is one of the table's.
int StoredToneIndex(int tenths) {
    return tenths == 0 ? kDefaultToneIndex : NearestToneIndex(tenths);
}

struct Duplexed {
    int duplex;
    Khz offset;
};

// The record's duplex and offset. A second frequency equal to the receive frequency asks for
// the band's standard offset; a split entry's second frequency is its transmit frequency.
Duplexed DuplexOfEntry(CRadio& radio, const ImportEntry& entry, Khz rx) {
    const auto second = static_cast<Khz>(entry.secondFrequency);
    Duplexed d{DuplexSimplex, second == rx ? radio.StandardOffset(rx) : second};
    switch (entry.duplex) {
        case ImportMinus:
            d.duplex = DuplexMinus;
            break;
        case ImportPlus:
            d.duplex = DuplexPlus;
            break;
        case ImportSplit:
            if (second < rx) d = {DuplexMinus, rx - second};
            if (second > rx) d = {DuplexPlus, second - rx};
            break;
    }
    // An offset the radio cannot hold (a split entry whose second value was only the default
    // offset, a transmit frequency in another band) would make a wrong repeater channel: the
    // channel is stored simplex instead.
    if (!radio.CheckOffsetStep(d.offset)) d = {DuplexSimplex, radio.StandardOffset(rx)};
    return d;
}

// FM unless the line asks for AM or leaves it to the band and the band is AM's.
bool IsFm(CRadio& radio, const ImportEntry& entry, Khz rx) {
    const bool am =
        entry.modulation == ModulationAm ||
        (entry.modulation == ModulationByBand && radio.ModulationClassOf(rx) == AmPreselected);
    return !am;
}

}  // namespace

int ImportCapacity(const std::vector<bool>& usedChannels, std::int64_t start, bool overwrite) {
    const auto count = static_cast<std::int64_t>(usedChannels.size());
    if (start < 1 || start > count) return 0;
    if (overwrite) return static_cast<int>(count - start + 1);
    std::int64_t channel = start - 1;
    while (channel < count && !usedChannels[channel]) ++channel;
    return static_cast<int>(channel - (start - 1));
}

std::vector<int> PlanImportChannels(const std::vector<int>& namedChannels, std::int64_t start,
                                    const std::vector<bool>& usedChannels, bool overwrite) {
    const int count = static_cast<int>(usedChannels.size());
    std::vector<bool> taken = overwrite ? std::vector<bool>(usedChannels.size()) : usedChannels;
    std::vector<int> channels(namedChannels.size(), kNoChannel);
    for (std::size_t i = 0; i < namedChannels.size(); ++i) {
        const int named = namedChannels[i];
        if (named < 1 || named > count || taken[named - 1]) continue;
        channels[i] = named - 1;
        taken[named - 1] = true;
    }
    const int capacity = ImportCapacity(usedChannels, start, overwrite);
    const int limit = capacity == 0 ? 0 : static_cast<int>(start - 1) + capacity;
    int next = capacity == 0 ? 0 : static_cast<int>(start - 1);
    for (std::size_t i = 0; i < channels.size(); ++i) {
        if (channels[i] != kNoChannel) continue;
        while (next < limit && taken[next]) ++next;
        if (next >= limit) continue;
        channels[i] = next;
        taken[next++] = true;
    }
    return channels;
}

bool CRadio::IsImportFrequencyValid(Khz frequency) {
    return CheckFrequency(frequency);
}

int CRadio::CountFreeFrom(const std::uint8_t* buffer, int start, int includeLastTen) {
    int limit = ChannelCount(buffer);
    if (!includeLastTen) limit -= layout::kScanEdgeCount;
    int channel = start;
    while (channel >= 1 && channel <= limit && !IsChannelUsed(buffer, channel - 1)) ++channel;
    return channel - start;
}

int CRadio::FindFreeBlock(const std::uint8_t* buffer, int& length) {
    const int last = ChannelCount(buffer) - layout::kScanEdgeCount;
    int best = 0;
    int first = 0;
    for (int d = 1; d <= last; ++d) {
        const int run = CountFreeFrom(buffer, d, 0);
        if (run > best) {
            first = d;
            best = run;
            d += run;
        }
    }
    length = best;
    return first == 0 ? 1 : first;
}

StoredChannel ChannelOfEntry(CRadio& radio, const ImportEntry& entry) {
    const auto rx = static_cast<Khz>(entry.rxFrequency);
    StoredChannel stored;
    std::uint8_t* rec = stored.record.data();
    radio.EncodeBcd(rec + record::kRxField, rx, record::kBcdDigits, 1);
    const Duplexed d = DuplexOfEntry(radio, entry, rx);
    radio.EncodeOffset(rec, d.offset);
    rec[record::kToneByte] = static_cast<std::uint8_t>(StoredToneIndex(entry.encodeTone));
    rec[record::kFlagsByte] =
        ChannelFlags(d.duplex, entry.toneMode, false, IsFm(radio, entry, rx), IsHalfKhzPoint(rx));
    stored.decodeTone = StoredToneIndex(entry.decodeTone);
    return stored;
}

int CRadio::StoreImportedChannel(const ImportEntry& entry, int firstChannel, ImportRun& run) {
    if (!entry.refusal.empty() || !CheckFrequency(static_cast<Khz>(entry.rxFrequency))) return 0;
    const int index = run.importFirstPending ? firstChannel : run.importNextChannel + 1;
    if (index < 0 || index >= UsableChannelCount(*this, data.TransferBuffer)) return 0;
    run.importFirstPending = false;
    run.importNextChannel = index;

    const StoredChannel stored = ChannelOfEntry(*this, entry);
    std::copy(stored.record.begin(), stored.record.end(),
              ChannelRecord(data.TransferBuffer, index));
    SetDecodeTone(index, stored.decodeTone);
    SetChannelUsed(data.TransferBuffer, index, 1);
    SetChannelSkip(data.TransferBuffer, index, entry.skip);
    SetChannelComment(data.TransferBuffer, index, entry.comment);
    if (entry.storeName) SetChannelName(data.TransferBuffer, index, entry.name);
    return 1;
}
