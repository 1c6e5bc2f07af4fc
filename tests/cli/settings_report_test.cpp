// kvclone-cli info prints the settings and auto-dial memories of a radio file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/image_map.h"
#include "support/cli_runner.h"
#include "support/radio_fixture.h"

namespace {

// Writes a changed data set to disk as the raw block, runs the info command on that file and looks
// for whole lines in its output. The pokes cover a value with a label, a value without one, single
// bits of a shared byte and padded text.
TEST_F(RadioTest, InfoPrintsTheSettingsByTheirLabelsAndTheAutoDialMemories) {
    radio->ResetData();
    std::uint8_t* image = ImageOf(data.RadioBuffer);
    image[1856] = 7;     // no dimmer entry
    image[1861] = 0x81;  // auto repeater R1, beep off
    image[1967] = 0x40;  // low power
    std::memcpy(image + 1872, "HOME            ", 16);
    radio->SetDialNumber(data.RadioBuffer, 2, "5551234");
    // Memories are indexed from zero here and numbered from one in the report, so 13 is Auto dial
    // 14. E and F print as * and #, which gives *1#.
    radio->SetDialNumber(data.RadioBuffer, 13, "E1F");
    radio->SetDialSelection(data.RadioBuffer, 3);

    const auto file = std::filesystem::temp_directory_path() /
                      ("kvclone-report-" + std::to_string(::getpid()) + ".kvf");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the command reads it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.RadioBuffer), sizeof data.RadioBuffer);
    ::setenv("KVCLONE_INI", (file.string() + ".ini").c_str(), 1);  // never the user's settings
    const std::string out = RunCli("info " + file.string()).out;
    std::filesystem::remove(file);

    for (const char* line :
         {"\nBeep Tone: off\n", "\nLock: off\n", "\nDimmer: (value 7)\n", "\nScan Resume: SCT-15\n",
          "\nMic Address: 1\n", "\nDTMF Speed: 100 ms\n", "\nF1 Key: M/Call\n", "\nF2 Key: V/MHz\n",
          "\nTransmit Power: Low\n", "\nAuto Repeater: R1\n", "\nSquelch Delay: Long\n",
          "\nComment: HOME\n", "\nAuto dial selected: 3\n", "\nAuto dial 1: \n",
          "\nAuto dial 3: 555-1234\n", "\nAuto dial 14: *1#\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line;
}

}  // namespace
