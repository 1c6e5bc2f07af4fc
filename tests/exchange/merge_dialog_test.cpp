// File > Merge played as a user would: the file dialog, then "Merge Memories".
#include <cctype>
#include <functional>
#include <set>

#include "exchange/merge_source.h"
#include "merge_fixture.h"
#include "model/image_map.h"
#include "platform/headless/headless_windows.h"
#include "platform/stand_ins/faulty_file_system.h"
#include "resources/dialogs.h"
#include "resources/help_contexts.h"
#include "resources/menu.h"
#include "shell/menu_commands.h"

namespace {

using platform::HeadlessDialog;

constexpr const char* kCannotFit =
    "Cannot fit selected memories.\nUse lower start channel, and/or select overwrite.";

class MergeDialogTest : public MergeTest {
  protected:
    // A channel whose rx and tx are equal is simplex; 14652000 in units of 10 Hz is 146.52 MHz. A
    // test that needs other contents replaces source before it calls RunMerge.
    MergeDialogTest() {
        // Five 2 m channels, one of them with the club's comment, and one on 460 MHz: six
        // available, five of them on the ham bands.
        std::vector<OtherChannel> channels;
        for (std::uint32_t rx : {14652000u, 14694000u, 14700000u, 14736000u, 14600000u})
            channels.push_back({rx, rx, 0x01, 885, "NAME", rx == 14694000u ? "Club" : ""});
        channels.push_back({46000000, 46000000, 0x01, 885, "BUSINESS", ""});
        source = WriteFile("other.rdf", OtherModelFile(channels));
    }

    // File > Merge from the source, chosen in the program's menu, the dialog played by the
    // script.
    void RunMerge(const std::function<void(HeadlessDialog&)>& play) {
        // The last number passed to chooseFileAs is where the file name begins in the path, found
        // from the nine characters of this title. A test that points source at another name needs
        // nine characters too, as split.rdf has.
        const std::string title = "other.rdf";
        // Reset on each run, so a dialog that does not open leaves kNotShown and not the result of
        // the run before.
        result = kNotShown;
        ui.chooseFileAs({true, source, title, 1, static_cast<int>(source.size() - title.size())});
        // The file choice and the script must both be set before the command is sent, because the
        // dialogs open while DispatchCommand runs. A script that leaves the dialog open gives
        // kStillOpen, which fails a check for 0 or -1.
        ui.whenShown("DlgMergeMem", [&](HeadlessDialog& d) {
            play(d);
            result = d.ended() ? d.result() : kStillOpen;
        });
        DispatchCommand(*radio, program, *radio->windows.main, CmdMerge);
    }
    bool Unchanged() const {
        return Bytes(data.RadioBuffer, data.RadioBuffer + layout::kBlockSize) == original;
    }

    std::string source;
    static constexpr std::intptr_t kNotShown = -100;
    static constexpr std::intptr_t kStillOpen = -99;
    std::intptr_t result = kNotShown;
    // Initialised after the base constructor has run ResetData and before the test body, so
    // Unchanged compares with the fresh data set. A test that edits RadioBuffer itself must take
    // its own copy.
    const Bytes original = Bytes(data.RadioBuffer, data.RadioBuffer + layout::kBlockSize);
};

TEST_F(MergeDialogTest, ShowsTheSourceAndTheLastChoices) {
    RunMerge([&](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "Merge Memories");
        EXPECT_EQ(d.text(IdcMergeRadioType), "Radio Type: Kavo KV-700");
        EXPECT_EQ(d.text(IdcMergeAvailable), "6");
        EXPECT_EQ(d.text(IdcMergeSelected), "6");
        EXPECT_EQ(d.text(IdcMergeKey), "");
        EXPECT_EQ(d.control(IdcMergeKey).textLimit, 31);
        EXPECT_FALSE(d.isChecked(IdcMergeUseKey));
        EXPECT_FALSE(d.isChecked(IdcMergeHamOnly));
        EXPECT_FALSE(d.isChecked(IdcMergeOverwrite));
        int length = 0;
        EXPECT_EQ(d.text(IdcMergeStart), std::to_string(radio->FindFreeBlock(data.RadioBuffer, length)));

        ui.type(d, IdcMergeKey, "club");
        ui.click(d, IdcMergeUseKey);
        ui.click(d, IdcMergeHamOnly);
        ui.click(d, IdcMergeOverwrite);
        d.setText(IdcMergeStart, "100");
        ui.click(d, platform::IDOK);
    });
    EXPECT_EQ(result, 0);

    RunMerge([&](HeadlessDialog& d) {
        EXPECT_EQ(d.text(IdcMergeKey), "club");
        EXPECT_TRUE(d.isChecked(IdcMergeUseKey));
        EXPECT_TRUE(d.isChecked(IdcMergeHamOnly));
        EXPECT_TRUE(d.isChecked(IdcMergeOverwrite));
        // Only the 146.94 MHz channel has Club in its comment, and it is on a ham band, so it
        // passes both kept filters. The count is already right on opening, before any click.
        EXPECT_EQ(d.text(IdcMergeSelected), "1");
        ui.click(d, platform::IDCANCEL);
    });
    EXPECT_EQ(result, -1);
}

TEST_F(MergeDialogTest, TheSelectedCountFollowsTheFilters) {
    RunMerge([&](HeadlessDialog& d) {
        const auto selected = [&] { return d.text(IdcMergeSelected); };
        ui.type(d, IdcMergeKey, "CLUB");
        EXPECT_EQ(selected(), "6");  // the key counts only with Use Key
        ui.click(d, IdcMergeUseKey);
        EXPECT_EQ(selected(), "1");
        ui.type(d, IdcMergeKey, "");
        EXPECT_EQ(selected(), "6");
        ui.type(d, IdcMergeKey, "nothing like it");
        EXPECT_EQ(selected(), "0");
        // This click unticks Use Key, so the key that matches nothing no longer applies. Ham Only
        // then drops just the 460 MHz channel: 6 - 1 = 5.
        ui.click(d, IdcMergeUseKey);
        ui.click(d, IdcMergeHamOnly);
        EXPECT_EQ(selected(), "5");
        EXPECT_EQ(d.text(IdcMergeAvailable), "6");
        ui.click(d, platform::IDCANCEL);
    });
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(Unchanged());
    EXPECT_FALSE(radio->file.modified);
}

TEST_F(MergeDialogTest, ListsTheChannelsTheRadioCannotHoldAndMergesTheOthers) {
    // The first channel fits the radio. The second transmits 446.52 - 146.52 = 300 MHz above its
    // receive frequency, and the third, 44600100 in units of 10 Hz, lies 1 kHz past a step.
    source =
        WriteFile("split.rdf", OtherModelFile({{14652000, 14652000, 0x01, 885, "GOOD", ""},
                                               {14652000, 44652000, 0x21, 885, "SPLIT", "club"},
                                               {44600100, 44600100, 0x01, 885, "OFF", ""}}));
    const auto lines = [](HeadlessDialog& d) {
        std::string text;
        for (int i = 0; i < d.itemCount(IdcMergeRefused); ++i)
            text += d.itemText(IdcMergeRefused, i) + "\n";
        return text;
    };
    RunMerge([&](HeadlessDialog& d) {
        EXPECT_EQ(d.text(IdcMergeAvailable), "3");
        EXPECT_EQ(d.text(IdcMergeSelected), "1");
        EXPECT_EQ(lines(d),
                  "Channel 2: an offset of 300.000 MHz is not possible\n"
                  "Channel 3: 446.001 MHz is off the radio's 5 and 12.5 kHz steps\n");
        ui.type(d, IdcMergeKey, "club");
        ui.click(d, IdcMergeUseKey);
        // The key matches just the split channel, which the radio cannot hold: it adds nothing to
        // the count but stays in the list. The off-step channel fails the filter and leaves the
        // list, so the filters govern both.
        EXPECT_EQ(d.text(IdcMergeSelected), "0");
        EXPECT_EQ(lines(d), "Channel 2: an offset of 300.000 MHz is not possible\n");
        ui.click(d, IdcMergeUseKey);
        d.setText(IdcMergeStart, "30");
        ui.click(d, platform::IDOK);
    });
    EXPECT_EQ(result, 0);
    // Start 30 is a channel number and the block is indexed from 0, so GOOD lands at index 29.
    // Index 30 stays free because refused channels take no place.
    EXPECT_EQ(Name(data.RadioBuffer, 29), "GOOD");
    EXPECT_FALSE(radio->IsChannelUsed(data.RadioBuffer, 30));
}

TEST_F(MergeDialogTest, AStartOutsideTheChannelsIsRefused) {
    RunMerge([&](HeadlessDialog& d) {
        // 12x shows that a number with trailing text is not cut to 12, and the last value is too
        // large for 32 bits.
        for (const char* text : {"160", "0", "", "abc", "12x", "-3", "99999999999"}) {
            ui.messages.clear();
            d.setText(IdcMergeStart, text);
            // Focus is moved off the field first, so finding it there afterwards proves that the
            // refusal put it back.
            d.focusControl(platform::IDOK);
            ui.click(d, platform::IDOK);
            // A failed ASSERT returns from the script alone; the dialog is then still open and
            // result becomes kStillOpen, so the -1 check after RunMerge fails too.
            ASSERT_EQ(ui.messages.size(), 1u) << text;
            EXPECT_EQ(ui.messages[0].text, "Illegal Start Channel") << text;
            EXPECT_EQ(ui.messages[0].icon, platform::Icon::Stop);
            EXPECT_EQ(ui.messages[0].caption, "KV-640 Programmer");
            EXPECT_EQ(d.focusedControl(), IdcMergeStart) << text;
            EXPECT_FALSE(d.ended()) << text;
        }
        ui.close(d);
    });
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(Unchanged());
}

// The start is legal here, so the empty selection is the reason given. Unlike an illegal start it
// ends the dialog, with -1 as on Cancel.
TEST_F(MergeDialogTest, NothingSelectedEndsTheMerge) {
    RunMerge([&](HeadlessDialog& d) {
        ui.type(d, IdcMergeKey, "nowhere");
        ui.click(d, IdcMergeUseKey);
        d.setText(IdcMergeStart, "20");
        ui.click(d, platform::IDOK);
    });
    EXPECT_EQ(result, -1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "No memories selected for merge");
    EXPECT_EQ(ui.messages[0].icon, platform::Icon::Information);
    EXPECT_TRUE(Unchanged());
    EXPECT_FALSE(radio->file.modified);
}

TEST_F(MergeDialogTest, SelectedChannelsThatDoNotFitNeedOverwrite) {
    radio->SetChannelUsed(data.RadioBuffer, 23, 1);  // channel 24; 20 to 23 are empty
    // Set by hand, so that finding 0 after the merge shows it was cleared. It has to precede the
    // copy in before, which the refused attempt is compared with.
    ImageOf(data.RadioBuffer)[layout::kEditMark] = 1;
    const Bytes before(data.RadioBuffer, data.RadioBuffer + layout::kBlockSize);
    RunMerge([&](HeadlessDialog& d) {
        ui.click(d, IdcMergeHamOnly);
        EXPECT_EQ(d.text(IdcMergeSelected), "5");
        // Five channels from 20 need 20 to 24, but 24 is taken, so only four places are free.
        d.setText(IdcMergeStart, "20");
        ui.click(d, platform::IDOK);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, kCannotFit);
        EXPECT_EQ(ui.messages[0].icon, platform::Icon::Stop);
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(Bytes(data.RadioBuffer, data.RadioBuffer + layout::kBlockSize) == before);

        ui.click(d, IdcMergeOverwrite);
        ui.click(d, platform::IDOK);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ui.messages.size(), 1u);
    for (int index = 19; index < 24; ++index) {
        EXPECT_EQ(radio->IsChannelUsed(data.RadioBuffer, index), 1) << index;
        EXPECT_EQ(Name(data.RadioBuffer, index), "NAME") << index;
    }
    // Index 20 is channel 21 and holds the second candidate, 146.94 MHz, whose digits open the
    // record. Index 24 is channel 25, the first one past the merge, and must keep its old record.
    EXPECT_EQ(Record(data.RadioBuffer, 20), "14 69 40 00 06 00 08 40");
    EXPECT_EQ(Record(data.RadioBuffer, 24), Record(before.data(), 24));
    EXPECT_EQ(ImageOf(data.RadioBuffer)[layout::kEditMark], 0);
    EXPECT_TRUE(radio->file.modified);
}

TEST_F(MergeDialogTest, TheOfferedStartTakesTheChannelsWithoutOverwrite) {
    int length = 0;
    const int start = radio->FindFreeBlock(data.RadioBuffer, length);  // a channel number
    ASSERT_GE(length, 6);
    RunMerge([&](HeadlessDialog& d) {
        EXPECT_EQ(d.text(IdcMergeStart), std::to_string(start));
        ui.click(d, platform::IDOK);
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(ui.messages.empty());
    // Six channels fill the indexes start - 1 to start + 4: a start of 30 gives 29 to 34, and 35
    // must stay free.
    for (int index = start - 1; index < start + 5; ++index)
        EXPECT_EQ(radio->IsChannelUsed(data.RadioBuffer, index), 1) << index;
    EXPECT_EQ(radio->IsChannelUsed(data.RadioBuffer, start + 5), 0);
}

TEST_F(MergeDialogTest, HelpOpensTheMergeTopic) {
    RunMerge([&](HeadlessDialog& d) {
        ui.click(d, platform::IDHELP);
        EXPECT_FALSE(d.ended());
        ui.click(d, platform::IDCANCEL);
    });
    ASSERT_EQ(ui.helpCalls.size(), 1u);
    EXPECT_EQ(ui.helpCalls[0].file, radio->helpPath);
    EXPECT_EQ(ui.helpCalls[0].request.kind, platform::HelpRequest::Context);
    EXPECT_EQ(ui.helpCalls[0].request.context, HelpMerge);
}

TEST_F(MergeDialogTest, ARefusedFileOpensNoDialog) {
    source = WriteFile("other.rdf", Bytes(200, 'x'));
    RunMerge([&](HeadlessDialog&) { ADD_FAILURE() << "the dialog opened"; });
    EXPECT_TRUE(ui.shownDialogs.empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Not a radio data file:\n" + source);
}

TEST_F(MergeDialogTest, ASourceThatCannotBeReadIsReportedAndChangesNothing) {
    using Call = platform::FaultyFileSystem::Call;
    for (const Call call : {Call::OpenRead, Call::Read}) {
        platform::FaultyFileSystem disk;
        disk.fail(call);
        ui.messages.clear();
        RunMerge([&](HeadlessDialog&) { ADD_FAILURE() << "the dialog opened"; });
        EXPECT_TRUE(ui.shownDialogs.empty());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "Cannot open file:\n" + source);
        EXPECT_TRUE(Unchanged());
    }
}

TEST(MergeMenu, FileOffersMergeWithAMnemonicOfItsOwn) {
    const platform::MenuItem& file = MenuMM.popups.at(0);
    std::set<char> mnemonics;
    bool offered = false;
    for (const platform::MenuItem& item : file.items) {
        offered = offered || (item.text == "&Merge..." && item.id == CmdMerge);
        const std::size_t amp = item.text.find('&');
        if (amp == std::string::npos) continue;
        // The letter after the ampersand, in lower case so that case cannot hide a clash:
        // &Merge... gives m. insert reports false for a letter already in the set, which means two
        // items share a mnemonic.
        const char key = static_cast<char>(std::tolower(item.text.at(amp + 1)));
        EXPECT_TRUE(mnemonics.insert(key).second) << item.text;
    }
    EXPECT_TRUE(offered);
}

}  // namespace
