#pragma once
// The amateur band plans of the three IARU regions, as far as an FM radio of 2 m and 70 cm
// meets them: the band edges a transmitter may use, and the segments set aside for repeater
// outputs and inputs, simplex, satellites, beacons and digital modes. A repeater output
// segment carries the usual shift of its repeaters, from output to input.
#include <span>
#include <string>

#include "radio/radio.h"

enum class SegmentKind { RepeaterOutput, RepeaterInput, Simplex, Satellite, Beacon, Digital };

struct BandSegment {
    Khz low;  // bounds included
    Khz high;
    SegmentKind kind;
    Khz usualShift;  // repeater outputs: input minus output; 0 for the other kinds
};

struct AmateurBand {
    const char* name;  // "2 m"
    Khz low;           // bounds included
    Khz high;
};

struct RegionPlan {
    int region;  // 1, 2 or 3
    std::span<const AmateurBand> bands;
    std::span<const BandSegment> segments;  // ascending, not overlapping
};

inline constexpr int kFirstRegion = 1;
inline constexpr int kLastRegion = 3;

// The plan of region 1, 2 or 3; region 1's for any other number.
const RegionPlan& PlanOfRegion(int region);

// The segment that holds a frequency, or nullptr.
const BandSegment* SegmentAt(const RegionPlan& plan, Khz frequency);
// The amateur band that holds a frequency, or nullptr.
const AmateurBand* BandAt(const RegionPlan& plan, Khz frequency);

// "repeater output", "satellite" ...
const char* SegmentKindText(SegmentKind kind);

// The region of a country (ISO 3166 code such as "DE", "US", "JP"); 1 when not known.
int RegionOfCountry(const std::string& countryCode);

// The region chosen in the Options menu, kept as "Region" in the program's settings; until one
// is chosen, the region of the country of the user's locale.
int ChosenRegion(const CRadio& radio);
void SetChosenRegion(const CRadio& radio, int region);
