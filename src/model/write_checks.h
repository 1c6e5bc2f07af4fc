#pragma once
// What is checked in a data set before it is sent to the radio: memory channel 1 programmed,
// every programmed channel (and each VFO and call channel) on a valid frequency and offset with
// its tones inside the table, no channel-plan problem over the band plan of the region chosen,
// and the model identification of this radio.
#include <cstdint>
#include <string>
#include <vector>

#include "radio/radio.h"

// One line for each problem, the channel named first; empty when the data set is fit to send.
std::vector<std::string> CheckBeforeWrite(CRadio& radio, const std::uint8_t* block);

// Why the radio cannot hold a programmed channel's record with its decode-tone index, one line
// for each problem; empty when it can.
std::vector<std::string> RecordProblems(CRadio& radio, const std::uint8_t* rec, int decodeTone);

// The problems as one message: the first few lines, and how many more there are.
std::string WriteProblemsText(const std::vector<std::string>& problems);
