#pragma once
// Where everything lives in a radio data block (RadioBuffer, TransferBuffer, a standard radio
// file) and in the radio's clone image inside it.
#include <cstdint>

namespace layout {

inline constexpr int kBlockSize = 10344;
inline constexpr int kHeaderSize = 180;
inline constexpr int kSummaryOffset = 180;
inline constexpr int kSummaryRecordSize = 12;
inline constexpr int kImageOffset = 2100;
inline constexpr int kImageSize = 1984;
inline constexpr int kNameOffset = 4104;
inline constexpr int kNameSize = 7;
inline constexpr int kNameMaxLength = 6;  // the slot ends with a zero
inline constexpr int kCommentOffset = 5224;
inline constexpr int kCommentSize = 32;
inline constexpr int kCommentMaxLength = 31;

inline constexpr int kChannelCount = 160;  // memory channels 1..150, then scan edges 1A..5B
inline constexpr int kMemoryChannels = 150;
inline constexpr int kScanEdgeCount = kChannelCount - kMemoryChannels;  // 1A..5B
inline constexpr int kRecordSize = 8;

// Offsets inside the clone image.
inline constexpr int kDecodeToneTable = 1520;
inline constexpr int kAutoDialDigits = 1728;
inline constexpr int kAutoDialCounts = 1840;
inline constexpr int kAutoDialSelection = 1854;
inline constexpr int kSettingsBlockA = 1856;
inline constexpr int kSettingsComment = 1872;
inline constexpr int kSettingsBlockB = 1960;
inline constexpr int kEditMark = 1961;
inline constexpr int kModelId = 1976;

}  // namespace layout

// Channel indexes below 0 name the records outside the channel table. -6 names nothing.
enum SpecialIndex : int {
    Vfo127 = -1,
    Vfo144 = -2,
    Vfo360 = -3,
    Vfo440 = -4,
    Vfo900 = -5,
    CallVhf = -7,
    CallUhf = -8,
};

struct SpecialChannel {
    int index;
    int recordOffset;  // image offset of the 8-byte record
    int toneOffset;    // image offset of the decode-tone byte
    const char* editTitle;
};

// The entry of a special index, or nullptr for any other value.
const SpecialChannel* FindSpecialChannel(int index);

inline std::uint8_t* ImageOf(std::uint8_t* block) {
    return block + layout::kImageOffset;
}
inline const std::uint8_t* ImageOf(const std::uint8_t* block) {
    return block + layout::kImageOffset;
}
