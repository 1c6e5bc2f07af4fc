// The other radio file of a merge: loading and checking it, reaching its channels through the
// section table of its header, and the filters that choose which channels take part.
#include "exchange/merge_source.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>

#include "model/channel_summary.h"
#include "model/image_map.h"
#include "platform/host.h"
#include "platform/text.h"
#include "radio/radio.h"

namespace {

MergeOptions options;
std::unique_ptr<MergeSourceFile> source;

constexpr int kMergeFormatVersion = 70;
constexpr std::uint32_t kOffsetMask = 0xffff;  // only the low 16 bits of an area offset count
constexpr const char* kInvalidFormat = "Radio data file has invalid format";

struct Band {
    std::uint32_t low;  // 10 Hz units, both ends included
    std::uint32_t high;
};
constexpr std::array<Band, 2> kRadioBands{{{11800000, 17400000}, {40000000, 47000000}}};
constexpr std::array<Band, 2> kHamBands{{{14400000, 14800000}, {43000000, 45000000}}};

template <std::size_t N>
bool InBands(const std::array<Band, N>& bands, std::uint32_t frequency) {
    return std::any_of(bands.begin(), bands.end(),
                       [&](const Band& b) { return frequency >= b.low && frequency <= b.high; });
}

// True when count entries of entrySize bytes from offset, the last of which is read for
// readSize bytes, lie inside a file of fileSize bytes.
bool TableInside(std::uint32_t offset, int entrySize, int readSize, int count,
                 std::uint32_t fileSize) {
    if (count == 0) return true;
    const std::uint64_t end = std::uint64_t{offset} + std::uint64_t(count - 1) * entrySize +
                              static_cast<std::uint64_t>(readSize);
    return end <= fileSize;
}

// Every table the merge reads must lie inside the file, or a damaged header would lead it
// outside the source's memory.
bool TablesInside(const RadioFileHeader& h) {
    const int count = h.channelCount;
    return TableInside(h.summaryOffset, h.summaryRecordSize, kSummaryEntrySize, count,
                       h.fileSize) &&
           TableInside(h.nameOffset, h.nameSize, h.nameSize, count, h.fileSize) &&
           TableInside(h.commentOffset, h.commentSize, h.commentSize, count, h.fileSize) &&
           (!IsSameModelSource(h) || TableInside(h.imageOffset, layout::kRecordSize,
                                                 layout::kRecordSize, count, h.fileSize));
}

std::string HeaderProblem(const std::uint8_t* bytes, std::size_t count, const std::string& path) {
    if (count < layout::kHeaderSize)
        return platform::formatText("Not a radio data file:\n%s", {path});
    const RadioFileHeader h = ReadHeader(bytes);
    if ((h.magic != "KV" && h.magic != "RD") || h.version != kMergeFormatVersion ||
        h.fileSize >= kMergeSourceLimit)
        return platform::formatText("Not a radio data file:\n%s", {path});
    if (h.fileSize < layout::kHeaderSize || count < h.fileSize) return kInvalidFormat;
    return "";
}

const std::uint8_t* Entry(std::uint32_t offset, int size, int sourceChannel) {
    if (!source || sourceChannel < 1 || sourceChannel > source->header.channelCount) return nullptr;
    return source->bytes.data() + offset + std::size_t(sourceChannel - 1) * size;
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A comment as far as the key is looked for in it: never past its entry, nor past 80
// characters.
std::string SearchedComment(const char* comment) {
    if (!comment) return "";
    const auto limit = std::min<std::size_t>(source->header.commentSize, kCommentSearchLength);
    return std::string(comment, strnlen(comment, limit));
}

}  // namespace

MergeOptions& mergeOptions() {
    return options;
}

void SetMergeKey(const std::string& text) {
    options.key = text.substr(0, kMergeKeyLength);
    options.upperKey = Upper(options.key);
}

MergeSourceFile* mergeSource() {
    return source.get();
}

void ReleaseMergeSource() {
    source.reset();
}

bool IsSameModelSource(const RadioFileHeader& h) {
    return h.modelTag == kModelTag && h.layoutRevision == 1 &&
           h.fileSize == std::uint32_t{layout::kBlockSize} &&
           h.imageOffset == std::uint32_t{layout::kImageOffset};
}

std::string AdoptMergeSource(const std::uint8_t* bytes, std::size_t count,
                             const std::string& path) {
    ReleaseMergeSource();
    if (std::string problem = HeaderProblem(bytes, count, path); !problem.empty()) return problem;
    RadioFileHeader h = ReadHeader(bytes);
    h.summaryOffset &= kOffsetMask;
    h.nameOffset &= kOffsetMask;
    h.commentOffset &= kOffsetMask;
    if (!TablesInside(h)) return kInvalidFormat;
    try {
        source = std::make_unique<MergeSourceFile>();
        source->bytes.assign(bytes, bytes + h.fileSize);
    } catch (const std::bad_alloc&) {
        source.reset();
        return "Out of Memory";
    }
    source->header = h;
    return "";
}

int CRadio::LoadMergeSource() {
    ReleaseMergeSource();
    platform::FileDialogRequest request;
    request.caption = "Radio File for Merge";
    request.filters = {{"KAVO Radio Files (*.kvf)", "*.kvf"},
                       {"Radio Files (*.rdf)", "*.rdf"},
                       {"All files (*.*)", "*.*"}};
    request.initialDirectory = file.dataDir;
    request.defaultExtension = "kvf";
    request.fileMustExist = true;
    const platform::FileDialogResult choice =
        platform::host().chooseFile(appWindows().main, request);
    if (!choice.chosen) return 0;

    std::string problem;
    std::ifstream in(choice.path, std::ios::binary);
    if (!in) {
        problem = platform::formatText("Cannot open file:\n%s", {choice.path});
    } else {
        // A source is smaller than the limit, so this is all of any file that can be one.
        std::vector<std::uint8_t> bytes(kMergeSourceLimit - 1);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        problem =
            AdoptMergeSource(bytes.data(), static_cast<std::size_t>(in.gcount()), choice.path);
    }
    if (!problem.empty())
        platform::host().messageBox(appWindows().main, problem, title, platform::Icon::Stop,
                                    platform::Buttons::Ok);
    return source ? 1 : 0;
}

const std::uint8_t* CRadio::MergeSourceRecord(int sourceChannel) {
    if (!source) return nullptr;
    const RadioFileHeader& h = source->header;
    return Entry(h.summaryOffset, h.summaryRecordSize, sourceChannel);
}

const char* CRadio::MergeSourceName(int sourceChannel) {
    if (!source) return nullptr;
    const RadioFileHeader& h = source->header;
    return reinterpret_cast<const char*>(Entry(h.nameOffset, h.nameSize, sourceChannel));
}

const char* CRadio::MergeSourceComment(int sourceChannel) {
    if (!source) return nullptr;
    const RadioFileHeader& h = source->header;
    return reinterpret_cast<const char*>(Entry(h.commentOffset, h.commentSize, sourceChannel));
}

bool CRadio::IsMergeableChannel(int sourceChannel) {
    const std::uint8_t* s = MergeSourceRecord(sourceChannel);
    if (!s || !(s[0] & kSummaryProgrammed)) return false;
    return InBands(kRadioBands, SummaryReceive(s));
}

bool PassesMergeFilters(CRadio& radio, int sourceChannel) {
    if (!radio.IsMergeableChannel(sourceChannel)) return false;
    if (options.hamOnly &&
        !InBands(kHamBands, SummaryReceive(radio.MergeSourceRecord(sourceChannel))))
        return false;
    if (options.useKey && !options.upperKey.empty())
        return Upper(SearchedComment(radio.MergeSourceComment(sourceChannel)))
                   .find(options.upperKey) != std::string::npos;
    return true;
}

bool CRadio::IsMergeCandidate(int sourceChannel) {
    return PassesMergeFilters(*this, sourceChannel) && MergeRefusal(*this, sourceChannel).empty();
}
