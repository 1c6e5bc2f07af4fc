/*
 * Keeps one on/off flag for each safety step in the radio's own settings section, stored as the
 * text 1 or 0.
 */
#include "transfer/safety_options.h"

#include "platform/host.h"
#include "radio/radio.h"

namespace {

// Keys in the program's settings section, by option.
const char* KeyOf(SafetyOption option) {
    switch (option) {
        case SafetyOption::CheckBeforeWrite:
            return "CheckBeforeWrite";
        case SafetyOption::VerifyAfterWrite:
            return "VerifyAfterWrite";
        case SafetyOption::BackupReads:
            return "BackupReads";
    }
    return "";
}

}  // namespace

bool SafetyEnabled(const CRadio& radio, SafetyOption option) {
    // The fallback is "1" and only an exact "0" reads as off, so a missing key leaves the step on.
    return platform::host().profile().getString(radio.settingsSection, KeyOf(option), "1", 1) !=
           "0";
}

void SetSafetyEnabled(const CRadio& radio, SafetyOption option, bool on) {
    platform::host().profile().writeString(radio.settingsSection, KeyOf(option), on ? "1" : "0");
}
