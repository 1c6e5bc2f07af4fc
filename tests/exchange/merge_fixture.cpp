/*
 * Gives each merge test a folder of its own and a main window, builds the radio files it merges,
 * and reads channels back out of a block. Load queues the answer to the file dialog and then loads
 * the source into the test's run. OtherModelFile writes a foreign layout from nothing, while
 * SameModelFile edits a copy of RadioBuffer, so its result depends on what the test has done to
 * the data by then.
 */
#include "merge_fixture.h"

#include <cstring>
#include <sstream>

#include "model/image_map.h"
#include "model/radio_file_header.h"
#include "platform/headless/headless_windows.h"
#include "support/test_folder.h"

MergeTest::MergeTest() : dir(NewTestFolder("kvclone-merge-")) {
    ui.registerWindowClass({"KV640MainWin", "MainIcon", nullptr, {}});
    radio->windows.main = ui.createMainWindow("KV640MainWin", "");
    radio->ResetData();
}

MergeTest::~MergeTest() {
    std::filesystem::remove_all(dir);
}

std::string MergeTest::WriteFile(const std::string& name, const Bytes& bytes) const {
    return WriteFileBytes(PathOf(name), bytes);
}

int MergeTest::Load(const std::string& path) {
    const std::string title = std::filesystem::path(path).filename().string();
    ui.chooseFileAs({true, path, title, 1, static_cast<int>(path.size() - title.size())});
    return radio->LoadMergeSource(run);
}

Bytes MergeTest::OtherModelFile(const std::vector<OtherChannel>& channels, const OtherLayout& l) {
    const int count = static_cast<int>(channels.size());
    // Two channels in the default layout put the names at 200 + 2 * 100 = 400, the summaries at
    // 420 and the end at 420 + 2 * 16 = 452. The file starts out all zero, which ends short names
    // and comments.
    const std::uint32_t size = OtherSummaries(count, l) + count * l.summarySize;
    Bytes file(size);
    std::uint8_t* h = file.data();
    std::memcpy(h, "RD", 2);
    WriteWord(h + 2, 70);
    std::memcpy(h + 4, "7000", 4);
    WriteLong(h + 8, 3);
    WriteLong(h + 12, size);
    std::memcpy(h + 16, "Kavo KV-700", 11);
    WriteWord(h + 56, static_cast<std::uint16_t>(count));
    WriteWord(h + 58, static_cast<std::uint16_t>(l.summarySize));
    WriteWord(h + 60, static_cast<std::uint16_t>(l.nameSize));
    WriteWord(h + 62, static_cast<std::uint16_t>(l.commentSize));
    // The extra bits go only into the stored offsets; the tables are written at the plain ones, so
    // a reader has to ignore the high half to find them.
    WriteLong(h + 64, OtherSummaries(count, l) | l.offsetBits);
    WriteLong(h + 68, OtherNames(count, l) | l.offsetBits);
    WriteLong(h + 72, kOtherComments | l.offsetBits);
    WriteLong(h + 76, 180);
    for (int i = 0; i < count; ++i) {
        const OtherChannel& c = channels[i];
        std::uint8_t* s = h + OtherSummaries(count, l) + i * l.summarySize;
        s[0] = c.flags;
        WriteLong(s + 2, c.rx);
        WriteLong(s + 6, c.tx);
        WriteWord(s + 10, static_cast<std::uint16_t>(c.tone));
        std::memcpy(h + OtherNames(count, l) + i * l.nameSize, c.name.data(),
                    std::min<std::size_t>(c.name.size(), l.nameSize));
        std::memcpy(h + kOtherComments + i * l.commentSize, c.comment.data(),
                    std::min<std::size_t>(c.comment.size(), l.commentSize));
    }
    return file;
}

Bytes MergeTest::SameModelFile(const std::vector<std::pair<int, std::string>>& records,
                               const std::vector<std::pair<int, std::string>>& names) const {
    Bytes block(data.RadioBuffer, data.RadioBuffer + layout::kBlockSize);
    // Clearing comes before the records, since afterwards it would mark the given channels empty
    // again. The summary is built last so that it reflects the finished block.
    for (int index = 0; index < layout::kChannelCount; ++index)
        radio->SetChannelUsed(block.data(), index, 0);
    for (const auto& [index, bytes] : records) SetRecord(block.data(), index, bytes);
    // The copy includes the closing zero, so a name must be shorter than kNameSize or it runs into
    // the next slot.
    for (const auto& [index, name] : names)
        std::memcpy(block.data() + layout::kNameOffset + layout::kNameSize * index, name.c_str(),
                    name.size() + 1);
    radio->BuildChannelSummary(block.data());
    return block;
}

std::string MergeTest::Record(const std::uint8_t* block, int index) const {
    return Hex(radio->ChannelRecord(const_cast<std::uint8_t*>(block), index), 8);
}

void MergeTest::SetRecord(std::uint8_t* block, int index, const std::string& bytes) const {
    std::istringstream in(bytes);
    std::uint8_t* rec = radio->ChannelRecord(block, index);
    for (int i = 0; i < 8; ++i) {
        // Read as a number, because >> into a byte would take a single character. Starting from 0
        // each time makes missing values 0.
        unsigned value = 0;
        in >> std::hex >> value;
        rec[i] = static_cast<std::uint8_t>(value);
    }
}

std::string MergeTest::Name(const std::uint8_t* block, int index) const {
    const char* slot =
        reinterpret_cast<const char*>(block + layout::kNameOffset + layout::kNameSize * index);
    // A name that fills its slot has no closing zero, so the length is capped.
    return std::string(slot, strnlen(slot, layout::kNameSize));
}
