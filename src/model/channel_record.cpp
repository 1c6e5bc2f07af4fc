// The channel record: packed-BCD frequencies and offsets, the used and skip flags, and the
// operations that clear, copy and swap whole channels with their names and comments.
#include "model/channel_record.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "model/image_map.h"
#include "model/tone_table.h"
#include "radio/c640.h"

namespace {

// The last digit of a receive frequency in steps of 0.5 kHz: 2 stands for 2.5, 7 for 7.5.
constexpr std::array<std::uint8_t, 10> kHalfStepNibble{0, 1, 5, 3, 4, 10, 6, 15, 8, 9};

// The way back. Only the nibbles 0, 5, 10 and 15 are written for valid frequencies. Any other
// nibble comes from a record the program did not write: 1-4 and 6-9 read as plain BCD digits,
// so every digit the encoder writes reads back as itself, and 11-14 read in half-kHz steps
// (11 is 5.5 kHz, read as 5), so the result is always a decimal digit.
constexpr std::array<std::uint8_t, 16> kHalfStepDigit{0, 1, 2, 3, 4, 2, 6, 7,
                                                      8, 9, 5, 5, 6, 6, 7, 7};

int NibbleAt(const std::uint8_t* field, int position) {
    const std::uint8_t byte = field[position / 2];
    return position % 2 == 0 ? byte >> 4 : byte & 0x0f;
}

std::uint8_t* NameSlot(std::uint8_t* buffer, int index) {
    return buffer + layout::kNameOffset + layout::kNameSize * index;
}

std::uint8_t* CommentSlotAt(std::uint8_t* buffer, int index) {
    return buffer + layout::kCommentOffset + layout::kCommentSize * index;
}

bool InTable(CRadio& radio, const std::uint8_t* buffer, int index) {
    return index >= 0 && index < UsableChannelCount(radio, buffer);
}

// The flags byte of a channel in the table, or nullptr for any other index. The readers only
// take the address of the record; nothing is written through it for them.
std::uint8_t* FlagsOf(CRadio& radio, const std::uint8_t* buffer, int index) {
    if (!InTable(radio, buffer, index)) return nullptr;
    return radio.ChannelRecord(const_cast<std::uint8_t*>(buffer), index) + record::kFlagsByte;
}

void SetBit(std::uint8_t* flags, std::uint8_t bit, bool on) {
    if (!flags) return;
    *flags = on ? *flags | bit : *flags & ~bit;
}

}  // namespace

int UsableChannelCount(CRadio& radio, const std::uint8_t* buffer) {
    return std::clamp(radio.ChannelCount(buffer), 0, layout::kChannelCount);
}

void CRadio::EncodeBcd(std::uint8_t* field, Khz value, int digits, int halfStepRule) {
    std::int64_t rest = value < 0 ? -std::int64_t{value} : value;
    std::memset(field, 0, static_cast<std::size_t>((digits + 1) / 2));
    for (int position = digits - 1; position >= 0; --position, rest /= 10) {
        int nibble = static_cast<int>(rest % 10);
        if (halfStepRule && position == digits - 1) nibble = kHalfStepNibble[nibble];
        field[position / 2] |= static_cast<std::uint8_t>(position % 2 == 0 ? nibble << 4 : nibble);
    }
}

Khz CRadio::DecodeBcd(const std::uint8_t* field, int digits, int halfStepRule) {
    Khz value = 0;
    for (int position = 0; position < digits; ++position) {
        int nibble = NibbleAt(field, position);
        if (halfStepRule && position == digits - 1) nibble = kHalfStepDigit[nibble];
        value = value * 10 + nibble;
    }
    return value;
}

Khz CRadio::DecodeOffset(const std::uint8_t* field) {
    return DecodeBcd(field + record::kOffsetField, record::kBcdDigits, 0);
}

void CRadio::EncodeOffset(std::uint8_t* field, Khz value) {
    EncodeBcd(field + record::kOffsetField, value, record::kBcdDigits, 0);
}

bool CRadio::IsChannelUsed(const std::uint8_t* buffer, int index) {
    const std::uint8_t* flags = FlagsOf(*this, buffer, index);
    return flags && !(*flags & record::kBlankBit);
}

void CRadio::SetChannelUsed(std::uint8_t* buffer, int index, bool used) {
    SetBit(FlagsOf(*this, buffer, index), record::kBlankBit, !used);
}

bool CRadio::IsChannelSkipped(const std::uint8_t* buffer, int index) {
    const std::uint8_t* flags = FlagsOf(*this, buffer, index);
    return flags && (*flags & record::kSkipBit);
}

void CRadio::SetChannelSkip(std::uint8_t* buffer, int index, bool on) {
    SetBit(FlagsOf(*this, buffer, index), record::kSkipBit, on);
}

void StoreChannelValues(CRadio& radio, std::uint8_t* rec, const ChannelValues& v) {
    radio.EncodeBcd(rec + record::kRxField, v.receive, record::kBcdDigits, 1);
    radio.EncodeOffset(rec, v.duplex == DuplexSimplex ? radio.StandardOffset(v.receive) : v.offset);
    rec[record::kToneByte] = v.tone;
    rec[record::kFlagsByte] = ChannelFlags(v.duplex, v.toneMode, v.skip, v.fm, v.halfKhz);
}

// Memory channel 1 is never cleared: the radio needs it programmed.
void CRadio::ClearChannel(std::uint8_t* buffer, int channel) {
    if (channel < 1 || channel >= UsableChannelCount(*this, buffer)) return;
    SetChannelUsed(buffer, channel, false);
    SetChannelSkip(buffer, channel, false);
    NameSlot(buffer, channel)[0] = 0;
    CommentSlotAt(buffer, channel)[0] = 0;
}

// The decode-tone bytes stay with the channel positions; only records, names and comments move.
void CRadio::CopyChannel(std::uint8_t* buffer, int to, int from) {
    if (!InTable(*this, buffer, to) || !InTable(*this, buffer, from)) return;
    std::uint8_t* target = ChannelRecord(buffer, to);
    const std::uint8_t* source = ChannelRecord(buffer, from);
    if (!target || !source) return;
    std::memmove(target, source, layout::kRecordSize);
    std::memmove(NameSlot(buffer, to), NameSlot(buffer, from), layout::kNameSize);
    std::memmove(CommentSlotAt(buffer, to), CommentSlotAt(buffer, from), layout::kCommentSize);
}

void CRadio::SwapChannels(std::uint8_t* buffer, int a, int b) {
    if (!InTable(*this, buffer, a) || !InTable(*this, buffer, b) || a == b) return;
    std::uint8_t* first = ChannelRecord(buffer, a);
    std::uint8_t* second = ChannelRecord(buffer, b);
    if (!first || !second) return;
    std::swap_ranges(first, first + layout::kRecordSize, second);
    std::swap_ranges(NameSlot(buffer, a), NameSlot(buffer, a) + layout::kNameSize,
                     NameSlot(buffer, b));
    std::swap_ranges(CommentSlotAt(buffer, a), CommentSlotAt(buffer, a) + layout::kCommentSize,
                     CommentSlotAt(buffer, b));
}

namespace {

// Everything that belongs to one channel of the table and moves with it in a reordering.
struct WholeChannel {
    std::array<std::uint8_t, layout::kRecordSize> record;
    std::array<std::uint8_t, layout::kNameSize> name;
    std::array<std::uint8_t, layout::kCommentSize> comment;
    std::uint8_t decodeTone;
};

std::uint8_t* DecodeToneByte(std::uint8_t* block, int index) {
    return ImageOf(block) + layout::kDecodeToneTable + index;
}

}  // namespace

void ReorderChannels(CRadio& radio, std::uint8_t* block, const std::vector<int>& order) {
    std::vector<WholeChannel> channels(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int index = static_cast<int>(i);
        WholeChannel& c = channels[i];
        std::copy_n(radio.ChannelRecord(block, index), c.record.size(), c.record.begin());
        std::copy_n(NameSlot(block, index), c.name.size(), c.name.begin());
        std::copy_n(CommentSlotAt(block, index), c.comment.size(), c.comment.begin());
        c.decodeTone = *DecodeToneByte(block, index);
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int index = static_cast<int>(i);
        const WholeChannel& c = channels[static_cast<std::size_t>(order[i])];
        std::ranges::copy(c.record, radio.ChannelRecord(block, index));
        std::ranges::copy(c.name, NameSlot(block, index));
        std::ranges::copy(c.comment, CommentSlotAt(block, index));
        *DecodeToneByte(block, index) = c.decodeTone;
    }
}

DecodedChannel DecodeChannel(CRadio& radio, const std::uint8_t* rec, int index) {
    DecodedChannel c;
    c.receive = radio.DecodeBcd(rec + record::kRxField, record::kBcdDigits, 1);
    c.offset = radio.DecodeOffset(rec);
    c.duplex = DuplexOf(rec);
    c.transmit = TransmitKhz(c.receive, c.offset, c.duplex);
    c.toneMode = ToneModeOf(rec);
    const int encode = rec[record::kToneByte];
    c.encodeTone = IsToneIndex(encode) ? kToneTable[encode] : 0;
    const int decode = radio.GetDecodeTone(index);
    c.decodeTone = IsToneIndex(decode) ? kToneTable[decode] : 0;
    return c;
}
