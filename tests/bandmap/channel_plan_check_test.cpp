// The channel-plan check: each rule on the smallest data set that breaks it, and on its nearest
// neighbour that does not.
#include "model/channel_plan_check.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "bandmap/plan_fixture.h"
#include "model/image_map.h"
#include "model/write_checks.h"
#include "platform/locale_country.h"

namespace {

using Finding = std::pair<std::string, std::string>;  // place, rule

class ChannelPlanCheckTest : public PlanTest {
  protected:
    // Runs the check on the current RadioBuffer and keeps just the place and rule of each finding,
    // in the order reported. The vectors are compared whole, so an extra finding, a missing one or
    // a changed order fails the case.
    std::vector<Finding> Found(int region = 1) {
        std::vector<Finding> found;
        for (const PlanFinding& f : CheckChannelPlan(*radio, data.RadioBuffer, PlanOfRegion(region)))
            found.emplace_back(f.place, f.rule);
        return found;
    }
};

// Each row is a data set of its own, and an empty expected list means the check must stay silent.
// 145500 kHz simplex passes, for example, while 145650 kHz simplex is reported because it is a
// repeater output.
TEST_F(ChannelPlanCheckTest, EachRuleFindsItsChannelAndLetsTheSoundOneBe) {
    using C = Channel;
    // Channel indexes count from 0 while places carry the user's labels: index 4 is Channel 5 and
    // index 152 is Scan edge 2A. Fields left out of a channel take the defaults of
    // PlanTest::Channel: simplex, no offset, tone off, tone index 8.
    const struct Case {
        const char* name;
        int region;
        std::vector<std::pair<int, C>> channels;
        std::vector<Finding> expected;
    } cases[] = {
        {"a repeater with its usual shift", 1, {{0, {145650, DuplexMinus, 600}}}, {}},
        {"simplex on a simplex frequency", 1, {{0, {145500}}}, {}},
        {"the same channel twice",
         1,
         {{0, {145500}}, {4, {145500, DuplexSimplex, 0, ToneOff, 12}}},
         {{"Channel 5", "programmed-twice"}}},
        {"one frequency, different tones, is two channels",
         1,
         {{0, {145500, DuplexSimplex, 0, ToneEncode, 8}},
          {1, {145500, DuplexSimplex, 0, ToneEncode, 12}}},
         {}},
        {"simplex on a repeater output", 1, {{2, {145650}}}, {{"Channel 3", "simplex-on-output"}}},
        {"a shift turned round, and out of the band with it",
         1,
         {{0, {145650, DuplexPlus, 600}}},
         {{"Channel 1", "shift-direction"}, {"Channel 1", "transmit-outside-bands"}}},
        {"region 2: above 147 MHz the shift is plus", 2, {{0, {147060, DuplexPlus, 600}}}, {}},
        {"region 2: minus above 147 MHz is turned round",
         2,
         {{0, {147060, DuplexMinus, 600}}},
         {{"Channel 1", "shift-direction"}}},
        {"an unusual split", 1, {{0, {434800, DuplexMinus, 2000}}}, {{"Channel 1", "shift-size"}}},
        {"a shift out of the band",
         1,
         {{0, {144100, DuplexMinus, 600}}},
         {{"Channel 1", "transmit-outside-bands"}}},
        {"listening outside the bands is no transmit", 1, {{0, {162550}}}, {}},
        {"a tone chosen on a repeater, tone mode off",
         1,
         {{0, {145650, DuplexMinus, 600, ToneOff, 12}}},
         {{"Channel 1", "tone-mode-off"}}},
        {"a repeater with the tone on", 1, {{0, {145650, DuplexMinus, 600, ToneEncode, 12}}}, {}},
        {"transmit into the satellites",
         1,
         {{0, {145200, DuplexPlus, 600}}},
         {{"Channel 1", "transmit-on-satellites"}}},
        {"scan edges the wrong way round",
         1,
         {{152, {145000}}, {153, {144500}}},
         {{"Scan edge 2A", "scan-edges-reversed"}}},
        {"scan edges in order", 1, {{152, {144500}}, {153, {145000}}}, {}},
    };
    for (const Case& c : cases) {
        // Blanks the channels of the row before, which would otherwise stay programmed and could
        // add findings to this one.
        StartEmpty();
        for (const auto& [index, channel] : c.channels) Program(index, channel);
        EXPECT_EQ(Found(c.region), c.expected) << c.name;
    }
}

TEST_F(ChannelPlanCheckTest, AFindingSaysWhatIsWrongAndWhatToDo) {
    // Tone index 8 is the default, so with the tone mode off no tone finding joins the one about
    // the shift.
    Program(11, {147060, DuplexMinus, 600, ToneOff, 8, "RPT1"});
    const std::vector<PlanFinding> findings =
        CheckChannelPlan(*radio, data.RadioBuffer, PlanOfRegion(2));
    // Stops the test on any other count, because findings[0] is read below.
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].index, 11);
    EXPECT_EQ(findings[0].severity, Severity::Problem);
    EXPECT_EQ(FindingLine(findings[0]),
              "Channel 12: problem: shift -0.600 MHz where the repeaters of this segment shift "
              "+0.600 MHz. Check the repeater's listing and turn the shift round.");
}

TEST_F(ChannelPlanCheckTest, TheCheckBeforeAWriteOffersTheProblemsButNotTheNotes) {
    Program(0, {145500, DuplexPlus, 600});  // a problem: transmits into the satellites
    Program(1, {145700});                   // a note: simplex on an output
    // CheckBeforeWrite is passed no region, so the choice has to be stored for the radio before
    // the call.
    SetChosenRegion(*radio, 1);
    // 145500 + 600 = 146100 kHz, printed as 146.100 MHz. The whole list is compared, so a line for
    // Channel 2 would fail the test too.
    EXPECT_EQ(CheckBeforeWrite(*radio, data.RadioBuffer),
              (std::vector<std::string>{"Channel 1: transmits on 146.100 MHz, outside the amateur "
                                        "bands"}));
}

TEST_F(ChannelPlanCheckTest, TheRegionIsKeptAndDefaultsFromTheCountry) {
    EXPECT_EQ(RegionOfCountry("DE"), 1);
    EXPECT_EQ(RegionOfCountry("US"), 2);
    EXPECT_EQ(RegionOfCountry("BR"), 2);
    EXPECT_EQ(RegionOfCountry("JP"), 3);
    EXPECT_EQ(RegionOfCountry("AU"), 3);
    EXPECT_EQ(RegionOfCountry(""), 1);
    SetChosenRegion(*radio, 3);
    EXPECT_EQ(ui.memoryProfile.values["kv-640 programmer"]["region"], "3");
    EXPECT_EQ(ChosenRegion(*radio), 3);
    ui.memoryProfile.values["kv-640 programmer"]["region"] = "7";  // a damaged setting
    // 7 is not a region, so the country's default comes back. The expected value is computed from
    // the locale as well, which keeps the test independent of the machine's country.
    EXPECT_EQ(ChosenRegion(*radio), RegionOfCountry(platform::LocaleCountry()));
}

}  // namespace
