/*
 * Runs a fixed table of rules over the programmed channels and collects a finding for each rule
 * that applies. CheckChannelPlan decodes the block into a channel list once, then hands the list
 * and the band plan to each rule as a shared read-only context. A rule looks at one channel and
 * returns a message or nothing; its name, severity and advice come from the table row.
 * PlanProblemLines filters the same result, so both views agree.
 */
#include "model/channel_plan_check.h"

#include <algorithm>
#include <array>
#include <optional>

#include "model/channel_record.h"
#include "model/image_compare.h"
#include "model/image_map.h"
#include "model/plan_channels.h"
#include "model/tone_table.h"

namespace {

// Holds references only, so the plan and the channel list must outlive it; CheckChannelPlan keeps
// both alive for the whole run.
struct CheckContext {
    const RegionPlan& plan;
    const std::vector<PlanChannel>& channels;
};

// What a rule says about one channel when it applies: the message; nothing when it holds.
using RuleTest = std::optional<std::string> (*)(const CheckContext&, const PlanChannel&);

// One row of the rule table. The strings are copied into each finding, so a finding does not
// depend on the row afterwards.
struct PlanRule {
    const char* name;
    Severity severity;
    RuleTest test;
    const char* advice;
};

std::string ShiftText(Khz shift) {
    return (shift < 0 ? "-" : "+") + MhzText(shift < 0 ? -shift : shift);
}

// Signed: negative when the channel transmits below its receive frequency, zero when both are
// equal.
Khz ShiftOf(const PlanChannel& c) {
    return c.transmit - c.receive;
}

// Gives null both where the plan has no segment at the receive frequency and where the segment is
// of another kind, so the three rules that call it stay silent there.
const BandSegment* OutputSegment(const CheckContext& ctx, const PlanChannel& c) {
    const BandSegment* s = SegmentAt(ctx.plan, c.receive);
    return s && s->kind == SegmentKind::RepeaterOutput ? s : nullptr;
}

// Only channels with a lower index are compared, so a pair is reported once, at the later channel,
// and a channel never matches itself.
std::optional<std::string> ProgrammedTwice(const CheckContext& ctx, const PlanChannel& c) {
    const auto earlier = std::ranges::find_if(
        ctx.channels, [&](const PlanChannel& o) { return o.index < c.index && SameChannel(o, c); });
    if (earlier == ctx.channels.end()) return std::nullopt;
    return "programmed the same as " + earlier->place;
}

std::optional<std::string> SimplexOnOutput(const CheckContext& ctx, const PlanChannel& c) {
    if (c.duplex != DuplexSimplex || !OutputSegment(ctx, c)) return std::nullopt;
    return "simplex on " + MhzText(c.receive) + ", a repeater output";
}

// Compares signs only. With a usual shift of -600 kHz, a channel at +600 is reported here and one
// at -500 is left to ShiftSize. A shift of zero counts as upward.
std::optional<std::string> ShiftDirection(const CheckContext& ctx, const PlanChannel& c) {
    const BandSegment* s = OutputSegment(ctx, c);
    if (!s || c.duplex == DuplexSimplex || (ShiftOf(c) < 0) == (s->usualShift < 0))
        return std::nullopt;
    return "shift " + ShiftText(ShiftOf(c)) + " where the repeaters of this segment shift " +
           ShiftText(s->usualShift);
}

// Requires the sign that ShiftDirection accepts, so a channel never gets both findings. With a
// usual shift of -600 kHz, -500 is reported, while -600 and +600 are not.
std::optional<std::string> ShiftSize(const CheckContext& ctx, const PlanChannel& c) {
    const BandSegment* s = OutputSegment(ctx, c);
    if (!s || c.duplex == DuplexSimplex || (ShiftOf(c) < 0) != (s->usualShift < 0) ||
        ShiftOf(c) == s->usualShift)
        return std::nullopt;
    return "shift of " + MhzText(c.offset) + " where the usual one is " +
           MhzText(s->usualShift < 0 ? -s->usualShift : s->usualShift);
}

// A simplex channel outside the bands is one the radio only listens on.
std::optional<std::string> TransmitOutsideBands(const CheckContext& ctx, const PlanChannel& c) {
    if (c.duplex == DuplexSimplex || BandAt(ctx.plan, c.transmit)) return std::nullopt;
    return "transmits on " + MhzText(c.transmit) + ", outside the amateur bands";
}

// A tone other than the default suggests that one was chosen on purpose. The index is checked
// before the message looks it up, so a tone byte outside the table gives no finding instead of a
// read past its end.
std::optional<std::string> ToneModeOff(const CheckContext&, const PlanChannel& c) {
    if (c.duplex == DuplexSimplex || c.toneMode != ToneOff || c.toneIndex == kDefaultToneIndex ||
        !IsToneIndex(c.toneIndex))
        return std::nullopt;
    return "repeater channel with the tone " + ToneValueText(kToneTable[c.toneIndex]) +
           " Hz set and the tone mode off";
}

// Tests the transmit frequency whatever the duplex, so simplex channels are covered too.
std::optional<std::string> TransmitOnSatellites(const CheckContext& ctx, const PlanChannel& c) {
    const BandSegment* s = SegmentAt(ctx.plan, c.transmit);
    if (!s || s->kind != SegmentKind::Satellite) return std::nullopt;
    return "transmits on " + MhzText(c.transmit) + ", in the satellite segment";
}

// Scan edges come in pairs nA, nB: the even indexes from the first edge on are the lower ones.
std::optional<std::string> EdgesReversed(const CheckContext& ctx, const PlanChannel& c) {
    const int firstEdge = layout::kMemoryChannels;
    // The upper edge of a pair returns here, so a reversed pair is reported once, at its lower
    // edge.
    if (c.index < firstEdge || (c.index - firstEdge) % 2 != 0) return std::nullopt;
    const auto upper = std::ranges::find_if(
        ctx.channels, [&](const PlanChannel& o) { return o.index == c.index + 1; });
    // An upper edge that is not programmed leaves nothing to compare, and two equal edges pass.
    if (upper == ctx.channels.end() || c.receive <= upper->receive) return std::nullopt;
    return "lower edge " + MhzText(c.receive) + " above the upper edge " + upper->label + " " +
           MhzText(upper->receive);
}

// The row order is the order of findings within a channel. The size must match the number of rows:
// a larger one would leave rows with a null test, which CheckChannelPlan would call.
constexpr std::array<PlanRule, 8> kRules{{
    {"programmed-twice", Severity::Note, ProgrammedTwice,
     "Clear one of the two to free a channel."},
    {"simplex-on-output", Severity::Note, SimplexOnOutput,
     "Set the repeater's shift, or move the simplex channel to a simplex frequency."},
    {"shift-direction", Severity::Problem, ShiftDirection,
     "Check the repeater's listing and turn the shift round."},
    {"shift-size", Severity::Note, ShiftSize, "Check the repeater's listing for its offset."},
    {"transmit-outside-bands", Severity::Problem, TransmitOutsideBands,
     "Correct the shift or the offset."},
    {"tone-mode-off", Severity::Note, ToneModeOff,
     "Set the tone mode to T if the repeater needs the tone."},
    {"transmit-on-satellites", Severity::Problem, TransmitOnSatellites,
     "Keep terrestrial FM out of the satellite segment: choose another frequency."},
    {"scan-edges-reversed", Severity::Problem, EdgesReversed, "Swap the two scan edges."},
}};

}  // namespace

std::vector<PlanFinding> CheckChannelPlan(CRadio& radio, const std::uint8_t* block,
                                          const RegionPlan& plan) {
    const std::vector<PlanChannel> channels = ProgrammedChannels(radio, block);
    const CheckContext ctx{plan, channels};
    std::vector<PlanFinding> findings;
    // Channels are the outer loop so that findings stay grouped by channel. The rules are
    // independent, and one channel can collect several findings.
    for (const PlanChannel& c : channels)
        for (const PlanRule& rule : kRules)
            if (const auto message = rule.test(ctx, c))
                findings.push_back(
                    {c.index, c.place, rule.name, rule.severity, *message, rule.advice});
    return findings;
}

const char* SeverityText(Severity severity) {
    return severity == Severity::Problem ? "problem" : "note";
}

std::string FindingLine(const PlanFinding& f) {
    return f.place + ": " + SeverityText(f.severity) + ": " + f.message + ". " + f.advice;
}

// Leaves out the severity word and the advice that FindingLine adds, since each line here is a
// problem.
std::vector<std::string> PlanProblemLines(CRadio& radio, const std::uint8_t* block,
                                          const RegionPlan& plan) {
    std::vector<std::string> lines;
    for (const PlanFinding& f : CheckChannelPlan(radio, block, plan))
        if (f.severity == Severity::Problem) lines.push_back(f.place + ": " + f.message);
    return lines;
}
