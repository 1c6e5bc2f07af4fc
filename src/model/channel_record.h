#pragma once
// The fields of an 8-byte channel record (memory channel, scan edge, VFO or call channel), and
// a record decoded into the values that lists, summaries and dialogs show.
#include <cstdint>
#include <string>
#include <vector>

#include "radio/radio.h"

namespace record {

inline constexpr int kRxField = 0;      // bytes 0-2: receive kHz, packed BCD, half-step rule
inline constexpr int kOffsetField = 3;  // bytes 3-5: offset kHz, plain packed BCD
inline constexpr int kToneByte = 6;     // encode tone index into the tone table
inline constexpr int kFlagsByte = 7;
inline constexpr int kBcdDigits = 6;

inline constexpr std::uint8_t kDuplexMask = 0x03;
inline constexpr int kToneModeShift = 2;
inline constexpr std::uint8_t kToneModeMask = 0x0c;
inline constexpr std::uint8_t kBlankBit = 0x10;
inline constexpr std::uint8_t kSkipBit = 0x20;
inline constexpr std::uint8_t kFmBit = 0x40;
inline constexpr std::uint8_t kHalfKhzBit = 0x80;

}  // namespace record

// Duplex codes of byte 7; code 1 reads as simplex.
enum DuplexCode : int { DuplexSimplex = 0, DuplexPlus = 2, DuplexMinus = 3 };
// Tone modes of byte 7; mode 2 is never written and reads as off.
enum ToneMode : int { ToneOff = 0, ToneEncode = 1, ToneSquelch = 3 };

inline int DuplexOf(const std::uint8_t* rec) {
    return rec[record::kFlagsByte] & record::kDuplexMask;
}
inline int ToneModeOf(const std::uint8_t* rec) {
    return (rec[record::kFlagsByte] & record::kToneModeMask) >> record::kToneModeShift;
}

// Byte 7 of a programmed record (the blank bit clear) from its fields.
inline std::uint8_t ChannelFlags(int duplex, int toneMode, bool skip, bool fm, bool halfKhz) {
    return static_cast<std::uint8_t>(duplex | toneMode << record::kToneModeShift |
                                     (skip ? record::kSkipBit : 0) | (fm ? record::kFmBit : 0) |
                                     (halfKhz ? record::kHalfKhzBit : 0));
}

// The transmit frequency of a record's fields, in whole kHz; code 1 transmits as simplex.
inline Khz TransmitKhz(Khz receive, Khz offset, int duplex) {
    return duplex == DuplexPlus    ? receive + offset
           : duplex == DuplexMinus ? receive - offset
                                   : receive;
}

// A channel's values as the editors store them into a record.
struct ChannelValues {
    Khz receive = 0;
    int duplex = DuplexSimplex;
    Khz offset = 0;  // taken for plus and minus only
    std::uint8_t tone = 0;
    int toneMode = ToneOff;
    bool skip = false;
    bool fm = true;
    bool halfKhz = false;
};

// Writes the values into bytes 0-7 of a programmed record, as the edit dialog and the grid both
// store a channel: a simplex channel keeps its band's standard offset, ready for a duplex set
// on the radio.
void StoreChannelValues(CRadio& radio, std::uint8_t* rec, const ChannelValues& values);

struct DecodedChannel {
    Khz receive = 0;
    Khz offset = 0;
    Khz transmit = 0;  // whole kHz; the half-kHz flags of the edit dialog are not applied
    int duplex = DuplexSimplex;
    int toneMode = ToneOff;
    int encodeTone = 0;  // tenths of Hz; 0 when the tone byte is outside the table
    int decodeTone = 0;  // likewise, from the decode-tone byte of the index
};

// Decodes a record for display. The decode tone comes from TransferBuffer, like every
// decode-tone byte.
DecodedChannel DecodeChannel(CRadio& radio, const std::uint8_t* rec, int index);

// The comment of a channel. A slot holds at most 31 characters; a slot without its terminating
// zero (a damaged file) is read no further than that.
std::string ChannelCommentText(CRadio& radio, std::uint8_t* buffer, int index);

// The name of a channel 0..159: a slot of 7 bytes, so at most 6 characters and a zero. The
// channel grid and the printed listing with names show it; radio files keep it and the channel
// operations move it.
std::string ChannelNameText(const std::uint8_t* buffer, int index);
void SetChannelName(std::uint8_t* buffer, int index, const std::string& text);

// Puts channel order[i] of the block at position i, for every i below order.size(), each
// channel whole: its record, name, comment and decode tone. order names each of the positions
// 0..order.size()-1 once.
void ReorderChannels(CRadio& radio, std::uint8_t* block, const std::vector<int>& order);

// The header's channel count, bounded by the size of the channel table, so that a damaged
// count never leads outside the block.
int UsableChannelCount(CRadio& radio, const std::uint8_t* buffer);
