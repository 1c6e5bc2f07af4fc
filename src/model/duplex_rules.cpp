/*
 * Converts both ways between a transmit frequency and a duplex code with its offset, working in
 * tenths of kHz so that half-kHz points compare exactly, and cutting to whole kHz only in the
 * result.
 */
#include "model/duplex_rules.h"

#include <algorithm>
#include <limits>

Khz BoundedKhz(std::int64_t khz) {
    return static_cast<Khz>(std::clamp<std::int64_t>(khz, std::numeric_limits<Khz>::min(),
                                                     std::numeric_limits<Khz>::max()));
}

TransmitSplit SplitFromTransmit(CRadio& radio, Khz receive, std::int64_t receive10,
                                std::int64_t transmit10) {
    if (transmit10 == receive10) return {DuplexSimplex, radio.StandardOffset(receive)};
    const int duplex = transmit10 > receive10 ? DuplexPlus : DuplexMinus;
    // The distance is taken as positive and drops its half kHz: from 1465200 to 1471225 is 6025
    // tenths, stored as 602 kHz.
    return {
        duplex,
        BoundedKhz((transmit10 > receive10 ? transmit10 - receive10 : receive10 - transmit10) / 10)};
}

std::int64_t TransmitByDuplex(int duplex, std::int64_t receive10, std::int64_t offset10,
                              std::int64_t simplex10) {
    if (duplex == DuplexMinus) return (receive10 - offset10) / 10;
    if (duplex == DuplexPlus) return (receive10 + offset10) / 10;
    return simplex10 / 10;
}
