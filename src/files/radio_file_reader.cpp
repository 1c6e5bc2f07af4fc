#include "files/radio_file_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <vector>

#include "files/radio_file_header.h"
#include "model/image_map.h"
#include "platform/host.h"
#include "platform/text.h"
#include "radio/radio.h"

namespace {

std::size_t ReadInto(std::ifstream& in, std::uint8_t* destination, std::size_t count) {
    in.read(reinterpret_cast<char*>(destination), static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(in.gcount());
}

// Our blocks hold exactly 160 channels in fixed areas. A file that places them elsewhere cannot
// be used as this radio's data, and replacing its header would read its areas from the wrong
// places, so such a file is refused like one with a wrong size.
bool HasFixedLayout(const RadioFileHeader& h) {
    return h.channelCount == layout::kChannelCount &&
           h.summaryRecordSize == layout::kSummaryRecordSize && h.nameSize == layout::kNameSize &&
           h.commentSize == layout::kCommentSize && h.summaryOffset == layout::kSummaryOffset &&
           h.nameOffset == layout::kNameOffset && h.commentOffset == layout::kCommentOffset &&
           h.imageOffset == layout::kImageOffset;
}

// The message that refuses a standard file's header, or "" when the header is this radio's.
std::string HeaderProblem(const RadioFileHeader& h, std::size_t headerBytes,
                          const std::string& path) {
    if (headerBytes < layout::kHeaderSize || h.magic != "KV" || h.version != kFormatVersion)
        return platform::formatText("Not a radio data file:\n%s", {path});
    if (h.modelTag != kModelTag)
        return platform::formatText("Radio data file for for different radio:\n%s", {h.modelName});
    if (h.fileSize != layout::kBlockSize || !HasFixedLayout(h))
        return "Radio data file has invalid header";
    return "";
}

constexpr const char* kInvalidFormat = "Radio data file has invalid format";

}  // namespace

RadioFileForm FormOfRadioFile(const std::string& path, const std::string& modelCode) {
    std::ifstream in(path, std::ios::binary);
    std::array<std::uint8_t, 8> start{};
    return FormOf(start.data(), ReadInto(in, start.data(), start.size()), modelCode);
}

std::string ReadRadioData(std::span<const std::uint8_t> file, std::uint8_t* buffer,
                          const std::string& modelCode, const std::string& path) {
    if (FormOf(file.data(), file.size(), modelCode) == RadioFileForm::Dos) {
        if (file.size() < kDosFileLength) return kInvalidFormat;
        // One character more than the text, so the pair that starts at the last one is whole.
        std::array<char, kDosFileLength + 1> text{};
        std::copy_n(file.begin(), kDosFileLength, text.begin());
        std::memset(buffer, 0, layout::kBlockSize);
        WriteNewHeader(buffer);
        DecodeDosImage(text.data(), ImageOf(buffer));
        return "";
    }

    std::array<std::uint8_t, layout::kHeaderSize> header{};
    const std::size_t headerBytes = std::min(file.size(), header.size());
    std::copy_n(file.begin(), headerBytes, header.begin());
    if (std::string problem = HeaderProblem(ReadHeader(header.data()), headerBytes, path);
        !problem.empty())
        return problem;
    if (file.size() < layout::kBlockSize) return kInvalidFormat;
    std::copy_n(file.begin(), layout::kBlockSize, buffer);  // whatever follows is not ours
    return "";
}

int CRadio::ReadRadioFile(platform::Window* owner, std::uint8_t* buffer, const std::string& path) {
    auto report = [&](const std::string& text) {
        platform::host().messageBox(owner, text, title, platform::Icon::Stop,
                                    platform::Buttons::Ok);
        return 0;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return report(platform::formatText("Cannot open file:\n%s", {path}));
    std::vector<std::uint8_t> file(layout::kBlockSize);  // the larger of the two forms
    file.resize(ReadInto(in, file.data(), file.size()));
    const std::string problem = ReadRadioData(file, buffer, modelCode, path);
    return problem.empty() ? 1 : report(problem);
}
