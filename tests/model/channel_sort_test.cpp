/*
 * Sorts the memory channels of the radio buffer by frequency, name or comment and checks where
 * they went. The fixture gives five channels known contents, marks the 150 memory positions with
 * distinct decode tones and keeps a snapshot. After a sort, the tone at a position tells the
 * channel's old index, and the snapshot supplies the data that must have come along. The sort runs
 * through its dialog, and once through the command line, whose file must match the dialog's result
 * byte for byte.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files/radio_file_writer.h"
#include "memory/channel_sort_dialog.h"
#include "model/image_map.h"
#include "resources/dialogs.h"
#include "resources/help_contexts.h"
#include "support/cli_runner.h"
#include "support/file_bytes.h"
#include "support/radio_fixture.h"

namespace {

struct Fixture {
    int index;
    Khz receive;  // 0 for a blank channel
    const char* name;
    const char* comment;
};

// Each channel's decode tone is 20 + its index, so the tone shows where a channel went.
// Channels 5..150 stay blank, as a new data set has them.
const Fixture kChannels[] = {
    {0, 446000, "zulu", ""}, {1, 0, "gone", "old"},        {2, 145500, "Alpha", "club"},
    {3, 146012, "", "Beta"}, {4, 145500, "alpha", "CLUB"},
};

class ChannelSortTest : public RadioTest {
  protected:
    ChannelSortTest() {
        radio->ResetData();
        for (const Fixture& c : kChannels) {
            std::uint8_t* rec = radio->ChannelRecord(data.RadioBuffer, c.index);
            radio->EncodeBcd(rec, c.receive, 6, 1);
            // Flag 0x50 makes the channel blank even though its name and comment are filled in, so
            // channel 2 must sort among the blanks in spite of "gone" and "old".
            rec[7] = c.receive ? 0x40 : 0x50;
            // strncpy fills the rest of the seven bytes with zeros, which also removes any earlier
            // name.
            std::strncpy(reinterpret_cast<char*>(Name(c.index)), c.name, 7);
            radio->SetChannelComment(data.RadioBuffer, c.index, c.comment);
        }
        // The values 20 to 169 are distinct and fit in a byte. They serve as markers here, as
        // those from 50 up lie outside the tone table.
        for (int index = 0; index < 150; ++index)
            Tone(index) = static_cast<std::uint8_t>(20 + index);
        // Taken last, so that the snapshot includes the records, texts and tones set above.
        std::memcpy(before, data.RadioBuffer, sizeof before);
    }

    std::uint8_t* Name(int index) { return data.RadioBuffer + 4104 + 7 * index; }
    std::uint8_t& Tone(int index) { return ImageOf(data.RadioBuffer)[1520 + index]; }

    // Chooses the key in the dialog, as a user does; key -1 cancels.
    void Sort(int button) {
        // Installed before SortChannels is called, because the handler has to act while that call
        // has its dialog open.
        ui.whenShown("DlgSortChannels", [&](platform::HeadlessDialog& d) {
            ui.click(d, platform::IDHELP);  // opens its topic and leaves the dialog open
            if (button < 0) return ui.click(d, platform::IDCANCEL);
            ui.click(d, button);
            ui.click(d, platform::IDOK);
        });
        SortChannels(*radio, nullptr);
    }

    // Where the channels went: the first positions of the memory, by their original index.
    std::vector<int> Order(int count) {
        std::vector<int> order;
        for (int index = 0; index < count; ++index) order.push_back(Tone(index) - 20);
        return order;
    }

    std::uint8_t before[layout::kBlockSize];
};

struct KeyCase {
    int button;
    std::vector<int> order;
};

TEST_F(ChannelSortTest, EachKeyOrdersProgrammedChannelsThenBlanksAndTiesKeepTheirOrder) {
    const KeyCase cases[] = {
        {IdcSortFrequency, {2, 4, 3, 0, 1, 5, 6}},  // 145.500 twice, 146.0125, 446.000
        {IdcSortName, {2, 4, 0, 3, 1, 5, 6}},       // Alpha = alpha, zulu, then the empty name
        {IdcSortComment, {3, 2, 4, 0, 1, 5, 6}},    // Beta, club = CLUB, then the empty comment
    };
    for (const KeyCase& c : cases) {
        // Restoring the starting order matters for the ties: without it they would keep the order
        // left by the previous key.
        std::memcpy(data.RadioBuffer, before, sizeof data.RadioBuffer);
        radio->file.modified = false;
        Sort(c.button);
        EXPECT_EQ(Order(7), c.order) << c.button;
        EXPECT_TRUE(radio->file.modified);
        // Every channel took its record, name and comment along.
        for (int index = 0; index < 150; ++index) {
            // The marker leads back to the old index: a tone of 24 at position 1 means that
            // channel 5 moved there.
            const int from = Tone(index) - 20;
            EXPECT_EQ(std::memcmp(radio->ChannelRecord(data.RadioBuffer, index),
                                  radio->ChannelRecord(before, from), 8),
                      0);
            EXPECT_EQ(std::memcmp(Name(index), before + 4104 + 7 * from, 7), 0);
            EXPECT_EQ(std::memcmp(radio->ChannelComment(data.RadioBuffer, index),
                                  radio->ChannelComment(before, from), 32),
                      0);
        }
    }
}

TEST_F(ChannelSortTest, ScanEdgesCallChannelsAndTheRestStayAsTheyWere) {
    Sort(IdcSortName);
    const std::uint8_t* image = ImageOf(data.RadioBuffer);
    const std::uint8_t* old = ImageOf(before);
    // The 150 memory records take 150 * 8 = 1200 bytes, so the scan edges begin here, and the
    // decode tones follow at 1520.
    EXPECT_EQ(std::memcmp(image + 1200, old + 1200, 1520 - 1200), 0);  // scan edges, VFOs, calls
    // The tones of the 150 sorted channels end at 1520 + 150 = 1670.
    EXPECT_EQ(std::memcmp(image + 1670, old + 1670, 1984 - 1670), 0);  // their tones, settings
    EXPECT_EQ(std::memcmp(Name(150), before + 4104 + 7 * 150, 70), 0);
    EXPECT_EQ(std::memcmp(radio->ChannelComment(data.RadioBuffer, 150),
                          radio->ChannelComment(before, 150), 320),
              0);
    // The channel summary follows the new order.
    std::vector<std::uint8_t> rebuilt(data.RadioBuffer, data.RadioBuffer + sizeof data.RadioBuffer);
    // Rebuilding a copy must give the same 160 * 12 = 1920 bytes, which shows that the sort had
    // already refreshed the summary.
    radio->BuildChannelSummary(rebuilt.data());
    EXPECT_EQ(std::memcmp(data.RadioBuffer + 180, rebuilt.data() + 180, 1920), 0);
}

TEST_F(ChannelSortTest, CancelAndAnOrderAlreadyRightChangeNothing) {
    Sort(-1);
    EXPECT_EQ(std::memcmp(data.RadioBuffer, before, sizeof before), 0);
    ASSERT_EQ(ui.helpCalls.size(), 1u);
    EXPECT_EQ(ui.helpCalls[0].request.context, HelpSortChannels);
    // This sort only brings the channels into order; the flag and snapshot are then taken anew, so
    // the next sort has nothing to move.
    Sort(IdcSortFrequency);
    radio->file.modified = false;
    std::memcpy(before, data.RadioBuffer, sizeof before);
    Sort(IdcSortFrequency);
    EXPECT_EQ(std::memcmp(data.RadioBuffer, before, sizeof before), 0);
    EXPECT_FALSE(radio->file.modified);
}

TEST_F(ChannelSortTest, TheCommandLineSortsAFileTheSameWay) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("kvclone-sort-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string in = (dir / "in.kvf").string();
    const std::string out = (dir / "out.kvf").string();
    // Saved before the dialog sort below changes the buffer, so both ways start from the same
    // data.
    ASSERT_TRUE(WriteRadioFile(*radio, nullptr, data.RadioBuffer, in, RadioFileForm::Standard));

    EXPECT_EQ(RunCli("sort " + in + " --by comment --out " + out).status, 0);
    Sort(IdcSortComment);
    EXPECT_EQ(ReadFileBytes(out), Bytes(data.RadioBuffer, data.RadioBuffer + sizeof data.RadioBuffer));
    EXPECT_EQ(RunCli("sort " + in + " --by colour --out " + out).status, 2);
    std::filesystem::remove_all(dir);
}

}  // namespace
