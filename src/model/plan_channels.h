#pragma once
// The programmed channels of a data block as the band map and the channel-plan check see them:
// where each receives and transmits, its tone, its name, and a line about it in plain words.
#include <cstdint>
#include <string>
#include <vector>

#include "radio/radio.h"

struct PlanChannel {
    int index = 0;
    std::string place;  // "Channel 12", "Scan edge 1A"
    std::string label;  // "12", "1A"
    std::string name;
    Khz receive = 0;
    Khz offset = 0;
    Khz transmit = 0;
    int duplex = 0;     // DuplexCode
    int toneMode = 0;   // ToneMode
    int toneIndex = 0;  // the encode tone byte as stored
};

// Channels 1..150 and the scan edges that are programmed, in index order.
std::vector<PlanChannel> ProgrammedChannels(CRadio& radio, const std::uint8_t* block);

// Two channels that the radio would treat alike: receive, transmit and tone all the same.
bool SameChannel(const PlanChannel& a, const PlanChannel& b);

// "Channel 12 RPT1: receive 145.600 MHz, transmit 145.000 MHz (shift -0.600 MHz), tone 88.5 Hz
// encode"
std::string ChannelInWords(const PlanChannel& channel);
