/*
 * Builds message texts about channels, taking the limits they quote from the band list, the
 * largest offset and the tone table, so a change there shows in the wording.
 */
#include "model/channel_messages.h"

#include "model/frequency_rules.h"
#include "model/frequency_text.h"
#include "model/tone_table.h"
#include "platform/text.h"

std::string LastChannelQuestion(int channelNumber) {
    return platform::formatText("Memory channel %s is active and will be deleted\nProceed?",
                                {std::to_string(channelNumber)});
}

std::string ReceiveBandsText() {
    std::string text = "The radio receives on ";
    const auto& bands = ReceiveBands();
    for (std::size_t i = 0; i < bands.size(); ++i) {
        text += FrequencyText(bands[i].low, false) + " - " + FrequencyText(bands[i].high, false);
        // Two bands read "a - b, c - d MHz": the unit follows the last band only.
        text += i + 1 < bands.size() ? ", " : " MHz";
    }
    return text + ", on the 5 kHz and 12.5 kHz steps.";
}

std::string OffsetRangeText() {
    return "An offset is 0 to " + FrequencyText(kMaxOffset, false) +
           " MHz, on the 5 kHz and 12.5 kHz steps.";
}

// The first and last entries give the range only while the table runs from lowest to highest.
std::string ToneRangeText() {
    return "The radio's tones are " + ToneValueText(kToneTable.front()) + " to " +
           ToneValueText(kToneTable.back()) + " Hz, as the edit dialog lists them.";
}
