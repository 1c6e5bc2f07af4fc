/*
 * Turns two memory blocks into a list of readable differences: channels first, then auto-dial
 * memories, settings and finally raw bytes. Each of the earlier steps marks the image bits it has
 * dealt with in a shared mask, and the byte step reports differing bits that are still unmarked,
 * so it has to run last. A value is covered without a report where its difference carries no
 * meaning, as in a blank record. Names and comments are read from the block, the other values
 * through the image pointers. The finished list can then be printed line by line or reduced to the
 * channels concerned.
 */
#include "model/image_compare.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <functional>

#include "model/channel_record.h"
#include "model/dial_text.h"
#include "model/image_map.h"
#include "model/settings_fields.h"
#include "model/tone_table.h"
#include "platform/text.h"
#include "radio/radio.h"

namespace {

// The index is tested before the table is read, so a damaged byte is shown as a number instead of
// reading past the table.
std::string ToneText(int index) {
    if (!IsToneIndex(index)) return "index " + std::to_string(index) + " (outside the tone table)";
    return ToneValueText(kToneTable[index]) + " Hz";
}

std::string Hex(const std::uint8_t* bytes, int count) {
    std::string text;
    // Exactly enough for a blank, two hex digits and the terminating zero.
    char byte[4];
    for (int k = 0; k < count; ++k) {
        std::snprintf(byte, sizeof byte, k ? " %02x" : "%02x", bytes[k]);
        text += byte;
    }
    return text;
}

std::string Quoted(const std::string& text) {
    return text.empty() ? "(none)" : "\"" + text + "\"";
}

// A text slot that may lack its terminating zero.
std::string SlotText(const std::uint8_t* slot, int size) {
    // The search for the zero stops at the slot's size, so a completely filled slot does not run
    // on into the next one.
    const char* text = reinterpret_cast<const char*>(slot);
    return std::string(text, strnlen(text, size));
}

// index must be 0 or more, since a negative one would address bytes before the names. fieldsText
// and channel test this before they get here; CommentOf needs the same.
std::string NameOf(const std::uint8_t* block, int index) {
    return SlotText(block + layout::kNameOffset + layout::kNameSize * index, layout::kNameSize);
}

std::string CommentOf(const std::uint8_t* block, int index) {
    return SlotText(block + layout::kCommentOffset + layout::kCommentSize * index,
                    layout::kCommentSize);
}

using platform::TrimmedRight;

std::string Unnamed(int value) {
    return "(value " + std::to_string(value) + ")";
}

// One field of a channel as text: its name and its value from the record and decode-tone byte.
struct ChannelField {
    const char* name;
    // A plain function pointer, which the lambdas below can fill because they capture nothing. The
    // decode tone is passed separately because it is stored outside the record.
    std::string (*text)(CRadio& radio, const std::uint8_t* rec, int decodeTone);
};

Khz Receive(CRadio& radio, const std::uint8_t* rec) {
    return radio.DecodeBcd(rec + record::kRxField, record::kBcdDigits, 1);
}

// The order here is the order in the report. Both the full listing of a channel and the
// field-by-field comparison walk this table, so a new entry appears in both.
const std::array<ChannelField, 9> kChannelFields{{
    {"receive", [](CRadio& r, const std::uint8_t* rec, int) { return MhzText(Receive(r, rec)); }},
    {"duplex",
     [](CRadio&, const std::uint8_t* rec, int) -> std::string {
         // Fields are compared by their text, so codes 0 and 1 need different names for a change
         // between them to be listed as a duplex change. The code is used as an index and has to
         // stay within 0 to 3.
         constexpr std::array<const char*, 4> kNames{"simplex", "simplex (code 1)", "plus",
                                                     "minus"};
         return kNames[DuplexOf(rec)];
     }},
    {"offset",
     [](CRadio& r, const std::uint8_t* rec, int) { return MhzText(r.DecodeOffset(rec)); }},
    {"transmit",
     [](CRadio& r, const std::uint8_t* rec, int) {
         // Transmit is worked out from receive, offset and duplex, so a change to one of those can
         // add a transmit line as well.
         return MhzText(TransmitKhz(Receive(r, rec), r.DecodeOffset(rec), DuplexOf(rec)));
     }},
    {"tone mode",
     [](CRadio&, const std::uint8_t* rec, int) -> std::string {
         // Code 2 has its own wording for the same reason as duplex code 1: a plain "off" would
         // hide a change from 0 to 2.
         constexpr std::array<const char*, 4> kNames{"off", "T", "off (code 2)", "TSql"};
         return kNames[ToneModeOf(rec)];
     }},
    {"encode tone",
     [](CRadio&, const std::uint8_t* rec, int) { return ToneText(rec[record::kToneByte]); }},
    {"decode tone", [](CRadio&, const std::uint8_t*, int tone) { return ToneText(tone); }},
    {"skip",
     [](CRadio&, const std::uint8_t* rec, int) -> std::string {
         return rec[record::kFlagsByte] & record::kSkipBit ? "yes" : "no";
     }},
    {"modulation",
     [](CRadio&, const std::uint8_t* rec, int) -> std::string {
         return rec[record::kFlagsByte] & record::kFmBit ? "FM" : "AM";
     }},
}};

// What each byte of the image holds, for the differences no field explains.
struct ImageArea {
    int offset;
    int size;
    const char* name;
};
// The areas must stay in ascending order without gaps, because AreaOf looks only at where each one
// ends. They run from 0 to 1983.
const std::array<ImageArea, 19> kImageAreas{{
    {0, 1280, "channel records"},
    {1280, 16, "call channel records"},
    {1296, 24, "unused records"},
    {1320, 40, "VFO records"},
    {1360, 160, "unused records"},
    {1520, 162, "decode tones"},
    {1682, 3, "unused"},
    {1685, 5, "VFO decode tones"},
    {1690, 38, "unused"},
    {1728, 112, "auto-dial digits"},
    {1840, 14, "auto-dial digit counts"},
    {1854, 1, "auto-dial selection"},
    {1855, 1, "unused"},
    {1856, 16, "set-mode settings"},
    {1872, 16, "set-mode comment"},
    {1888, 64, "unused"},
    {1952, 8, "unused channel record"},
    {1960, 16, "set-mode settings"},
    {1976, 8, "model identification"},
}};

// The first area that ends beyond the offset is the right one: for 1683 the decode tones end at
// 1682, so the three unused bytes up to 1684 are chosen.
int AreaOf(int offset) {
    for (std::size_t k = 0; k < kImageAreas.size(); ++k)
        if (offset < kImageAreas[k].offset + kImageAreas[k].size) return static_cast<int>(k);
    // An offset past the table gets the last area, so the result can always be used as an index
    // into kImageAreas.
    return static_cast<int>(kImageAreas.size()) - 1;
}

// Made for a single run: the mask and the list build up as it goes. It keeps pointers to both
// blocks and a reference to the radio, which must outlive it.
class Comparison {
  public:
    Comparison(CRadio& radio, const std::uint8_t* a, const std::uint8_t* b)
        : radio_(radio), a_(a), b_(b), imageA_(ImageOf(a)), imageB_(ImageOf(b)) {}

    std::vector<ImageDifference> run() {
        // The place is named from the first block alone, so both sides of a difference appear
        // under the label that block gives the channel.
        for (int i = 0; i < layout::kChannelCount; ++i)
            channel(i, ChannelPlace(radio_, a_, i), i * layout::kRecordSize,
                    layout::kDecodeToneTable + i);
        for (int index : kSpecialIndexes) {
            // Each index in kSpecialIndexes must be known to FindSpecialChannel, as the entry
            // found is used straight away for both offsets.
            const SpecialChannel* s = FindSpecialChannel(index);
            channel(index, ChannelPlace(radio_, a_, index), s->recordOffset, s->toneOffset);
        }
        autoDial();
        settings();
        remainingBytes();
        // Without the move a member would be copied on return. It leaves the list spent, so run is
        // not to be called twice.
        return std::move(out_);
    }

  private:
    // An empty name leaves just the change, for settings whose label is already in where.
    // isChannel marks the entries that DifferingChannels collects.
    void add(const std::string& where, const std::string& name, const std::string& from,
             const std::string& to, bool isChannel = false) {
        const std::string change = from + " -> " + to;
        out_.push_back({where, name.empty() ? change : name + " " + change, isChannel});
    }

    // Every field of a channel in a block: "receive 146.520 MHz, duplex simplex, ..., name "RPT",
    // comment (none)"; a record outside the channel table has no name or comment.
    std::string fieldsText(const std::uint8_t* block, int index, const std::uint8_t* rec,
                           int decodeTone) {
        std::string text;
        for (const ChannelField& field : kChannelFields)
            text += (text.empty() ? "" : ", ") + std::string(field.name) + " " +
                    field.text(radio_, rec, decodeTone);
        if (index >= 0)
            text += ", name " + Quoted(NameOf(block, index)) + ", comment " +
                    Quoted(CommentOf(block, index));
        return text;
    }

    // Bits are added to the mask, so fields sharing a byte complement each other: 0x0f and then
    // 0xf0 cover it fully. The range is not checked and must lie within the image.
    void cover(int offset, int size, std::uint8_t bits = 0xff) {
        for (int k = 0; k < size; ++k) covered_[offset + k] |= bits;
    }

    // A channel's fields that differ when it is programmed on both sides, with its name and
    // comment; all its fields, name and comment when it is programmed on one side only. The rest
    // of a blank record means nothing to the radio or the user, so it is never shown; any byte of
    // a programmed record or its decode tone that differs unexplained is shown as it is stored.
    void channel(int index, const std::string& where, int recordOffset, int toneOffset) {
        // Remembered so that the fallback below can tell whether this channel has produced a line.
        const std::size_t before = out_.size();
        const std::uint8_t* ra = imageA_ + recordOffset;
        const std::uint8_t* rb = imageB_ + recordOffset;
        const int toneA = imageA_[toneOffset];
        const int toneB = imageB_[toneOffset];
        const bool inTable = index >= 0;
        // The blank bit counts only in the channel table. Special records are taken as programmed
        // on both sides, so they never get a "programmed" line.
        const bool usedA = !inTable || !(ra[record::kFlagsByte] & record::kBlankBit);
        const bool usedB = !inTable || !(rb[record::kFlagsByte] & record::kBlankBit);
        auto state = [&](bool used, const std::uint8_t* block, const std::uint8_t* rec, int tone) {
            return used ? "yes (" + fieldsText(block, index, rec, tone) + ")" : std::string("no");
        };
        if (usedA != usedB)
            add(where, "programmed", state(usedA, a_, ra, toneA), state(usedB, b_, rb, toneB),
                true);
        else if (usedA)
            for (const ChannelField& field : kChannelFields) {
                const std::string from = field.text(radio_, ra, toneA);
                const std::string to = field.text(radio_, rb, toneB);
                if (from != to) add(where, field.name, from, to, true);
            }
        const bool bytesDiffer = std::memcmp(ra, rb, layout::kRecordSize) != 0 || toneA != toneB;
        // For bytes that differ although every field reads the same, for instance in a bit that no
        // field shows. The whole record is then given in hex with its tone index.
        if (bytesDiffer && usedA && usedB && out_.size() == before)
            add(where, "stored record",
                Hex(ra, layout::kRecordSize) + " tone " + std::to_string(toneA),
                Hex(rb, layout::kRecordSize) + " tone " + std::to_string(toneB), true);
        // Covered whatever was found above, so leftovers in a blank record do not come back in the
        // byte pass.
        cover(recordOffset, layout::kRecordSize);
        cover(toneOffset, 1);
        // When just one side is programmed, its full listing above already includes name and
        // comment, and comparing them again would repeat them.
        if (inTable && usedA == usedB) slots(index, where);
    }

    void slots(int index, const std::string& where) {
        const std::string nameA = NameOf(a_, index);
        const std::string nameB = NameOf(b_, index);
        if (nameA != nameB) add(where, "name", Quoted(nameA), Quoted(nameB), true);
        const std::string commentA = CommentOf(a_, index);
        const std::string commentB = CommentOf(b_, index);
        if (commentA != commentB) add(where, "comment", Quoted(commentA), Quoted(commentB), true);
    }

    // The digits as the auto-dial window shows them; digits beyond a memory's count are left to
    // the byte comparison.
    void autoDial() {
        for (int m = 0; m < kDialMemories; ++m) {
            std::string da, db;
            radio_.GetDialNumber(a_, m, da);
            radio_.GetDialNumber(b_, m, db);
            // Leaving before the cover calls is what lets differing digits beyond the count reach
            // the byte pass.
            if (da == db) continue;
            auto shown = [](const std::string& d) {
                return d.empty() ? std::string("(empty)") : DisplayDialNumber(d, true);
            };
            add("Auto dial " + std::to_string(m + 1), "number", shown(da), shown(db));
            // Each memory has eight digit bytes and one count byte, so memory index 2 covers digit
            // bytes 16 to 23 of the area and the third count.
            cover(layout::kAutoDialDigits + 8 * m, 8);
            cover(layout::kAutoDialCounts + m, 1);
        }
        auto selected = [](int byte) {
            // A stored selection is a memory, none (0) or a value with no meaning here, which is
            // shown as its number. Memories are counted from 1 for the user.
            const int memory = DialSelectionIndex(byte);
            if (memory >= 0) return std::to_string(memory + 1);
            return byte == 0 ? std::string("none") : Unnamed(byte);
        };
        const int sa = radio_.GetDialSelection(a_);
        const int sb = radio_.GetDialSelection(b_);
        if (sa != sb) add("Auto dial", "selected memory", selected(sa), selected(sb));
        cover(layout::kAutoDialSelection, 1);
    }

    // Reads and compares the raw values and calls text only when they differ. The label takes the
    // place of a channel in the line.
    void field(const std::string& label, const ImageField& f,
               const std::function<std::string(int)>& text) {
        const int va = f.Read(imageA_);
        const int vb = f.Read(imageB_);
        if (va != vb) add(label, "", text(va), text(vb));
        // Only the field's own bits are covered. With mask 0x03 and shift 2 that is 0x0c, and a
        // difference in the other six bits of the byte still reaches the byte pass.
        cover(f.offset, 1, static_cast<std::uint8_t>(f.mask << f.shift));
    }

    void settings() {
        for (const PanelCheckBox& box : PanelCheckBoxes())
            field(box.text, box.field,
                  [&](int v) { return std::string(v == box.checkedValue ? "on" : "off"); });
        for (const PanelList& list : PanelLists())
            field(list.label, list.field, [&](int v) {
                // A stored value can lie beyond the list's entries, so it is checked before it is
                // used as an index.
                return v < static_cast<int>(list.entries.size()) ? std::string(list.entries[v])
                                                                 : Unnamed(v);
            });
        for (const PanelRadioGroup& group : PanelRadioGroups()) {
            std::string title = group.title;
            // Takes off leading blanks. A title made up of blanks becomes empty, because the
            // search then gives npos and everything is erased.
            title.erase(0, title.find_first_not_of(' '));
            field(TrimmedRight(title), group.field, [&](int v) {
                const PanelButton* button = ButtonForValue(group, v);
                return button ? std::string(button->text) : Unnamed(v);
            });
        }
        const std::string ca =
            TrimmedRight(SlotText(imageA_ + layout::kSettingsComment, kCommentLength));
        const std::string cb =
            TrimmedRight(SlotText(imageB_ + layout::kSettingsComment, kCommentLength));
        // Comments that differ only in trailing blanks count as equal here and are left uncovered,
        // so the byte pass can still show such a difference.
        if (ca == cb) return;
        add(kCommentLabel, "", Quoted(ca), Quoted(cb));
        cover(layout::kSettingsComment, kCommentLength);
    }

    // Differing bits that nothing above has shown, as runs of bytes within one area.
    void remainingBytes() {
        int start = -1;
        // Keeps the bits that differ and are not covered: 0x13 against 0x11 differ in 0x02, which
        // remains if the mask is 0x01 and vanishes if it is 0x03. The size test comes first so
        // that nothing past the image is read.
        auto residual = [&](int k) {
            return k < layout::kImageSize && ((imageA_[k] ^ imageB_[k]) & ~covered_[k]) != 0;
        };
        // The extra step at kImageSize counts as no difference and closes a run that reaches the
        // last byte.
        for (int k = 0; k <= layout::kImageSize; ++k) {
            const bool differs = residual(k);
            // A run also ends where the area changes, since its line names one area. Differences
            // in bytes 1681 to 1686 give three lines: 1681, 1682-1684 and 1685-1686.
            if (start >= 0 && (!differs || AreaOf(k) != AreaOf(start))) {
                bytes(start, k - start);
                start = -1;
            }
            // Tested after the closing step, so the byte that ended a run at an area border can
            // begin the next one.
            if (differs && start < 0) start = k;
        }
    }

    void bytes(int offset, int count) {
        std::string where =
            "Image byte" + std::string(count > 1 ? "s " : " ") + std::to_string(offset);
        if (count > 1) where += "-" + std::to_string(offset + count - 1);
        where += " (" + std::string(kImageAreas[AreaOf(offset)].name) + ")";
        constexpr int kShownBytes = 8;
        // Up to eight bytes are written out for both sides; from nine on the line gives just their
        // number.
        if (count <= kShownBytes)
            add(where, "", Hex(imageA_ + offset, count), Hex(imageB_ + offset, count));
        else
            out_.push_back({where, std::to_string(count) + " bytes differ"});
    }

    CRadio& radio_;
    const std::uint8_t* a_;
    const std::uint8_t* b_;
    const std::uint8_t* imageA_;
    const std::uint8_t* imageB_;
    // One mask byte per image byte, starting at zero, which means nothing is covered yet.
    std::array<std::uint8_t, layout::kImageSize> covered_{};
    std::vector<ImageDifference> out_;
};

}  // namespace

// A last digit of 2 or 7 stands for a further half kHz: 146012 gives "146.0125 MHz", and 600 gives
// "0.600 MHz".
std::string MhzText(Khz khz) {
    char text[32];
    const int units = khz % 10;
    std::snprintf(text, sizeof text, "%d.%03d%s MHz", khz / 1000, khz % 1000,
                  units == 2 || units == 7 ? "5" : "");
    return text;
}

std::string ChannelPlace(CRadio& radio, const std::uint8_t* block, int index) {
    // Special channels take their place name from the edit window's title without its first five
    // characters, so each such title has to begin with "Edit ".
    if (const SpecialChannel* s = FindSpecialChannel(index))
        return std::string(s->editTitle).substr(std::strlen("Edit "));
    const std::string label = radio.ChannelLabel(block, index);
    // A label made up of digits is a channel number, as in "Channel 12"; one with any other
    // character, such as "1A", becomes "Scan edge 1A".
    const bool number = label.find_first_not_of("0123456789") == std::string::npos;
    return (number ? "Channel " : "Scan edge ") + label;
}

std::vector<ImageDifference> CompareBlocks(CRadio& radio, const std::uint8_t* a,
                                           const std::uint8_t* b) {
    return Comparison(radio, a, b).run();
}

std::string DifferenceLine(const ImageDifference& d) {
    return d.where + ": " + d.what;
}

std::string DifferingChannels(const std::vector<ImageDifference>& differences) {
    std::string list;
    std::string last;
    for (const ImageDifference& d : differences) {
        // Comparing with the last place alone is enough because Comparison adds all lines of a
        // channel one after another. A list in another order could name a channel twice.
        if (!d.channel || d.where == last) continue;
        list += (list.empty() ? "" : ", ") + d.where;
        last = d.where;
    }
    return list;
}
