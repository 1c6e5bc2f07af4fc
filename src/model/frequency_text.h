#pragma once
// How a frequency or offset is written into a dialog field, as ShowFrequency's mode.
enum ShowFrequencyMode : int {
    ShowAsFrequency = 0,  // the receive and transmit fields: their own half-kHz flags
    ShowAsOffset = 1,     // the offset field: the offset's half-kHz flag
};

// The fields whose half-kHz flags ShowFrequency knows.
inline constexpr int kReceiveFrequencyField = 100;
inline constexpr int kTransmitFrequencyField = 101;
