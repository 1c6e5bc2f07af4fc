#pragma once
// How receive frequency, duplex and offset give the transmit frequency, and what a typed transmit
// frequency says of duplex and offset: the rules the edit dialog, the grid and the import share.
#include <cstdint>

#include "model/channel_record.h"
#include "radio/radio.h"

// A value in kHz held to what a Khz can carry.
Khz BoundedKhz(std::int64_t khz);

enum ModulationClass : int { AmPreselected = 0, FmOnly = 1, AmOrFm = 2 };

// An exact frequency or offset in tenths of kHz, from the kHz value and its half-kHz flag.
inline std::int64_t Tenths(Khz khz, bool halfStep) {
    return 10 * std::int64_t{khz} + 5 * halfStep;
}

// The transmit frequency in kHz for a duplex code, from exact values in tenths of kHz;
// simplex10 is what simplex (and any other code) transmits.
std::int64_t TransmitByDuplex(int duplex, std::int64_t receive10, std::int64_t offset10,
                              std::int64_t simplex10);

// "Standard Offset" is ticked only beside the standard offset of the channel's own band: 600 kHz
// on a UHF channel is a chosen offset, to be shown and stepped as one.
inline bool IsStandardOffset(CRadio& radio, Khz receive, Khz offset) {
    return offset != 0 && offset == radio.StandardOffset(receive);
}

// What a typed transmit frequency says: a transmit above the receive frequency is plus, below
// it minus, both by their distance; equal to it is simplex with the band's standard offset.
// The offset may still be one the radio cannot take (CheckOffsetStep).
struct TransmitSplit {
    int duplex = DuplexSimplex;
    Khz offset = 0;
};
TransmitSplit SplitFromTransmit(CRadio& radio, Khz receive, std::int64_t receive10,
                                std::int64_t transmit10);
