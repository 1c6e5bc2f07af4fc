#include "files/radio_file_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "model/radio_file_header.h"
#include "model/image_map.h"
#include "platform/file_system.h"
#include "platform/host.h"
#include "platform/text.h"
#include "radio/radio.h"

namespace {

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
        return platform::formatText(kNotRadioDataFile, {path});
    if (h.modelTag != kModelTag)
        return platform::formatText("Radio data file for for different radio:\n%s", {h.modelName});
    if (h.fileSize != layout::kBlockSize || !HasFixedLayout(h))
        return "Radio data file has invalid header";
    return "";
}

}  // namespace

std::string ReadRadioData(std::span<const std::uint8_t> file, std::uint8_t* buffer,
                          const std::string& modelCode, const std::string& path) {
    if (FormOf(file.data(), file.size(), modelCode) == RadioFileForm::Dos) {
        if (file.size() < kDosFileLength) return kInvalidRadioDataFormat;
        // One character more than is used, so the pair that starts at the last one is whole.
        std::array<char, kDosFileLength + 2> text{};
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
    if (file.size() < layout::kBlockSize) return kInvalidRadioDataFormat;
    std::copy_n(file.begin(), layout::kBlockSize, buffer);  // whatever follows is not ours
    return "";
}

int ReadRadioFileOfForm(const CRadio& radio, platform::Window* owner, std::uint8_t* buffer,
                        const std::string& path, RadioFileForm& form) {
    auto report = [&](const std::string& text) {
        platform::host().messageBox(owner, text, radio.title, platform::Icon::Stop,
                                    platform::Buttons::Ok);
        return 0;
    };
    // Read once, as far as a data set goes: a pipe or a FIFO gives its bytes only once.
    std::vector<std::uint8_t> file;
    if (platform::readFile(path, platform::OpenMode::Read, layout::kBlockSize, file))
        return report(platform::formatText("Cannot open file:\n%s", {path}));
    form = FormOf(file.data(), file.size(), radio.modelCode);
    const std::string problem = ReadRadioData(file, buffer, radio.modelCode, path);
    return problem.empty() ? 1 : report(problem);
}

int CRadio::ReadRadioFile(platform::Window* owner, std::uint8_t* buffer, const std::string& path) {
    RadioFileForm form;
    return ReadRadioFileOfForm(*this, owner, buffer, path, form);
}
