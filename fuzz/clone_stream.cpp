// The clone stream the radio sends: 62 data frames and the end frame, checked and unpacked
// into the image. The input is the stream as received, cut or padded with zero bytes to the
// stream's size, as the receive buffer holds it.
#include <algorithm>
#include <array>
#include <cstring>

#include "model/image_map.h"
#include "support/fuzz_target.h"
#include "transfer/clone_frames.h"

namespace {

using Stream = std::array<std::uint8_t, frames::kStreamSize>;
using Image = std::array<std::uint8_t, frames::kImageSize>;

std::string Text(const Stream& stream) {
    return {stream.begin(), stream.end()};
}

}  // namespace

std::vector<FuzzSeed> FuzzSeeds() {
    Image image{};
    FuzzRadio().LoadDefaultImage(image.data());
    Stream stream{};
    frames::BuildStream(image.data(), stream.data());
    Image ramp{};
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<std::uint8_t>(i * 7);
    Stream rampStream{};
    frames::BuildStream(ramp.data(), rampStream.data());
    return {{"default-image", Text(stream)}, {"every-byte-value", Text(rampStream)}};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Stream stream{};
    std::copy_n(data, std::min(size, stream.size()), stream.begin());
    frames::HasEndFrame(stream.data());

    Image image;
    image.fill(0xee);
    if (!frames::ParseStream(stream.data(), image.data())) {
        FuzzCheck(std::ranges::all_of(image, [](std::uint8_t b) { return b == 0xee; }),
                  "a refused stream leaves the image alone");
        return 0;
    }
    // An image that came in goes out again as a stream that gives the same image.
    Stream sent{};
    frames::BuildStream(image.data(), sent.data());
    Image again{};
    FuzzCheck(frames::HasEndFrame(sent.data()), "a built stream ends with the end frame");
    FuzzCheck(frames::ParseStream(sent.data(), again.data()) && again == image,
              "a built stream gives back its image");
    return 0;
}
