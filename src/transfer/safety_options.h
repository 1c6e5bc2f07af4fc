#pragma once
// The safety steps around a clone, each of which the user can turn off in the Options menu; the
// choice is kept in the settings file, and every step is on until it is turned off.
enum class SafetyOption { CheckBeforeWrite, VerifyAfterWrite, BackupReads };

bool SafetyEnabled(SafetyOption option);
void SetSafetyEnabled(SafetyOption option, bool on);
