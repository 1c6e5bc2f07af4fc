/*
 * Checks both directions between field text and frequency numbers. Parsing runs each text through
 * a whole-kHz and a finer parser and compares the two results; showing writes numbers into a small
 * dialog and reads the texts back. The half kHz that whole numbers lose is what the flags add
 * again on display.
 */
#include "model/frequency_text.h"

#include "model/half_step_flags.h"
#include "support/radio_fixture.h"

namespace {

using FrequencyTextTest = RadioTest;

struct ParseCase {
    const char* text;
    Khz khz;
    std::int32_t tenths;
};

// In MHz form the fine result keeps the half: 146.0125 gives 146012 and 1460125. Texts taken as
// kHz, such as 600k, give the same number from both parsers, so the fine result is not always ten
// times the other. Text without a usable number gives 0, and the huge one stops at 214748364, a
// tenth of the largest 32-bit value.
TEST_F(FrequencyTextTest, ParsesTypedFrequencies) {
    const ParseCase cases[] = {
        {"146.52", 146520, 1465200},
        {"146.0125", 146012, 1460125},
        {"146520", 146520, 146520},   // a number too large for MHz is kHz, in both forms
        {"1460100", 146010, 146010},  // one digit too many is dropped
        {"5", 5000, 50000},
        {"600k", 600, 600},
        {"600 kHz", 600, 600},
        {"146.5 MHz", 146500, 1465000},
        {"146.5mhz", 146500, 1465000},
        {"  440.0", 440000, 4400000},
        {"", 0, 0},
        {"abc", 0, 0},
        {"-146.52", 0, 0},
        {"146.-5", 0, 0},
        {"0.6", 600, 6000},
        {"146.52012345678901234", 146520, 1465201},  // only the first 19 characters count
        {"9999999999999999999", 214748364, 214748364},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(radio->ParseFrequency(c.text), c.khz) << '"' << c.text << '"';
        EXPECT_EQ(radio->ParseFrequencyFine(c.text), c.tenths) << '"' << c.text << '"';
    }
}

class ShowFrequencyTest : public RadioTest {
  protected:
    // Must stay declared before dialog, which is built from it; members are initialised in order
    // of declaration.
    const platform::DialogTemplate fields{"Fields",
                                          "",
                                          0,
                                          0,
                                          false,
                                          {{100, platform::ControlKind::Edit},
                                           {101, platform::ControlKind::Edit},
                                           {118, platform::ControlKind::Edit}}};
    platform::HeadlessDialog dialog{nullptr, fields,
                                    [](platform::Dialog&, const platform::Message&) { return 0; }};
};

// The control id decides which flag counts: 100 receive, 101 transmit, 118 offset. With its flag
// clear, 146612 stays 146.612; with it set, a 5 is appended to give 146.6125.
TEST_F(ShowFrequencyTest, AppendsTheHalfKilohertzOfItsOwnField) {
    HalfStepFlags steps{true, false, false};
    radio->ShowFrequency(dialog, 146012, 100, ShowAsFrequency, steps);
    radio->ShowFrequency(dialog, 146612, 101, ShowAsFrequency, steps);
    radio->ShowFrequency(dialog, 600, 118, ShowAsOffset, steps);
    EXPECT_EQ(dialog.text(100), "146.0125");
    EXPECT_EQ(dialog.text(101), "146.612");
    EXPECT_EQ(dialog.text(118), " 0.600");

    // Every flag is now reversed, so each field is seen both with and without its half.
    steps = {false, true, true};
    radio->ShowFrequency(dialog, 146010, 100, ShowAsFrequency, steps);
    radio->ShowFrequency(dialog, 146612, 101, ShowAsFrequency, steps);
    radio->ShowFrequency(dialog, 12, 118, ShowAsOffset, steps);
    EXPECT_EQ(dialog.text(100), "146.010");
    EXPECT_EQ(dialog.text(101), "146.6125");
    EXPECT_EQ(dialog.text(118), " 0.0125");
}

}  // namespace
