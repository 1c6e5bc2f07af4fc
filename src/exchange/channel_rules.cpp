/*
 * Puts the radio's band, step and offset checks and the tone table into sentences the import can
 * give as a line's refusal.
 */
#include "exchange/channel_rules.h"

#include <algorithm>
#include <climits>

#include "exchange/exchange_text.h"
#include "model/tone_table.h"

std::string ReceiveProblem(CRadio& radio, std::uint32_t khz) {
    // Clamped before the cast, so a khz above INT_MAX cannot wrap; the message still prints khz as
    // given.
    const auto frequency = static_cast<Khz>(std::min<std::uint32_t>(khz, INT_MAX));
    if (!radio.IsInBand(frequency)) return MegahertzText(khz) + " MHz is outside the radio's bands";
    if (!radio.CheckFrequency(frequency)) return OffStepProblem(MegahertzText(khz));
    return "";
}

std::string OffStepProblem(const std::string& megahertz) {
    return megahertz + " MHz is off the radio's 5 and 12.5 kHz steps";
}

std::string OffsetProblem(CRadio& radio, std::uint32_t distance) {
    if (distance > INT_MAX || !radio.CheckOffsetStep(static_cast<Khz>(distance)))
        return OffsetNotPossible(MegahertzText(distance));
    return "";
}

std::string OffsetNotPossible(const std::string& megahertz) {
    return "an offset of " + megahertz + " MHz is not possible";
}

std::string ToneProblem(std::uint16_t tenths) {
    if (ToneIndexOf(tenths) >= 0) return "";
    // Zero gets its own wording; 1001, if absent from the table, would read "100.1 Hz".
    return tenths == 0 ? "no tone is given" : HertzText(tenths) + " Hz is not a tone of the radio";
}
