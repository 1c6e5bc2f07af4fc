// Mutated import files through the line splitter, the entry builder, the list line and the
// placement. The first bytes choose the separators and the column of each definition; the high
// bit of the third reads the lines in the common channel-list layout instead.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "exchange/common_layout.h"
#include "exchange/import_placement.h"
#include "exchange/import_settings.h"
#include "exchange/stored_channel.h"
#include "model/data_set.h"
#include "model/image_map.h"
#include "model/import_run.h"
#include "support/fuzz_target.h"

namespace {

// Two separator bytes and one byte for each definition; the file's text starts right after them.
// Some bytes serve twice: data[2] also gives the layout and the first channel, data[3] the start
// and the last argument of the plan.
constexpr std::size_t kChoiceBytes = 2 + kImportDefinitionCount;

// The fuzz radio, holding the new data set from the first input on.
C640& Radio() {
    // The lambda runs once, at the first call, so the reset is not repeated for later inputs.
    static C640& radio = []() -> C640& {
        C640& r = FuzzRadio();
        r.ResetData();
        return r;
    }();
    return radio;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kChoiceBytes) return 0;
    C640& radio = Radio();
    ImportSettings settings;
    settings.fieldSeparator = static_cast<char>(data[0]);
    settings.textSeparator = static_cast<char>(data[1]);
    // The remainder drops the high bit, so the layout choice does not disturb the column: 0x83 in
    // data[2] gives column 3, the common layout and a first channel index of 131.
    for (int k = 0; k < kImportDefinitionCount; ++k)
        settings.fieldMap[k] = data[2 + k] % 16;  // 0: none
    settings.layout = data[2] & 0x80 ? ImportLayout::Common : ImportLayout::Own;
    settings.commonColumns = CommonLayoutInOrder();
    const std::string text(reinterpret_cast<const char*>(data) + kChoiceBytes, size - kChoiceBytes);

    // Refilled for each input, so that what an earlier input stored does not carry over and a
    // failing input fails by itself.
    radio.data.CopyRadioToTransfer();
    ImportRun run;
    int channel = data[2] % layout::kChannelCount;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(from, end - from);
        // Moved on before any continue below. After a last line without a newline it becomes size
        // + 1, which ends the loop: "a\nb" gives end 1, then 3, and from 4.
        from = end + 1;
        ImportLineCursor cursor(line, settings.separators());
        for (std::string_view field; NextImportField(cursor, field);)
            FuzzCheck(field.size() <= line.size(), "a field is no longer than its line");
        const ImportEntry entry = ReadImportLine(radio, line, settings);
        FuzzCheck(
            entry.name.size() <= kImportNameLength && entry.comment.size() <= kImportCommentLength,
            "an entry's name and comment fit their fields");
        if (!radio.IsImportFrequencyValid(static_cast<Khz>(entry.rxFrequency))) continue;
        ImportListLine(entry);
        // Once the last channel is filled nothing more is stored, but the remaining lines are
        // still read and planned. A refused entry leaves its channel to the next line.
        const int stored =
            channel < layout::kChannelCount ? radio.StoreImportedChannel(entry, channel, run) : 0;
        FuzzCheck(!stored || entry.refusal.empty(), "a refused entry is not stored");
        if (stored) ++channel;
        // Worked out again for each line, because the store above may just have programmed a
        // channel.
        std::vector<bool> used(layout::kChannelCount);
        for (int index = 0; index < layout::kChannelCount; ++index)
            used[index] = radio.IsChannelUsed(radio.data.TransferBuffer, index) != 0;
        // The start runs from 1 to 200, so it can also lie past the last channel.
        const auto plan = PlanImportChannels({entry.channel}, 1 + data[3] % 200, used, data[3] & 1);
        // The order matters: the size is tested before front(), and kNoChannel before used is
        // indexed with it.
        FuzzCheck(plan.size() == 1 && plan.front() >= kNoChannel &&
                      plan.front() < layout::kChannelCount &&
                      (plan.front() == kNoChannel || (data[3] & 1) || !used[plan.front()]),
                  "a plan places the one entry on a free channel or on none");
    }
    radio.BuildChannelSummary(radio.data.TransferBuffer);
    return 0;
}
