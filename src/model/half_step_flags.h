#pragma once
// The half-kHz flags of the frequencies an editor shows: a value on the 12.5 kHz raster carries
// its half kHz in its last digit (IsHalfKhzPoint), and the flag says the field shows the "5".
// CheckFrequency sets the receive flag, CheckOffsetStep the offset's; each editor keeps its own.
struct HalfStepFlags {
    bool rxHalfStep = false;
    bool txHalfStep = false;
    bool offsetHalfStep = false;
};
