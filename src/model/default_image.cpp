// The clone image a new data set starts from.
#include <array>
#include <cstring>

#include "model/image_map.h"
#include "radio/radio.h"

namespace {

using Record = std::array<std::uint8_t, layout::kRecordSize>;

constexpr Record kBlank{0x14, 0x60, 0x10, 0x00, 0x06, 0x00, 0x08, 0x50};
constexpr Record kVhf146{0x14, 0x60, 0x10, 0x00, 0x06, 0x00, 0x08, 0x40};
constexpr Record kUhf440{0x44, 0x00, 0x00, 0x00, 0x50, 0x00, 0x08, 0x40};
constexpr Record kEdge140{0x14, 0x00, 0x00, 0x00, 0x06, 0x00, 0x08, 0x40};
constexpr Record kEdge450{0x45, 0x00, 0x00, 0x00, 0x50, 0x00, 0x08, 0x40};
constexpr Record kVfo127{0x12, 0x70, 0x00, 0x00, 0x00, 0x00, 0x08, 0x80};
constexpr Record kVfo360{0x36, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x40};
constexpr Record kVfo900{0x90, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0xc0};
constexpr Record kUhfBlank{0x44, 0x00, 0x00, 0x00, 0x50, 0x00, 0x08, 0x50};

constexpr std::array<std::uint8_t, 16> kSettingsA{0x03, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                  0x01, 0x00, 0x00, 0x02, 0x00, 0x05, 0x05, 0x02};
constexpr std::array<std::uint8_t, 16> kSettingsB{0xc0, 0x00, 0x05, 0x00, 0x00, 0x08, 0x01, 0x00,
                                                  0x03, 0x04, 0x0b, 0x0c, 0x80, 0x00, 0x00, 0x00};

// Copies the whole array, taking the length from its type, so records and settings blocks both
// fit. Nothing checks the range: offset plus size must stay within the image.
void Put(std::uint8_t* image, int offset, const auto& bytes) {
    std::memcpy(image + offset, bytes.data(), bytes.size());
}

// Starts from zeros, so bytes that no step below writes stay 0. Where two steps write the same
// place the later one wins, which makes their order matter.
std::array<std::uint8_t, layout::kImageSize> MakeDefaultImage() {
    std::array<std::uint8_t, layout::kImageSize> image{};
    std::uint8_t* p = image.data();
    for (int i = 0; i < layout::kChannelCount; ++i) Put(p, 8 * i, kBlank);
    // Has to follow the fill loop, which writes a blank record to these slots too.
    Put(p, 0, kVhf146);
    Put(p, 8, kUhf440);
    Put(p, 8 * 150, kEdge140);
    Put(p, 8 * 151, kEdge450);
    Put(p, 1280, kVhf146);  // VHF call channel
    Put(p, 1288, kUhf440);  // UHF call channel
    Put(p, 1320, kVfo127);
    Put(p, 1328, kVhf146);
    Put(p, 1336, kVfo360);
    Put(p, 1344, kUhf440);
    Put(p, 1352, kVfo900);
    // Each pair takes 16 bytes, two records of 8: pair 0 lies at 1360 and 1368, pair 9 at 1504 and
    // 1512.
    for (int pair = 0; pair < 10; ++pair) {
        Put(p, 1360 + 16 * pair, kBlank);
        Put(p, 1368 + 16 * pair, kUhfBlank);
    }
    std::memset(p + layout::kDecodeToneTable, 0x08, 208);
    Put(p, layout::kSettingsBlockA, kSettingsA);
    std::memset(p + layout::kSettingsComment, ' ', 16);
    Put(p, 1952, kVhf146);
    Put(p, layout::kSettingsBlockB, kSettingsB);
    // Copies the eight characters without the terminating zero.
    std::memcpy(p + layout::kModelId, "18930001", 8);
    return image;
}

// Built once during static initialization. A static initializer in another source file must not
// rely on it, as it could run earlier and copy zeros.
const std::array<std::uint8_t, layout::kImageSize> kDefaultImage = MakeDefaultImage();

}  // namespace

// Overwrites kImageSize bytes, so the caller's buffer must be at least that long.
void CRadio::LoadDefaultImage(std::uint8_t* image) {
    std::memcpy(image, kDefaultImage.data(), kDefaultImage.size());
}
