#pragma once
// A data set with only the channels a test programs, for the band map and the channel check.
#include <string>

#include "model/channel_record.h"
#include "support/radio_fixture.h"

class PlanTest : public RadioTest {
  protected:
    PlanTest() { StartEmpty(); }

    // A new data set with every channel blank.
    void StartEmpty();

    struct Channel {
        Khz receive = 145000;
        int duplex = DuplexSimplex;
        Khz offset = 0;
        int toneMode = ToneOff;
        int toneIndex = 8;  // 88.5 Hz, as a fresh channel has
        std::string name;
    };
    // Programs channel index (0 is channel 1, 150 scan edge 1A) in RadioBuffer.
    void Program(int index, const Channel& channel);
};
