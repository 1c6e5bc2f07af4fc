// The other radio file of a merge: loading and checking it, reaching its channels through the
// section table of its header, and the filters that choose which channels take part.
#include "exchange/merge_source.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "model/channel_summary.h"
#include "model/image_map.h"
#include "platform/file_system.h"
#include "platform/host.h"
#include "platform/text.h"
#include "radio/radio.h"

namespace {

constexpr int kMergeFormatVersion = 70;
constexpr std::uint32_t kOffsetMask = 0xffff;  // only the low 16 bits of an area offset count

struct Band {
    std::uint32_t low;  // 10 Hz units, both ends included
    std::uint32_t high;
};
// In MHz, 118 to 174 and 400 to 470: 11800000 units of 10 Hz are 118 MHz.
constexpr std::array<Band, 2> kRadioBands{{{11800000, 17400000}, {40000000, 47000000}}};
// In MHz, 144 to 148 and 430 to 450; both lie within the radio's bands above.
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
    // An empty table reads nothing, so its offset does not matter; going on would also make count
    // - 1 negative.
    if (count == 0) return true;
    // Summed in 64 bits, so a huge offset cannot wrap round to a small end. For offset 1000,
    // entries of 16 bytes read for 12 and a count of 10, the end is 1000 + 9 * 16 + 12 = 1156.
    const std::uint64_t end = std::uint64_t{offset} + std::uint64_t(count - 1) * entrySize +
                              static_cast<std::uint64_t>(readSize);
    return end <= fileSize;
}

// Every table the merge reads must lie inside the file, or a damaged header would lead it
// outside the source's memory.
bool TablesInside(const RadioFileHeader& h) {
    const int count = h.channelCount;
    // Summary entries are spaced by the record size the file gives, but only kSummaryEntrySize
    // bytes of each are read. The image table matters only for a same-model source, whose records
    // can be copied as they are.
    return TableInside(h.summaryOffset, h.summaryRecordSize, kSummaryEntrySize, count,
                       h.fileSize) &&
           TableInside(h.nameOffset, h.nameSize, h.nameSize, count, h.fileSize) &&
           TableInside(h.commentOffset, h.commentSize, h.commentSize, count, h.fileSize) &&
           (!IsSameModelSource(h) || TableInside(h.imageOffset, layout::kRecordSize,
                                                 layout::kRecordSize, count, h.fileSize));
}

std::string HeaderProblem(const std::uint8_t* bytes, std::size_t count, const std::string& path) {
    // Comes before ReadHeader, which needs a whole header's worth of bytes.
    if (count < layout::kHeaderSize) return platform::formatText(kNotRadioDataFile, {path});
    const RadioFileHeader h = ReadHeader(bytes);
    if ((h.magic != "KV" && h.magic != "RD") || h.version != kMergeFormatVersion ||
        h.fileSize >= kMergeSourceLimit)
        return platform::formatText(kNotRadioDataFile, {path});
    // The size in the header must cover the header itself and not exceed what was read. Extra
    // bytes after it are accepted, and AdoptMergeSource leaves them out.
    if (h.fileSize < layout::kHeaderSize || count < h.fileSize) return kInvalidRadioDataFormat;
    return "";
}

// Checks the channel number only; that the entry lies inside bytes rests on TablesInside having
// passed when the source was adopted. Channel 1 sits at offset itself, so with offset 1000 and
// size 16 channel 3 is at 1032.
const std::uint8_t* Entry(const MergeSourceFile& source, std::uint32_t offset, int size,
                          int sourceChannel) {
    if (sourceChannel < 1 || sourceChannel > source.header.channelCount) return nullptr;
    return source.bytes.data() + offset + std::size_t(sourceChannel - 1) * size;
}

std::string Upper(std::string text) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // char can hold for bytes above 127.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A comment as far as the key is looked for in it: never past its entry, nor past 80
// characters.
std::string SearchedComment(const MergeSourceFile& source, const char* comment) {
    if (!comment) return "";
    const auto limit = std::min<std::size_t>(source.header.commentSize, kCommentSearchLength);
    // A comment that fills its entry may have no terminating zero, hence the bounded length.
    return std::string(comment, strnlen(comment, limit));
}

}  // namespace

// The text is cut before it is capitalised, so both forms cover the same characters; the filter
// compares upperKey only.
void SetMergeKey(MergeOptions& options, const std::string& text) {
    options.key = text.substr(0, kMergeKeyLength);
    options.upperKey = Upper(options.key);
}

bool IsSameModelSource(const RadioFileHeader& h) {
    return h.modelTag == kModelTag && h.layoutRevision == 1 &&
           h.fileSize == std::uint32_t{layout::kBlockSize} &&
           h.imageOffset == std::uint32_t{layout::kImageOffset};
}

std::string AdoptMergeSource(MergeRun& run, const std::uint8_t* bytes, std::size_t count,
                             const std::string& path) {
    // The old source goes first, so a refusal at any later step leaves the run with none.
    run.source.reset();
    if (std::string problem = HeaderProblem(bytes, count, path); !problem.empty()) return problem;
    RadioFileHeader h = ReadHeader(bytes);
    // Masking has to precede TablesInside, and the masked header is the one stored, so the offsets
    // checked are those Entry later uses: 0x31200 becomes 0x1200. The image offset is not masked,
    // since IsSameModelSource demands an exact value.
    h.summaryOffset &= kOffsetMask;
    h.nameOffset &= kOffsetMask;
    h.commentOffset &= kOffsetMask;
    if (!TablesInside(h)) return kInvalidRadioDataFormat;
    try {
        run.source = std::make_unique<MergeSourceFile>();
        // HeaderProblem has established that at least fileSize bytes were read, so this copy stays
        // inside the caller's buffer.
        run.source->bytes.assign(bytes, bytes + h.fileSize);
    } catch (const std::bad_alloc&) {
        // The allocation can fail after the source object exists, so the half-made source is
        // dropped.
        run.source.reset();
        return "Out of Memory";
    }
    run.source->header = h;
    return "";
}

// Returns 1 when a source is loaded, 0 when the user cancels or the file is refused. The previous
// source is dropped before the dialog opens, so cancelling does not bring it back.
int CRadio::LoadMergeSource(MergeRun& run) {
    run.source.reset();
    platform::FileDialogRequest request;
    request.caption = "Radio File for Merge";
    request.filters = {{"KAVO Radio Files (*.kvf)", "*.kvf"},
                       {"Radio Files (*.rdf)", "*.rdf"},
                       {"All files (*.*)", "*.*"}};
    request.initialDirectory = file.dataDir;
    request.defaultExtension = "kvf";
    request.fileMustExist = true;
    const platform::FileDialogResult choice = platform::host().chooseFile(windows.main, request);
    if (!choice.chosen) return 0;
    if (const std::string problem = run.load(choice.path); !problem.empty())
        platform::host().messageBox(windows.main, problem, title, platform::Icon::Stop,
                                    platform::Buttons::Ok);
    return run.source ? 1 : 0;
}

std::string MergeRun::load(const std::string& path) {
    source.reset();
    // A source is smaller than the limit, so this is all of any file that can be one.
    std::vector<std::uint8_t> bytes;
    if (platform::readFile(path, platform::OpenMode::Read, kMergeSourceLimit - 1, bytes))
        return platform::formatText("Cannot open file:\n%s", {path});
    return AdoptMergeSource(*this, bytes.data(), bytes.size(), path);
}

// Null without a source or for a channel outside 1 to channelCount. The pointer leads into the
// source's own bytes and is valid only until the source is reset or replaced; the name and comment
// lookups below work alike.
const std::uint8_t* CRadio::MergeSourceRecord(const MergeRun& run, int sourceChannel) {
    if (!run.source) return nullptr;
    const RadioFileHeader& h = run.source->header;
    return Entry(*run.source, h.summaryOffset, h.summaryRecordSize, sourceChannel);
}

// The name is a field of nameSize bytes and nothing here ensures a terminating zero, so callers
// must bound their reading.
const char* CRadio::MergeSourceName(const MergeRun& run, int sourceChannel) {
    if (!run.source) return nullptr;
    const RadioFileHeader& h = run.source->header;
    return reinterpret_cast<const char*>(
        Entry(*run.source, h.nameOffset, h.nameSize, sourceChannel));
}

const char* CRadio::MergeSourceComment(const MergeRun& run, int sourceChannel) {
    if (!run.source) return nullptr;
    const RadioFileHeader& h = run.source->header;
    return reinterpret_cast<const char*>(
        Entry(*run.source, h.commentOffset, h.commentSize, sourceChannel));
}

bool CRadio::IsMergeableChannel(const MergeRun& run, int sourceChannel) {
    const std::uint8_t* s = MergeSourceRecord(run, sourceChannel);
    // The null test comes first, which lets callers pass any channel number, or a run without a
    // source.
    if (!s || !(s[0] & kSummaryProgrammed)) return false;
    return InBands(kRadioBands, SummaryReceive(s));
}

// The first test also guards the rest: once it passes, the source exists and the channel is in
// range, so the record and run.source can be used unchecked.
bool PassesMergeFilters(CRadio& radio, const MergeRun& run, int sourceChannel) {
    if (!radio.IsMergeableChannel(run, sourceChannel)) return false;
    const MergeOptions& options = run.options;
    if (options.hamOnly &&
        !InBands(kHamBands, SummaryReceive(radio.MergeSourceRecord(run, sourceChannel))))
        return false;
    // An empty key filters nothing, even with useKey set. Otherwise the key may stand anywhere in
    // the searched part of the comment, in either case: "rpt" finds "North RPT 2".
    if (options.useKey && !options.upperKey.empty())
        return Upper(SearchedComment(*run.source, radio.MergeSourceComment(run, sourceChannel)))
                   .find(options.upperKey) != std::string::npos;
    return true;
}

// The same two tests as candidates() and selected in summary(), for one channel; the three must
// agree, or the merge would place a different number than the capacity check allowed for.
bool CRadio::IsMergeCandidate(const MergeRun& run, int sourceChannel) {
    return PassesMergeFilters(*this, run, sourceChannel) &&
           MergeRefusal(*this, run, sourceChannel).empty();
}
