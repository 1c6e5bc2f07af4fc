#pragma once
// The safety steps around a clone, each of which the user can turn off in the Options menu; the
// choice is kept in the settings file, and every step is on until it is turned off.
#include "radio/radio.h"

enum class SafetyOption { CheckBeforeWrite, VerifyAfterWrite, BackupReads };

bool SafetyEnabled(const CRadio& radio, SafetyOption option);
void SetSafetyEnabled(const CRadio& radio, SafetyOption option, bool on);
