/*
 * Checks the radio's frequency rules directly, without a dialog: band and raster, offset limits,
 * standard offsets, modulation classes and the lookup of tones. Frequencies are whole kHz, so
 * 146.0125 MHz appears as 146012 and its missing half is reported through HalfStepFlags. Most
 * tests walk a table of rows placed on and just beside a limit.
 */
#include "model/half_step_flags.h"
#include "model/tone_table.h"
#include "support/radio_fixture.h"

namespace {

using FrequencyRulesTest = RadioTest;

// halfStep is the flag expected after the check, and is 0 for refused values too. The band edge
// test leaves it unread.
struct FrequencyCase {
    Khz frequency;
    int valid;
    int halfStep;
};

TEST_F(FrequencyRulesTest, ChecksBandAndRaster) {
    // 146012 passes as 146012.5, which is 11681 steps of 12.5 kHz, while 146011 and 146022 fit
    // neither raster. In the upper band 851010 passes as a multiple of 10, but 851005 ends in 5
    // and is 68080.4 steps of 12.5, so it is refused; 851025 is exactly 68082 steps.
    const FrequencyCase cases[] = {
        {146010, 1, 0},
        {146015, 1, 0},
        {146012, 1, 1},
        {146037, 1, 1},
        {146062, 1, 1},
        {146087, 1, 1},
        {146011, 0, 0},
        {146022, 0, 0},
        {146027, 0, 0},
        {175000, 0, 0},
        {399995, 1, 0},
        {400000, 1, 0},
        {399997, 0, 0},
        // From 600 MHz up a 5 kHz point is valid only on the 12.5 kHz raster.
        {599995, 0, 0},
        {851025, 1, 0},
        {851075, 1, 0},
        {851005, 0, 0},
        {851015, 0, 0},
        {851010, 1, 0},
        {851012, 1, 1},
        {-5, 0, 0},
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        // All flags start set, so a check that forgets to clear its own flag, or touches another
        // one, is noticed. The call without flags must give the same verdict.
        HalfStepFlags steps{true, true, true};
        EXPECT_EQ(radio->CheckFrequency(c.frequency, steps), c.valid) << c.frequency;
        EXPECT_EQ(steps.rxHalfStep, c.halfStep) << c.frequency;
        EXPECT_TRUE(steps.txHalfStep && steps.offsetHalfStep) << "only its own flag";
        EXPECT_EQ(radio->CheckFrequency(c.frequency), c.valid) << c.frequency;
    }
}

TEST_F(FrequencyRulesTest, BandEdgesAreIncluded) {
    // Each line is one band: 5 kHz below it, its two edges, and 5 kHz above it.
    const FrequencyCase cases[] = {
        {117995, 0, 0}, {118000, 1, 0}, {174000, 1, 0}, {174005, 0, 0},
        {319995, 0, 0}, {320000, 1, 0}, {480000, 1, 0}, {480005, 0, 0},
        {848995, 0, 0}, {849000, 1, 0}, {869000, 1, 0}, {869005, 0, 0},
        {893995, 0, 0}, {894000, 1, 0}, {950000, 1, 0}, {950005, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(radio->IsInBand(c.frequency), c.valid) << c.frequency;
}

TEST_F(FrequencyRulesTest, ChecksOffsetLimitsAndRaster) {
    // 60000 itself is allowed here, although the dialog's spinner stops short of it. 12 and 37
    // stand for 12.5 and 37.5 kHz and set the flag.
    const FrequencyCase cases[] = {
        {0, 1, 0},   {600, 1, 0},    {5000, 1, 0},  {60000, 1, 0}, {60005, 0, 0},
        {-5, 0, 0},  {1005, 1, 0},   {12, 1, 1},    {37, 1, 1},    {22, 0, 0},
        {601, 0, 0}, {700005, 0, 0}, {51005, 1, 0},
    };
    for (const auto& c : cases) {
        HalfStepFlags steps{true, true, true};
        EXPECT_EQ(radio->CheckOffsetStep(c.frequency, steps), c.valid) << c.frequency;
        EXPECT_EQ(steps.offsetHalfStep, c.halfStep) << c.frequency;
        EXPECT_TRUE(steps.rxHalfStep && steps.txHalfStep) << "only its own flag";
        EXPECT_EQ(radio->CheckOffsetStep(c.frequency), c.valid) << c.frequency;
    }
}

TEST_F(FrequencyRulesTest, StandardOffsetsAndModulationClasses) {
    // Offset and modulation change at different points: 136000 switches the class from 0 to 1 but
    // keeps the offset 600, and 470005 drops the offset while the class stays 1.
    const struct {
        Khz frequency;
        Khz offset;
        int modulation;
    } cases[] = {
        {107995, 0, 1},    {108000, 0, 0},    {118000, 600, 0}, {135995, 600, 0}, {136000, 600, 1},
        {174000, 600, 1},  {174005, 0, 1},    {299995, 0, 1},   {300000, 0, 2},   {399995, 0, 2},
        {400000, 5000, 1}, {470000, 5000, 1}, {470005, 0, 1},   {480000, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(radio->StandardOffset(c.frequency), c.offset) << c.frequency;
        EXPECT_EQ(radio->ModulationClassOf(c.frequency), c.modulation) << c.frequency;
    }
}

// Only receive and offset are varied. Two half kHz cancel or make a whole one, so a sum or
// difference has a half left only when the two flags differ.
TEST_F(FrequencyRulesTest, StepFlagsDifferWhenExactlyOneIsSet) {
    for (bool rx : {false, true})
        for (bool offset : {false, true}) {
            const HalfStepFlags steps{rx, false, offset};
            EXPECT_EQ(radio->StepFlagsDiffer(steps), rx != offset) << rx << offset;
        }
}

// The index counts from 0, and a value without an exact match gives -1: 886 is not rounded to its
// neighbour 885.
TEST(ToneTable, FindsTheFirstEqualEntry) {
    EXPECT_EQ(kToneTable.front(), 670);
    EXPECT_EQ(kToneTable[kDefaultToneIndex], 885);
    EXPECT_EQ(kToneTable.back(), 2541);
    EXPECT_EQ(ToneIndexOf(885), 8);
    EXPECT_EQ(ToneIndexOf(1000), 12);
    EXPECT_EQ(ToneIndexOf(2541), 49);
    EXPECT_EQ(ToneIndexOf(886), -1);
    EXPECT_EQ(ToneIndexOf(0), -1);
}

}  // namespace
