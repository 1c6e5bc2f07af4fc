/*
 * Packs each entry into a fixed-size record and builds an entry from it again on request. The text
 * of a refusal is stored once and shared by index, so a record carries only a number. Adding a
 * line also keeps the count of importable ones in step.
 */
#include "exchange/import_lines.h"

#include <algorithm>

namespace {

template <std::size_t N>
void CopyText(std::array<char, N>& slot, const std::string& text) {
    slot.fill('\0');
    // One byte stays free for the closing NUL, by which TextOf finds the end.
    std::copy_n(text.begin(), std::min(text.size(), N - 1), slot.begin());
}

template <std::size_t N>
std::string TextOf(const std::array<char, N>& slot) {
    return {slot.data()};
}

}  // namespace

void ImportLines::add(const ImportEntry& entry) {
    Line line{};
    line.rxFrequency = entry.rxFrequency;
    line.secondFrequency = entry.secondFrequency;
    line.reason = kNoReason;
    if (!entry.refusal.empty()) {
        // A new reason gets the index it is about to take: with two stored, the third gets 2. A
        // known reason keeps its index.
        const auto [at, added] =
            reasonIndex_.try_emplace(entry.refusal, static_cast<std::uint32_t>(reasons_.size()));
        if (added) reasons_.push_back(entry.refusal);
        line.reason = at->second;
    }
    line.encodeTone = entry.encodeTone;
    line.decodeTone = entry.decodeTone;
    // Clamped to fit 16 bits: -5 becomes 0, which names no channel, and 40000 becomes 32767.
    line.channel = static_cast<std::int16_t>(std::clamp(entry.channel, 0, 0x7fff));
    line.duplex = static_cast<std::uint16_t>(entry.duplex & 3);
    line.toneMode = static_cast<std::uint16_t>(entry.toneMode & 3);
    line.skip = entry.skip != 0;
    line.power = static_cast<std::uint16_t>(entry.power & 3);
    line.modulation = static_cast<std::uint16_t>(entry.modulation & 3);
    line.storeName = entry.storeName;
    CopyText(line.name, entry.name);
    CopyText(line.comment, entry.comment);
    lines_.push_back(line);
    if (line.reason == kNoReason) ++importable_;
}

ImportEntry ImportLines::entry(std::size_t index) const {
    const Line& line = lines_[index];
    ImportEntry entry;
    entry.rxFrequency = line.rxFrequency;
    entry.secondFrequency = line.secondFrequency;
    entry.duplex = line.duplex;
    entry.toneMode = line.toneMode;
    entry.skip = line.skip;
    entry.power = line.power;
    entry.encodeTone = line.encodeTone;
    entry.decodeTone = line.decodeTone;
    entry.name = TextOf(line.name);
    entry.comment = TextOf(line.comment);
    entry.channel = line.channel;
    entry.modulation = line.modulation;
    entry.storeName = line.storeName;
    if (line.reason != kNoReason) entry.refusal = reasons_[line.reason];
    return entry;
}
