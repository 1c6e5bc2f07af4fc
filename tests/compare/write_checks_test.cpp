// The checks of a data set before it goes to the radio.
#include "model/write_checks.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/image_map.h"
#include "support/radio_fixture.h"

namespace {

// Runs the checks made before a data set is written to the radio, on a new data set with a few
// bytes changed. Each check yields a sentence that names the place, the bad value and the menu
// where it can be put right, and the tests compare the whole list, so one change may raise just
// its own problem. A separate function joins the sentences into the message and shortens a long
// list.
class WriteChecksTest : public RadioTest {
  protected:
    WriteChecksTest() { radio->ResetData(); }
    std::uint8_t* image() { return ImageOf(data.RadioBuffer); }
};

TEST_F(WriteChecksTest, ANewDataSetHasNoProblem) {
    EXPECT_TRUE(CheckBeforeWrite(*radio, data.RadioBuffer).empty());
}

TEST_F(WriteChecksTest, EachProblemNamesItsChannel) {
    const struct {
        const char* name;
        std::function<void(std::uint8_t*)> change;
        // The menu named depends on the record: memory channels and scan edges point to View or
        // Grid, VFOs to VFO, call channels to Call. The zero byte in the model code is shown as a
        // question mark. The empty list belongs to channel 6, whose tone index 99 is passed over
        // because the channel is blank.
        std::vector<std::string> expected;
    } cases[] = {
        {"channel 1 blank",
         [](std::uint8_t* im) { im[7] |= 0x10; },
         {"Channel 1: not programmed, and the radio needs it; program it in Memory > View or "
          "Memory > Grid"}},
        {"receive out of band",
         [](std::uint8_t* im) { im[8 + 0] = 0x17, im[8 + 1] = 0x50; },  // 175.000 MHz
         {"Channel 2: receive 175.000 MHz is not a valid frequency; fix it in Memory > View or "
          "Memory > Grid"}},
        {"receive off the raster, on a scan edge",
         [](std::uint8_t* im) { im[8 * 150 + 2] = 0x01; },  // 140.001 MHz
         {"Scan edge 1A: receive 140.001 MHz is not a valid frequency; fix it in Memory > View "
          "or Memory > Grid"}},
        {"offset beyond 60 MHz",
         [](std::uint8_t* im) { im[8 + 3] = 0x06, im[8 + 4] = 0x00, im[8 + 5] = 0x05; },
         {"Channel 2: offset 60.005 MHz is not a valid offset; fix it in Memory > View or "
          "Memory > Grid"}},
        {"encode tone outside the table",
         [](std::uint8_t* im) { im[6] = 50; },
         {"Channel 1: encode tone index 50 is outside the tone table; fix it in Memory > View or "
          "Memory > Grid"}},
        {"decode tone outside the table, on a VFO",
         [](std::uint8_t* im) { im[1686] = 200; },
         {"144 VFO: decode tone index 200 is outside the tone table; fix it in Memory > VFO"}},
        {"receive out of band, on a call channel",
         [](std::uint8_t* im) { im[1280] = 0x17, im[1281] = 0x50, im[1282] = 0; },
         {"VHF Call Channel: receive 175.000 MHz is not a valid frequency; fix it in Memory > "
          "Call"}},
        {"model identification",
         [](std::uint8_t* im) { im[1983] = 0; },
         {"Model identification \"1893000?\" is not 18930001, the code of this radio; get the "
          "data from the radio (Radio > Get Data From) or open a file of this radio"}},
        {"a blank channel is not checked", [](std::uint8_t* im) { im[8 * 5 + 6] = 99; }, {}},
    };
    const std::vector<std::uint8_t> fresh(data.RadioBuffer, data.RadioBuffer + layout::kBlockSize);
    for (const auto& c : cases) {
        // Starts each case from the new data set, so that the problems of earlier cases do not add
        // up.
        std::copy(fresh.begin(), fresh.end(), data.RadioBuffer);
        c.change(image());
        EXPECT_EQ(CheckBeforeWrite(*radio, data.RadioBuffer), c.expected) << c.name;
    }
}

TEST_F(WriteChecksTest, ALongListIsCutInTheMessage) {
    std::vector<std::string> problems;
    std::string shown;
    for (int k = 1; k <= 15; ++k) {
        problems.push_back("problem " + std::to_string(k));
        // The message holds the first 12 problems, one a line; of 15, the other 3 are only counted
        // in the closing line.
        if (k <= 12) shown += problems.back() + "\n";
    }
    EXPECT_EQ(WriteProblemsText(problems), shown + "... and 3 more\n");
}

}  // namespace
