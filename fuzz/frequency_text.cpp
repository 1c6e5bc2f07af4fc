// Frequencies and offsets as the user types them into the edit dialog's fields.
#include <cstdio>
#include <string>

#include "support/fuzz_target.h"

std::vector<FuzzSeed> FuzzSeeds() {
    return {{"mhz", "146.52"},    {"fine", "146.0125"},  {"khz", "146520"},
            {"suffix", "600k"},   {"unit", "146.5 MHz"}, {"signed", " -5"},
            {"uhf", "446.00625"}, {"tenths", "1460100"}};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    C640& radio = FuzzRadio();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Khz khz = radio.ParseFrequency(text);
    const std::int32_t tenths = radio.ParseFrequencyFine(text);
    FuzzCheck(khz >= 0 && tenths >= 0, "a typed frequency is never negative");
    radio.CheckFrequency(khz);
    radio.CheckOffsetStep(khz);
    radio.StandardOffset(khz);
    radio.ModulationClassOf(khz);

    // What the dialog shows of a value reads back as that value.
    if (khz <= 9999999) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%2d.%03d", khz / 1000, khz % 1000);
        FuzzCheck(radio.ParseFrequency(shown) == khz, "a shown frequency reads back");
    }
    return 0;
}
