#pragma once
// The 180-byte header at the start of every data block and standard radio file. Numbers are
// little-endian.
#include <cstdint>
#include <string>

struct RadioFileHeader {
    std::string magic;     // "KV"
    int version = 0;       // 70
    std::string modelTag;  // "6400"
    std::uint32_t layoutRevision = 0;
    std::uint32_t fileSize = 0;
    std::string modelName;  // "Kavo KV-640"
    int channelCount = 0;
    int summaryRecordSize = 0;
    int nameSize = 0;
    int commentSize = 0;
    std::uint32_t summaryOffset = 0;
    std::uint32_t nameOffset = 0;
    std::uint32_t commentOffset = 0;
    std::uint32_t imageOffset = 0;
};

inline constexpr int kFormatVersion = 70;
inline constexpr const char* kModelTag = "6400";
inline constexpr const char* kHeaderModelName = "Kavo KV-640";
inline constexpr int kModelNameSize = 40;

// The messages that refuse a radio file, wherever one is read; the first names the file.
inline constexpr const char* kNotRadioDataFile = "Not a radio data file:\n%s";
inline constexpr const char* kInvalidRadioDataFormat = "Radio data file has invalid format";

RadioFileHeader ReadHeader(const std::uint8_t* block);
// Writes the header this program gives its own data: the values above and the fixed layout,
// marked as data of the radio (model tag, layout revision and model name).
void WriteNewHeader(std::uint8_t* block);

std::uint16_t ReadWord(const std::uint8_t* p);
std::uint32_t ReadLong(const std::uint8_t* p);
void WriteWord(std::uint8_t* p, std::uint16_t value);
void WriteLong(std::uint8_t* p, std::uint32_t value);
