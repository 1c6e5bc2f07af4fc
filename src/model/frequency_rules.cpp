// Which frequencies and offsets the radio takes: its receive ranges, the 5 kHz and 12.5 kHz
// rasters, the standard repeater offsets and the modulation classes.
#include "model/frequency_rules.h"

#include <array>

#include "model/half_step_flags.h"
#include "radio/radio.h"

namespace {

// Both ends of a range count as inside and the first match wins. A frequency in a gap, such as
// 200000, gives null, and each caller turns that into its own default.
template <std::size_t N>
const KhzRange* Find(const std::array<KhzRange, N>& table, Khz frequency) {
    for (const KhzRange& r : table)
        if (frequency >= r.low && frequency <= r.high) return &r;
    return nullptr;
}

constexpr std::array<KhzRange, 5> kReceiveRanges{{
    {118000, 174000, 1},
    {320000, 399995, 1},
    {400000, 480000, 1},
    {849000, 869000, 1},
    {894000, 950000, 1},
}};

constexpr std::array<KhzRange, 2> kStandardOffsets{{
    {118000, 174000, 600},
    {400000, 470000, 5000},
}};

constexpr int kFmOnly = 1;
constexpr std::array<KhzRange, 2> kModulationClasses{{
    {108000, 135995, 0},  // AM preselected
    {300000, 399995, 2},  // AM or FM as stored
}};

constexpr Khz kFineRasterFrom = 600000;  // from here up, 5 kHz points only on the 12.5 raster

}  // namespace

const std::array<KhzRange, 5>& ReceiveBands() {
    return kReceiveRanges;
}

bool IsHalfKhzPoint(Khz value) {
    // The last two digits decide: 146012 (units 2, tens 1) and 146037 (units 7, tens 3) are
    // points, while 146022 is not.
    const int units = value % 10;
    const int tens = value % 100 / 10;
    return (units == 2 && (tens == 1 || tens == 6)) || (units == 7 && (tens == 3 || tens == 8));
}

KhzSpan ReceiveRangeOf(Khz frequency) {
    const KhzRange* r = Find(kReceiveRanges, frequency);
    return r ? KhzSpan{r->low, r->high} : KhzSpan{};
}

bool CRadio::IsInBand(Khz frequency) {
    return Find(kReceiveRanges, frequency) != nullptr;
}

// The receive flag is cleared before any test, so a refused frequency never leaves an old half kHz
// behind.
bool CRadio::CheckFrequency(Khz frequency, HalfStepFlags& steps) {
    steps.rxHalfStep = false;
    if (frequency < 0 || !IsInBand(frequency)) return false;
    const int units = frequency % 10;
    const int tens = frequency % 100 / 10;
    if (units == 0) return true;
    // Endings of 25 and 75 are the multiples of 12.5 kHz among these: 850025 passes and 850005 is
    // refused, while 146005 passes below the limit.
    if (units == 5) return frequency < kFineRasterFrom || tens == 2 || tens == 7;
    if (!IsHalfKhzPoint(frequency)) return false;
    steps.rxHalfStep = true;
    return true;
}

// Zero passes, and the offset is not checked against any band.
bool CRadio::CheckOffsetStep(Khz offset, HalfStepFlags& steps) {
    steps.offsetHalfStep = false;
    if (offset < 0 || offset > kMaxOffset) return false;
    const int units = offset % 10;
    if (units == 0 || units == 5) return true;
    if (!IsHalfKhzPoint(offset)) return false;
    steps.offsetHalfStep = true;
    return true;
}

bool CRadio::CheckFrequency(Khz frequency) {
    HalfStepFlags unshown;
    return CheckFrequency(frequency, unshown);
}

bool CRadio::CheckOffsetStep(Khz offset) {
    HalfStepFlags unshown;
    return CheckOffsetStep(offset, unshown);
}

// Zero means that there is no standard offset, even for a receivable frequency such as 475000.
Khz CRadio::StandardOffset(Khz frequency) {
    const KhzRange* r = Find(kStandardOffsets, frequency);
    return r ? r->value : 0;
}

int CRadio::ModulationClassOf(Khz frequency) {
    const KhzRange* r = Find(kModulationClasses, frequency);
    return r ? r->value : kFmOnly;
}

// Two half kHz add up to a whole one, so a sum or difference of receive and offset has a half kHz
// just when one flag alone is set. The transmit flag plays no part.
bool CRadio::StepFlagsDiffer(const HalfStepFlags& steps) {
    return steps.rxHalfStep != steps.offsetHalfStep;
}
