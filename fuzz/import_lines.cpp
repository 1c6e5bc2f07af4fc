// Mutated import files through the line splitter, the entry builder, the list line and the
// placement. The first bytes choose the separators and the column of each definition; the high
// bit of the third reads the lines in the common channel-list layout instead.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "exchange/common_layout.h"
#include "exchange/import_entry.h"
#include "exchange/import_fields.h"
#include "model/image_map.h"
#include "platform/headless/headless_host.h"
#include "radio/c640.h"

namespace {

constexpr std::size_t kChoiceBytes = 2 + kImportDefinitionCount;

C640& Radio() {
    static platform::HeadlessHost host;
    static C640* radio = [] {
        platform::setHost(&host);
        auto* r = new C640;
        setTheRadio(r);
        r->ResetData();
        return r;
    }();
    return *radio;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kChoiceBytes) return 0;
    C640& radio = Radio();
    ImportSettings& settings = importSettings();
    settings.fieldSeparator = static_cast<char>(data[0]);
    settings.textSeparator = static_cast<char>(data[1]);
    ImportFieldMap& map = committedFieldMap();
    for (int k = 0; k < kImportDefinitionCount; ++k) map[k] = data[2 + k] % 16;  // 0: none
    settings.layout = data[2] & 0x80 ? ImportLayout::Common : ImportLayout::Own;
    if (settings.layout == ImportLayout::Common) MapCommonLayoutInOrder();
    const std::string text(reinterpret_cast<const char*>(data) + kChoiceBytes, size - kChoiceBytes);

    CopyRadioToTransfer();
    radio.importFirstPending = 1;
    int channel = data[2] % layout::kChannelCount;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(from, end - from);
        from = end + 1;
        std::string field;
        for (bool more = NextImportField(&line, field); more;
             more = NextImportField(nullptr, field))
            if (field.size() > line.size()) __builtin_trap();
        const ImportEntry entry = BuildImportEntry(radio, line);
        if (entry.name.size() > kImportNameLength || entry.comment.size() > kImportCommentLength)
            __builtin_trap();
        if (!radio.IsImportFrequencyValid(static_cast<Khz>(entry.rxFrequency))) continue;
        ImportListLine(entry);
        const int stored =
            channel < layout::kChannelCount ? radio.StoreImportedChannel(entry, channel) : 0;
        if (stored && !entry.refusal.empty()) __builtin_trap();
        if (stored) ++channel;
        const auto plan = PlanImportChannels({&entry}, 1 + data[3] % 200, layout::kChannelCount);
        if (plan &&
            (plan->size() != 1 || plan->front() < 0 || plan->front() >= layout::kChannelCount))
            __builtin_trap();
    }
    radio.BuildChannelSummary(TransferBuffer);
    return 0;
}
