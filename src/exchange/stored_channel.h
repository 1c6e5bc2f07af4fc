#pragma once
// The import's use of the entries read from a file's lines: where they go and how they are
// listed.
#include <array>
#include <cstdint>

#include "model/image_map.h"
#include "model/import_entry.h"
#include "radio/radio.h"

// A channel as the radio holds it: its record and its decode-tone index.
struct StoredChannel {
    std::array<std::uint8_t, layout::kRecordSize> record{};
    int decodeTone = 0;
};
// The record and decode tone of an entry on a frequency the radio can tune: the duplex and offset
// it asks for (simplex with the band's standard offset where the radio cannot hold its offset),
// its tones from the table (the nearest, and 88.5 Hz for none), FM unless AM is asked for or is
// the band's.
StoredChannel ChannelOfEntry(CRadio& radio, const ImportEntry& entry);

// The entry as the "Select Frequency" list shows it: receive MHz, duplex mark, tone, name and
// comment, separated by tabs.
std::string ImportListLine(const ImportEntry& entry);
