#include "model/band_plan.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/host.h"
#include "platform/locale_country.h"

namespace {

using K = SegmentKind;

// Written from the regions' published plans, for the parts an FM mobile uses. Where a plan
// leaves repeater channels to its member societies, the arrangement most of the region uses is
// taken. Frequencies in kHz, bounds included.

// Region 1: IARU Region 1 VHF Managers Handbook, version 9.0 (2020): the 144-146 MHz band plan
// (repeater channels RV48-RV63 and their inputs, FM simplex V16-V46, satellites, beacons,
// digital communications from 144.800 MHz) and the 430-440 MHz band plan (repeater channels
// RU240-RU270 with their inputs 1.6 MHz below, FM simplex U272-U288, satellites 435-438 MHz).
constexpr std::array kRegion1Bands{AmateurBand{"2 m", 144000, 146000},
                                   AmateurBand{"70 cm", 430000, 440000}};
constexpr std::array kRegion1Segments{
    BandSegment{144400, 144490, K::Beacon, 0},
    BandSegment{144800, 144990, K::Digital, 0},
    BandSegment{145000, 145187, K::RepeaterInput, 0},
    BandSegment{145200, 145587, K::Simplex, 0},
    BandSegment{145600, 145787, K::RepeaterOutput, -600},
    BandSegment{145800, 146000, K::Satellite, 0},
    BandSegment{432400, 432490, K::Beacon, 0},
    BandSegment{433000, 433375, K::RepeaterInput, 0},
    BandSegment{433400, 433575, K::Simplex, 0},
    BandSegment{433625, 433775, K::Digital, 0},
    BandSegment{434600, 434975, K::RepeaterOutput, -1600},
    BandSegment{435000, 438000, K::Satellite, 0},
};

// Region 2: IARU Region 2 Band Plan (2019), with the repeater pairs of the ARRL band plans for
// 144-148 MHz and 420-450 MHz (ARRL, as published in The ARRL Repeater Directory, 2019): outputs
// 600 kHz above their inputs below 147 MHz and below them from 147 MHz on, 70 cm outputs 5 MHz
// below their inputs from 442 MHz and above them from 447 MHz.
constexpr std::array kRegion2Bands{AmateurBand{"2 m", 144000, 148000},
                                   AmateurBand{"70 cm", 420000, 450000},
                                   AmateurBand{"33 cm", 902000, 928000}};
constexpr std::array kRegion2Segments{
    BandSegment{144275, 144300, K::Beacon, 0},
    BandSegment{144510, 144890, K::RepeaterInput, 0},
    BandSegment{144900, 145100, K::Digital, 0},
    BandSegment{145110, 145490, K::RepeaterOutput, -600},
    BandSegment{145800, 146000, K::Satellite, 0},
    BandSegment{146010, 146370, K::RepeaterInput, 0},
    BandSegment{146400, 146580, K::Simplex, 0},
    BandSegment{146610, 146970, K::RepeaterOutput, -600},
    BandSegment{147000, 147390, K::RepeaterOutput, 600},
    BandSegment{147420, 147570, K::Simplex, 0},
    BandSegment{147600, 147990, K::RepeaterInput, 0},
    BandSegment{432300, 432400, K::Beacon, 0},
    BandSegment{435000, 438000, K::Satellite, 0},
    BandSegment{442000, 444975, K::RepeaterOutput, 5000},
    BandSegment{445000, 446975, K::Simplex, 0},
    BandSegment{447000, 449975, K::RepeaterOutput, -5000},
};

// Region 3: IARU Region 3 Band Plan (2019), with the FM repeater arrangement of the WIA
// Australian band plan (2019) that the plan's member societies of the region mostly share:
// 2 m outputs 600 kHz above their inputs up to 146.975 MHz and below them from 147 MHz on,
// 70 cm outputs 5 MHz above their inputs from 438 MHz.
constexpr std::array kRegion3Bands{AmateurBand{"2 m", 144000, 148000},
                                   AmateurBand{"70 cm", 430000, 440000}};
constexpr std::array kRegion3Segments{
    BandSegment{144400, 144600, K::Beacon, 0},
    BandSegment{145800, 146000, K::Satellite, 0},
    BandSegment{146025, 146375, K::RepeaterInput, 0},
    BandSegment{146400, 146575, K::Simplex, 0},
    BandSegment{146625, 146975, K::RepeaterOutput, -600},
    BandSegment{147000, 147375, K::RepeaterOutput, 600},
    BandSegment{147400, 147575, K::Simplex, 0},
    BandSegment{147600, 147975, K::RepeaterInput, 0},
    BandSegment{432400, 432500, K::Beacon, 0},
    BandSegment{433025, 434975, K::RepeaterInput, 0},
    BandSegment{435000, 438000, K::Satellite, 0},
    BandSegment{438025, 439975, K::RepeaterOutput, -5000},
};

constexpr std::array<RegionPlan, 3> kPlans{{
    {1, kRegion1Bands, kRegion1Segments},
    {2, kRegion2Bands, kRegion2Segments},
    {3, kRegion3Bands, kRegion3Segments},
}};

// The countries outside region 1, by ISO 3166 code; every other country is in region 1.
constexpr std::string_view kRegion2Countries[] = {
    "AG", "AR", "BB", "BO", "BR", "BS", "BZ", "CA", "CL", "CO", "CR", "CU", "DM",
    "DO", "EC", "GD", "GL", "GT", "GY", "HN", "HT", "JM", "KN", "LC", "MX", "NI",
    "PA", "PE", "PR", "PY", "SR", "SV", "TT", "US", "UY", "VC", "VE"};
constexpr std::string_view kRegion3Countries[] = {
    "AU", "BD", "BN", "BT", "CN", "FJ", "HK", "ID", "IN", "JP", "KH", "KR", "LA", "LK",
    "MM", "MN", "MO", "MY", "NP", "NZ", "PG", "PH", "PK", "SG", "TH", "TW", "VN", "WS"};

constexpr const char* kRegionKey = "Region";

template <typename T>
const T* Holding(std::span<const T> entries, Khz frequency) {
    const auto it = std::ranges::find_if(
        entries, [frequency](const T& e) { return e.low <= frequency && frequency <= e.high; });
    return it == entries.end() ? nullptr : &*it;
}

}  // namespace

const RegionPlan& PlanOfRegion(int region) {
    const bool known = region >= kFirstRegion && region <= kLastRegion;
    return kPlans[known ? region - kFirstRegion : 0];
}

const BandSegment* SegmentAt(const RegionPlan& plan, Khz frequency) {
    return Holding(plan.segments, frequency);
}

const AmateurBand* BandAt(const RegionPlan& plan, Khz frequency) {
    return Holding(plan.bands, frequency);
}

const char* SegmentKindText(SegmentKind kind) {
    switch (kind) {
        case SegmentKind::RepeaterOutput:
            return "repeater output";
        case SegmentKind::RepeaterInput:
            return "repeater input";
        case SegmentKind::Simplex:
            return "simplex";
        case SegmentKind::Satellite:
            return "satellite";
        case SegmentKind::Beacon:
            return "beacon";
        case SegmentKind::Digital:
            return "digital";
    }
    return "";
}

int RegionOfCountry(const std::string& countryCode) {
    if (std::ranges::find(kRegion2Countries, countryCode) != std::end(kRegion2Countries)) return 2;
    if (std::ranges::find(kRegion3Countries, countryCode) != std::end(kRegion3Countries)) return 3;
    return 1;
}

int ChosenRegion(const CRadio& radio) {
    const std::string kept =
        platform::host().profile().getString(radio.settingsSection, kRegionKey, "", 1);
    if (kept.size() == 1 && kept[0] >= '0' + kFirstRegion && kept[0] <= '0' + kLastRegion)
        return kept[0] - '0';
    return RegionOfCountry(platform::LocaleCountry());
}

void SetChosenRegion(const CRadio& radio, int region) {
    platform::host().profile().writeString(radio.settingsSection, kRegionKey,
                                           std::to_string(PlanOfRegion(region).region));
}
