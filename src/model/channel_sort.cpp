#include "model/channel_sort.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <vector>

#include "model/channel_record.h"
#include "model/image_map.h"

namespace {

struct KeyName {
    const char* name;
    SortKey key;
};
constexpr std::array<KeyName, 3> kKeyNames{{
    {"frequency", SortKey::Frequency},
    {"name", SortKey::Name},
    {"comment", SortKey::Comment},
}};

// Everything that belongs to one channel and moves with it.
struct ChannelData {
    std::array<std::uint8_t, layout::kRecordSize> record;
    std::array<std::uint8_t, layout::kNameSize> name;
    std::array<std::uint8_t, layout::kCommentSize> comment;
    std::uint8_t decodeTone;
    bool used;
    Khz receive;
    std::string text;  // the name or comment in lower case
};

std::uint8_t* NameSlot(std::uint8_t* block, int index) {
    return block + layout::kNameOffset + layout::kNameSize * index;
}
std::uint8_t* CommentSlot(std::uint8_t* block, int index) {
    return block + layout::kCommentOffset + layout::kCommentSize * index;
}
std::uint8_t* DecodeToneByte(std::uint8_t* block, int index) {
    return ImageOf(block) + layout::kDecodeToneTable + index;
}

// A slot's text up to its first zero, never beyond the slot.
std::string LowerText(const std::uint8_t* slot, std::size_t size) {
    const char* chars = reinterpret_cast<const char*>(slot);
    std::string text(chars, strnlen(chars, size));
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

ChannelData Take(CRadio& radio, std::uint8_t* block, int index, SortKey key) {
    ChannelData c;
    const std::uint8_t* rec = radio.ChannelRecord(block, index);
    std::copy_n(rec, c.record.size(), c.record.begin());
    std::copy_n(NameSlot(block, index), c.name.size(), c.name.begin());
    std::copy_n(CommentSlot(block, index), c.comment.size(), c.comment.begin());
    c.decodeTone = *DecodeToneByte(block, index);
    c.used = radio.IsChannelUsed(block, index) != 0;
    c.receive = radio.DecodeBcd(rec + record::kRxField, record::kBcdDigits, 1);
    if (key == SortKey::Name) c.text = LowerText(c.name.data(), c.name.size());
    if (key == SortKey::Comment) c.text = LowerText(c.comment.data(), layout::kCommentMaxLength);
    return c;
}

void Put(CRadio& radio, std::uint8_t* block, int index, const ChannelData& c) {
    std::copy(c.record.begin(), c.record.end(), radio.ChannelRecord(block, index));
    std::copy(c.name.begin(), c.name.end(), NameSlot(block, index));
    std::copy(c.comment.begin(), c.comment.end(), CommentSlot(block, index));
    *DecodeToneByte(block, index) = c.decodeTone;
}

// Blank channels last; among the programmed ones empty texts last, then the key.
bool Before(const ChannelData& a, const ChannelData& b, SortKey key) {
    if (a.used != b.used) return a.used;
    if (!a.used) return false;
    if (key == SortKey::Frequency) return a.receive < b.receive;
    if (a.text.empty() != b.text.empty()) return !a.text.empty();
    return a.text < b.text;
}

}  // namespace

std::optional<SortKey> SortKeyNamed(const std::string& name) {
    for (const KeyName& k : kKeyNames)
        if (name == k.name) return k.key;
    return std::nullopt;
}

void SortMemoryChannels(CRadio& radio, std::uint8_t* block, SortKey key) {
    const int count = std::min(layout::kMemoryChannels, UsableChannelCount(radio, block));
    std::vector<ChannelData> channels;
    for (int index = 0; index < count; ++index) channels.push_back(Take(radio, block, index, key));
    std::stable_sort(
        channels.begin(), channels.end(),
        [key](const ChannelData& a, const ChannelData& b) { return Before(a, b, key); });
    for (int index = 0; index < count; ++index) Put(radio, block, index, channels[index]);
}
