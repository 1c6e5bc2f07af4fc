// What one merge does with its source, as values: the candidates under the filters, the summary
// the dialog shows, and the merge itself with its refusals.
#include <charconv>
#include <string>
#include <vector>

#include "exchange/merge_source.h"
#include "model/data_set.h"
#include "radio/radio.h"

std::string MergeCandidate::refusedLine() const {
    return "Channel " + std::to_string(sourceChannel) + ": " + refusal;
}

// Source channels count from 1 to channelCount inclusive. With no source loaded the loop condition
// fails at once and the list is empty. Channels that pass the filters but cannot be held stay in
// the list, with their refusal filled in.
std::vector<MergeCandidate> MergeRun::candidates() const {
    std::vector<MergeCandidate> found;
    for (int n = 1; source && n <= source->header.channelCount; ++n)
        if (PassesMergeFilters(radio, *this, n))
            found.push_back({n, MergeRefusal(radio, *this, n)});
    return found;
}

// available is counted before the dialog's filters, the rest after them, so selected plus the size
// of refused is the number of candidates and never exceeds available. Without a source every count
// stays 0.
MergeSummary MergeRun::summary() const {
    MergeSummary summary;
    if (!source) return summary;
    summary.radioType = source->header.modelName;
    for (int n = 1; n <= source->header.channelCount; ++n)
        summary.available += radio.IsMergeableChannel(*this, n);
    // The loop owns the temporary list that candidates() returns, so moving entries out of it
    // harms nothing.
    for (MergeCandidate& candidate : candidates()) {
        if (candidate.refusal.empty())
            ++summary.selected;
        else
            summary.refused.push_back(std::move(candidate));
    }
    return summary;
}

int MergeRun::proposedStart() const {
    int length = 0;
    return radio.FindFreeBlock(radio.data.RadioBuffer, length);
}

MergeApplied MergeRun::apply(int start, bool overwrite) {
    using platform::Icon;
    const auto refused = [this](MergeOutcome outcome, const char* text, Icon icon) {
        return MergeApplied{outcome, {text, radio.title, icon}};
    };
    std::uint8_t* buffer = radio.data.RadioBuffer;
    const int channels = radio.ChannelCount(buffer);
    if (start < 1 || start >= channels)
        return refused(MergeOutcome::IllegalStart, "Illegal Start Channel", Icon::Stop);
    // Counts only what the radio can hold, so refused candidates take no room in the capacity test
    // below.
    const int selected = summary().selected;
    if (selected == 0)
        return refused(MergeOutcome::NothingSelected, "No memories selected for merge",
                       Icon::Information);
    options.overwrite = overwrite;
    // When overwriting, every channel from start to the last one counts, both included: with 200
    // channels and start 190, 200 - 190 + 1 = 11 fit.
    const int capacity = overwrite ? channels - start + 1 : radio.CountFreeFrom(buffer, start, 1);
    if (capacity < selected)
        return refused(
            MergeOutcome::CannotFit,
            "Cannot fit selected memories.\nUse lower start channel, and/or select overwrite.",
            Icon::Stop);
    // MergeChannels receives only the run and the buffer, so the start reaches it through the
    // options and must be set before the call.
    options.start = start;
    radio.MergeChannels(*this, buffer);
    radio.ClearEditMark(buffer);
    // Works from the buffer alone, so it has to come after the merged channels are in it.
    radio.BuildChannelSummary(buffer);
    radio.file.modified = true;
    return {MergeOutcome::Merged, {}};
}

// Returns 0 for blank text too, a start that apply refuses as illegal.
int MergeChannelNumber(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return 0;
    const std::size_t last = text.find_last_not_of(' ');
    int value = 0;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The whole trimmed text must be consumed: " 12 " gives 12, while "12a" stops early, "-5" is
    // negative and a number too large for int sets error, so each of these gives 0.
    return error == std::errc{} && stop == end && value >= 0 ? value : 0;
}
