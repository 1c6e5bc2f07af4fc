/*
 * Sorts memory channels by working out a new order first and moving the data afterwards.
 * SortMemoryChannels reads each channel into a small entry, sorts the entries with Before, and
 * passes the resulting list of old positions to ReorderChannels, which moves the channels whole.
 * The block is not written until the order is complete.
 */
#include "model/channel_sort.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "model/channel_record.h"
#include "model/image_map.h"
#include "platform/text.h"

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

// A channel and what it sorts by.
struct SortEntry {
    // The position before the sort; it becomes the channel's entry in the order list.
    int index;
    bool used;
    // Decoded for blank channels too, but Before does not look at it for them.
    Khz receive;
    std::string text;  // the name or comment in lower case
};

// A slot's text up to its first zero, never beyond the slot.
std::string LowerText(const std::uint8_t* slot, std::size_t size) {
    // A slot may lack its terminating zero, so the length is bounded by the slot size.
    const char* chars = reinterpret_cast<const char*>(slot);
    return platform::Lower(std::string(chars, strnlen(chars, size)));
}

// The text is filled only for the name and comment keys and stays empty for a sort by frequency.
SortEntry EntryOf(CRadio& radio, std::uint8_t* block, int index, SortKey key) {
    SortEntry c{index, radio.IsChannelUsed(block, index) != 0,
                radio.DecodeBcd(radio.ChannelRecord(block, index) + record::kRxField,
                                record::kBcdDigits, 1),
                ""};
    if (key == SortKey::Name)
        c.text =
            LowerText(block + layout::kNameOffset + layout::kNameSize * index, layout::kNameSize);
    if (key == SortKey::Comment)
        c.text = LowerText(block + layout::kCommentOffset + layout::kCommentSize * index,
                           layout::kCommentMaxLength);
    return c;
}

// Blank channels last; among the programmed ones empty texts last, then the key.
bool Before(const SortEntry& a, const SortEntry& b, SortKey key) {
    if (a.used != b.used) return a.used;
    // Two blank channels count as equal, so the stable sort leaves them in their old order
    // whatever old data they hold.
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
    // The count in the block may be smaller than the memory channel area; positions beyond it are
    // neither read nor moved.
    const int count = std::min(layout::kMemoryChannels, UsableChannelCount(radio, block));
    std::vector<SortEntry> entries;
    for (int index = 0; index < count; ++index)
        entries.push_back(EntryOf(radio, block, index, key));
    // The sort must be stable, or channels with equal keys could change places.
    std::stable_sort(entries.begin(), entries.end(),
                     [key](const SortEntry& a, const SortEntry& b) { return Before(a, b, key); });
    // Position i receives the channel that stood at order[i]. With 146000 kHz at 0, a blank at 1
    // and 145000 kHz at 2, the order by frequency is 2, 0, 1. Each position appears once, as
    // ReorderChannels requires.
    std::vector<int> order;
    for (const SortEntry& e : entries) order.push_back(e.index);
    ReorderChannels(radio, block, order);
}
