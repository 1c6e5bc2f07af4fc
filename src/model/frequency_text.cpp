// Frequencies as the user types them ("146.52", "146520", "600k", "146.5 MHz") and as the
// edit dialog shows them ("146.0125").
#include "model/frequency_text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "model/half_step_flags.h"
#include "radio/radio.h"

namespace {

constexpr std::size_t kMaxTextLength = 19;
constexpr std::int64_t kLargestMegahertzTimesTen = 999990;  // above: one digit too many
constexpr std::int64_t kLargestMegahertz = 9999;            // above, with no fraction: kHz

// The leading decimal number of a text (blanks and a sign allowed), like the C library reads
// it; the value is bounded so that no later step can overflow.
std::int64_t LeadingNumber(const std::string& text) {
    const std::int64_t value = std::strtoll(text.c_str(), nullptr, 10);
    constexpr std::int64_t kBound = std::numeric_limits<std::int32_t>::max();
    return std::clamp(value, -kBound, kBound);
}

// A typed frequency taken apart: upper-cased and cut to its first maxLength characters; a "K"
// marks kHz and ends the number, an "M" ends it; the digits before and after the point.
struct FrequencyTextParts {
    std::string whole;
    std::string fraction;
    bool hasFraction = false;
    bool inKhz = false;
};

FrequencyTextParts SplitFrequencyText(const std::string& input, std::size_t maxLength) {
    FrequencyTextParts parts;
    std::string text = input.substr(0, maxLength);
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (const auto k = text.find('K'); k != std::string::npos) {
        text.resize(k);
        parts.inKhz = true;
    }
    if (const auto m = text.find('M'); m != std::string::npos) text.resize(m);
    if (const auto point = text.find('.'); point != std::string::npos) {
        parts.fraction = text.substr(point + 1);
        parts.hasFraction = true;
        text.resize(point);
    }
    parts.whole = text;
    return parts;
}

// Reads a frequency with the given number of fraction digits (3: kHz, 4: tenths of kHz).
// A number that the text marks as kHz, or that is too large to be MHz, is returned as it is.
std::int32_t ParseWithFraction(const std::string& input, int fractionDigits) {
    FrequencyTextParts parts = SplitFrequencyText(input, kMaxTextLength);
    bool inKhz = parts.inKhz;
    std::string& fractionText = parts.fraction;

    std::int64_t whole = LeadingNumber(parts.whole);
    if (whole > kLargestMegahertzTimesTen) whole /= 10;
    std::int64_t fraction = 0;
    if (parts.hasFraction) {
        fractionText.erase(fractionText.find_last_not_of(' ') + 1);
        fractionText.resize(std::max<std::size_t>(fractionText.size(), fractionDigits), '0');
        fractionText.resize(fractionDigits);
        fraction = LeadingNumber(fractionText);
    }
    if (whole < 0 || fraction < 0) whole = fraction = 0;
    if (fraction == 0 && whole > kLargestMegahertz) inKhz = true;

    std::int64_t scale = 1;
    for (int i = 0; i < fractionDigits; ++i) scale *= 10;
    const std::int64_t value = inKhz ? whole : whole * scale + fraction;
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

Khz CRadio::ParseFrequency(const std::string& text) {
    return ParseWithFraction(text, 3);
}

std::int32_t CRadio::ParseFrequencyFine(const std::string& text) {
    return ParseWithFraction(text, 4);
}

std::string FrequencyText(Khz value, bool halfStep) {
    char text[32];
    std::snprintf(text, sizeof text, "%2d.%03d", value / 1000, value % 1000);
    return halfStep ? std::string(text) + '5' : std::string(text);
}

void CRadio::ShowFrequency(platform::Dialog& dialog, Khz frequency, int control, int mode,
                           const HalfStepFlags& steps) {
    const bool halfStep = mode == ShowAsOffset
                              ? steps.offsetHalfStep
                              : (control == kReceiveFrequencyField && steps.rxHalfStep) ||
                                    (control == kTransmitFrequencyField && steps.txHalfStep);
    dialog.setText(control, FrequencyText(frequency, halfStep));
}
