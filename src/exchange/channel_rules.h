#pragma once
// What the radio can hold of a channel that comes from outside the program (an import line, a
// merged channel). Each check gives the reason the radio cannot hold the value, or "" when it can.
#include <cstdint>
#include <string>

#include "radio/radio.h"

// A receive frequency in kHz (a last digit 2 or 7 standing for a half kHz).
std::string ReceiveProblem(CRadio& radio, std::uint32_t khz);
// A frequency, written in MHz, that lies between the radio's 5 and 12.5 kHz steps.
std::string OffStepProblem(const std::string& megahertz);
// The distance in kHz between the receive and the transmit frequency of a repeater channel.
std::string OffsetProblem(CRadio& radio, std::uint32_t distance);
// The same for a distance, written in MHz, that no offset field can carry.
std::string OffsetNotPossible(const std::string& megahertz);
// The tone, in tenths of a hertz, that a channel's tone mode sends or listens for.
std::string ToneProblem(std::uint16_t tenths);
