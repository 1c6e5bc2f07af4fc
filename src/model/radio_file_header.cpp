/*
 * Maps the header fields to fixed byte offsets of a block, in both directions. Numbers go through
 * the byte-wise helpers, so neither the machine's byte order nor the alignment of the block
 * matters. ReadHeader copies out what it finds and leaves judging it to the caller. An offset
 * changed in ReadHeader has to change in the writing functions too.
 */
#include "model/radio_file_header.h"

#include <cstring>

#include "model/image_map.h"

std::uint16_t ReadWord(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t ReadLong(const std::uint8_t* p) {
    // The top byte is made unsigned before its shift, since 0x80 or more moved up 24 bits does not
    // fit a signed int.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void WriteWord(std::uint8_t* p, std::uint16_t value) {
    p[0] = value & 0xff;
    p[1] = value >> 8;
}

void WriteLong(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = (value >> (8 * i)) & 0xff;
}

RadioFileHeader ReadHeader(const std::uint8_t* block) {
    RadioFileHeader h;
    h.magic.assign(reinterpret_cast<const char*>(block), 2);
    h.version = ReadWord(block + 2);
    h.modelTag.assign(reinterpret_cast<const char*>(block + 4), 4);
    h.layoutRevision = ReadLong(block + 8);
    h.fileSize = ReadLong(block + 12);
    const char* name = reinterpret_cast<const char*>(block + 16);
    // A name that fills all 40 bytes has no ending zero; the limit keeps it from running into the
    // channel count at 56.
    h.modelName.assign(name, strnlen(name, kModelNameSize));
    h.channelCount = ReadWord(block + 56);
    h.summaryRecordSize = ReadWord(block + 58);
    h.nameSize = ReadWord(block + 60);
    h.commentSize = ReadWord(block + 62);
    h.summaryOffset = ReadLong(block + 64);
    h.nameOffset = ReadLong(block + 68);
    h.commentOffset = ReadLong(block + 72);
    h.imageOffset = ReadLong(block + 76);
    return h;
}

namespace {

// Marks a block as data read from the radio: model tag, layout revision and model name.
void StampReceivedHeader(std::uint8_t* block) {
    std::memcpy(block + 4, kModelTag, 4);
    WriteLong(block + 8, 1);
    std::memset(block + 16, 0, kModelNameSize);
    std::memcpy(block + 16, kHeaderModelName, std::strlen(kHeaderModelName));
}

}  // namespace

void WriteNewHeader(std::uint8_t* block) {
    // Clearing comes first, as it would wipe the fields stamped and written below; bytes that no
    // field covers stay zero.
    std::memset(block, 0, layout::kHeaderSize);
    std::memcpy(block, "KV", 2);
    WriteWord(block + 2, kFormatVersion);
    StampReceivedHeader(block);
    WriteLong(block + 12, layout::kBlockSize);
    WriteWord(block + 56, layout::kChannelCount);
    WriteWord(block + 58, layout::kSummaryRecordSize);
    WriteWord(block + 60, layout::kNameSize);
    WriteWord(block + 62, layout::kCommentSize);
    WriteLong(block + 64, layout::kSummaryOffset);
    WriteLong(block + 68, layout::kNameOffset);
    WriteLong(block + 72, layout::kCommentOffset);
    WriteLong(block + 76, layout::kImageOffset);
}
