/*
 * Plays the Auto Dial dialog on the headless platform and checks what it leaves in the radio's
 * data and what it shows when opened again. A test hands a script to RunDialog, which registers it
 * before it runs the edit command, so the typing and clicking happen while the dialog is open and
 * the bytes are compared afterwards. Entries pass through a working copy, TransferBuffer, before
 * they reach RadioBuffer, and some tests look at both to tell a refused entry from a stored one.
 * The last tests call the number and text functions without a dialog.
 */
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "autodial/auto_dial_dialog.h"
#include "model/dial_text.h"
#include "model/image_map.h"
#include "resources/help_contexts.h"
#include "resources/menu.h"
#include "shell/menu_commands.h"
#include "support/radio_fixture.h"

namespace {

using platform::HeadlessDialog;

class AutoDialTest : public RadioTest {
  protected:
    // GoogleTest builds a new fixture for each test, so each one starts from a freshly reset data
    // set.
    AutoDialTest() { radio->ResetData(); }

    // Runs the Auto Dial command with a script playing the dialog.
    void RunDialog(const std::function<void(HeadlessDialog&)>& play) {
        // The script must be registered first, because EditAutoDial shows the dialog and the
        // script plays during that call.
        ui.whenShown("DlgAutoDial", play);
        radio->EditAutoDial(autoDial);
    }
    // Types the entry into memory m's field and clicks OK.
    void Enter(int m, const std::string& entry) {
        RunDialog([&](HeadlessDialog& d) {
            ui.type(d, kFirstNumberField + m, entry);
            ui.click(d, platform::IDOK);
        });
    }
    // Opens the dialog anew, so the text comes from the stored data and not from what an earlier
    // script typed.
    std::string Shown(int m) {
        std::string text;
        RunDialog([&](HeadlessDialog& d) { text = d.text(kFirstNumberField + m); });
        return text;
    }
    // Each memory has 8 bytes of digits, two digits to a byte. Fourteen memories take 112 bytes
    // from 3828, so the count bytes read below start at 3940. The offsets are written out here, so
    // a changed layout constant makes the tests fail instead of moving along with them.
    std::string Digits(const std::uint8_t* buffer, int m) { return Hex(buffer + 3828 + 8 * m, 8); }
    int Count(const std::uint8_t* buffer, int m) { return buffer[3940 + m]; }
};

struct EntryCase {
    const char* entry;
    // Counts digits, not bytes: an odd count leaves a zero half byte that only the count tells
    // from a dialled 0.
    int count;
    const char* bytes;
    const char* shown;
};

// GoogleTest finds this by its name and argument type, and names a failing case by its entry
// instead of dumping the struct's bytes.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << '"' << c.entry << '"';
}

class AutoDialEntryTest : public AutoDialTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(AutoDialEntryTest, IsStoredTwoDigitsToAByteAndShownGrouped) {
    const EntryCase& c = GetParam();
    // Memory 4 is written and then read back through a second showing, so both packing and
    // regrouping are covered.
    Enter(4, c.entry);
    EXPECT_EQ(Count(data.RadioBuffer, 4), c.count);
    EXPECT_EQ(Digits(data.RadioBuffer, 4), c.bytes);
    EXPECT_TRUE(radio->file.modified);
    EXPECT_EQ(Shown(4), c.shown);
}

// Separators are dropped before packing: 555-1234 becomes 5551234, stored as 55 51 23 40 with
// count 7. A star is stored as E and a hash as F. The entry of 16 digits fills all eight bytes.
// Grouping on display follows the number of digits, not the way they were typed, so the 16 and 8
// digit numbers come back without hyphens.
INSTANTIATE_TEST_SUITE_P(
    Entries, AutoDialEntryTest,
    ::testing::Values(EntryCase{"555-1234", 7, "55 51 23 40 00 00 00 00", "555-1234"},
                      EntryCase{"*1#", 3, "e1 f0 00 00 00 00 00 00", "*1#"},
                      EntryCase{"1 800 555 1234", 11, "18 00 55 51 23 40 00 00", "1-800-555-1234"},
                      EntryCase{"2055551234", 10, "20 55 55 12 34 00 00 00", "205-555-1234"},
                      EntryCase{"1234-5678-9ABC-D*#0", 16, "12 34 56 78 9a bc de f0",
                                "123456789ABCD*#0"},
                      EntryCase{"12345678", 8, "12 34 56 78 00 00 00 00", "12345678"}));

TEST_F(AutoDialTest, TheCheckBoxShowsStarAndHashOrTheirDigits) {
    Enter(0, "*1#");
    // Changes the display only: the stored half bytes stay E, 1 and F, and the next showing writes
    // them as letters.
    autoDial.UseStarHash = false;
    EXPECT_EQ(Shown(0), "E1F");
}

TEST_F(AutoDialTest, TickingTheBoxConvertsEveryFieldAtOnce) {
    Enter(0, "*1#");
    std::string unticked, ticked;
    RunDialog([&](HeadlessDialog& d) {
        // Field 310 is memory 9. Its text has not been stored yet, so the click has to convert
        // what stands in the fields and not reload them from the data.
        ui.type(d, 310, "#9*");
        ui.click(d, kUseStarHashBox);
        unticked = d.text(301) + " " + d.text(310);
        EXPECT_FALSE(autoDial.UseStarHash);
        ui.click(d, kUseStarHashBox);
        ticked = d.text(301) + " " + d.text(310);
        // A third click leaves the box unticked, so OK reads the fields in their letter form, E1F
        // and F9E, and must still store the bytes that the symbols give.
        ui.click(d, kUseStarHashBox);
        ui.click(d, platform::IDOK);
    });
    EXPECT_EQ(unticked, "E1F F9E");
    EXPECT_EQ(ticked, "*1# #9*");
    EXPECT_EQ(Digits(data.RadioBuffer, 0), "e1 f0 00 00 00 00 00 00");  // the same either way
    EXPECT_EQ(Digits(data.RadioBuffer, 9), "f9 e0 00 00 00 00 00 00");
    EXPECT_FALSE(autoDial.UseStarHash);  // kept for the rest of the run
}

// The program's run keeps the box's state: the menu command opens the dialog as it was left.
TEST_F(AutoDialTest, TheMenuCommandOpensTheDialogWithTheBoxAsItWasLeft) {
    platform::MainWindow* window = OpenMainWindow();
    Enter(0, "*1#");
    std::vector<std::string> shown;
    const auto play = [&](HeadlessDialog& d) {
        shown.push_back(d.text(301) + (d.isChecked(kUseStarHashBox) ? " ticked" : ""));
        // Only the first showing changes the box, so the second one records the state it was left
        // in.
        if (shown.size() == 1) ui.click(d, kUseStarHashBox);
        ui.click(d, platform::IDOK);
    };
    // Registered twice, once for each of the two commands below.
    ui.whenShown("DlgAutoDial", play);
    ui.whenShown("DlgAutoDial", play);
    DispatchCommand(*radio, program, *window, CmdAutoDial);
    DispatchCommand(*radio, program, *window, CmdAutoDial);
    EXPECT_EQ(shown, (std::vector<std::string>{"*1# ticked", "E1F"}));
}

struct RejectCase {
    const char* entry;
    const char* message;
};

void PrintTo(const RejectCase& c, std::ostream* os) {
    *os << '"' << c.entry << '"';
}

class AutoDialRejectTest : public AutoDialTest, public ::testing::WithParamInterface<RejectCase> {};

// Field 301 is good, 303 is bad and 305 is bad too. The fields are taken in order and the first
// bad one stops OK: there is one message, the focus goes to 303 and the dialog stays open.
TEST_P(AutoDialRejectTest, KeepsTheDialogOpenOnTheBadField) {
    bool open = false;
    int focused = 0;
    RunDialog([&](HeadlessDialog& d) {
        ui.type(d, 301, "555-1234");
        ui.type(d, 303, GetParam().entry);
        ui.type(d, 305, "x");  // a later bad field is not reported
        ui.click(d, platform::IDOK);
        open = !d.ended();
        focused = d.focusedControl();
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(focused, 303);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, GetParam().message);
    EXPECT_EQ(ui.messages[0].caption, "Input Error");
    EXPECT_EQ(ui.messages[0].icon, platform::Icon::Stop);
    // The fields before the bad one were stored in the working copy only.
    EXPECT_EQ(Count(data.TransferBuffer, 0), 7);
    EXPECT_EQ(Count(data.RadioBuffer, 0), 0);
    EXPECT_FALSE(radio->file.modified);
}

// The first entry has 17 digits, one over the limit. The second shows that a lower case letter is
// refused, and the third that a full stop, unlike a hyphen or a space, is no separator.
INSTANTIATE_TEST_SUITE_P(
    BadEntries, AutoDialRejectTest,
    ::testing::Values(RejectCase{"12345678901234567",
                                 "Too many digits in phone number\nPlease limit to 16 digits"},
                      RejectCase{"12a", "Invalid digit in number\nPlease use 0-9, A-F, # or *"},
                      RejectCase{"555.1234",
                                 "Invalid digit in number\nPlease use 0-9, A-F, # or *"}));

TEST_F(AutoDialTest, ClearingAFieldEmptiesOnlyThatMemory) {
    RunDialog([&](HeadlessDialog& d) {
        ui.type(d, 301, "555-1234");
        ui.type(d, 302, "1 800 555 1234");
        ui.click(d, platform::IDOK);
    });
    Enter(0, "");
    EXPECT_EQ(Count(data.RadioBuffer, 0), 0);
    // The digits are zeroed along with the count, so nothing of the old number stays in the data.
    // Memory 1 begins in the very next byte and must keep its number.
    EXPECT_EQ(Digits(data.RadioBuffer, 0), "00 00 00 00 00 00 00 00");
    EXPECT_EQ(Count(data.RadioBuffer, 1), 11);
    EXPECT_EQ(Digits(data.RadioBuffer, 1), "18 00 55 51 23 40 00 00");
}

TEST_F(AutoDialTest, CancelAndAnUnchangedOkLeaveTheDataAlone) {
    Enter(2, "555-1234");
    // Storing the first number set the flag; it is cleared here so that the check at the end
    // speaks only of the three showings that follow.
    radio->file.modified = false;
    std::uint8_t before[layout::kBlockSize];
    std::memcpy(before, data.RadioBuffer, sizeof before);

    RunDialog([&](HeadlessDialog& d) {
        ui.type(d, 303, "999");
        ui.click(d, platform::IDCANCEL);
    });
    RunDialog([&](HeadlessDialog& d) { ui.click(d, platform::IDOK); });
    RunDialog([&](HeadlessDialog& d) {
        // Both spellings reduce to 5551234, so the stored bytes match and OK has nothing to mark
        // as modified.
        ui.type(d, 303, "555 1234");  // the same digits, written differently
        ui.click(d, platform::IDOK);
    });
    EXPECT_EQ(std::memcmp(before, data.RadioBuffer, sizeof before), 0);
    EXPECT_FALSE(radio->file.modified);
}

TEST_F(AutoDialTest, EveryMemoryCanBeSelectedAndReadsBack) {
    RunDialog([&](HeadlessDialog& d) {
        for (int m = 0; m < kDialMemories; ++m) EXPECT_FALSE(d.isChecked(kFirstSelectButton + m));
        ui.click(d, platform::IDOK);
    });
    EXPECT_FALSE(radio->file.modified);  // the new data set selects none and keeps it so

    // The selection is stored counting from one, so button m gives m + 1. The fixture is kept
    // across the loop, so each round also shows that the button chosen in the round before goes
    // off.
    for (int m = 0; m < kDialMemories; ++m) {
        RunDialog([&](HeadlessDialog& d) {
            ui.click(d, kFirstSelectButton + m);
            ui.click(d, platform::IDOK);
        });
        EXPECT_EQ(radio->GetDialSelection(data.RadioBuffer), m + 1);
        RunDialog([&](HeadlessDialog& d) {
            for (int b = 0; b < kDialMemories; ++b)
                EXPECT_EQ(d.isChecked(kFirstSelectButton + b), b == m) << m << " " << b;
        });
    }
}

TEST_F(AutoDialTest, ASelectionByteNamingNoMemoryTurnsOnNoButton) {
    // The valid values are 1 to 14: 0 lies below them, 15 is the first above and 255 is the
    // largest a byte holds.
    for (int value : {0, 15, 255}) {
        ImageOf(data.RadioBuffer)[layout::kAutoDialSelection] = static_cast<std::uint8_t>(value);
        RunDialog([&](HeadlessDialog& d) {
            for (int m = 0; m < kDialMemories; ++m)
                EXPECT_FALSE(d.isChecked(kFirstSelectButton + m)) << value;
            ui.click(d, platform::IDOK);
        });
        // OK with no button on must leave the byte as it was and not turn it into another value.
        EXPECT_EQ(radio->GetDialSelection(data.RadioBuffer), value);
    }
}

TEST_F(AutoDialTest, HelpOpensTheAutoDialTopic) {
    RunDialog([&](HeadlessDialog& d) { ui.click(d, platform::IDHELP); });
    ASSERT_EQ(ui.helpCalls.size(), 1u);
    EXPECT_EQ(ui.helpCalls[0].file, radio->helpPath);
    EXPECT_EQ(ui.helpCalls[0].request.kind, platform::HelpRequest::Context);
    EXPECT_EQ(ui.helpCalls[0].request.context, HelpAutoDial);
}

TEST_F(AutoDialTest, TheDialogHasTwoColumnsOfSeven) {
    RunDialog([&](HeadlessDialog& d) {
        const auto& t = d.resource();
        EXPECT_EQ(t.caption, "Auto Dial Memories");
        for (int m = 0; m < kDialMemories; ++m) {
            const auto* field = t.control(kFirstNumberField + m);
            // The field in the same row of the first column: m = 9 is compared with m = 2, which
            // must have the same y.
            const auto* first = t.control(kFirstNumberField + m % 7);
            EXPECT_EQ(field->y, first->y) << m;
            EXPECT_EQ(field->x > t.control(301)->x, m >= 7) << m;
            EXPECT_EQ(d.control(kFirstNumberField + m).textLimit, 21);
        }
        EXPECT_EQ(t.control(kUseStarHashBox)->text, "Use * for E and # for F");
    });
}

// A count of 200 would read far beyond the eight bytes of memory 3, so reading has to stop at 16
// digits. Writing has the same limit: of twenty nines 16 are kept, and memory 6, which begins
// right after memory 5, stays zero.
TEST_F(AutoDialTest, DamagedCountsAndLongTextsStayInsideTheirMemory) {
    ImageOf(data.TransferBuffer)[layout::kAutoDialCounts + 3] = 200;
    std::memset(ImageOf(data.TransferBuffer) + layout::kAutoDialDigits + 8 * 3, 0x11, 8);
    std::string text;
    EXPECT_EQ(radio->GetDialNumber(data.TransferBuffer, 3, text), 1);
    EXPECT_EQ(text, std::string(16, '1'));

    radio->SetDialNumber(data.TransferBuffer, 5, std::string(20, '9'));
    EXPECT_EQ(Count(data.TransferBuffer, 5), 16);
    EXPECT_EQ(Digits(data.TransferBuffer, 6), "00 00 00 00 00 00 00 00");

    // Memory 14 is one past the last. The text still holds the sixteen ones of the earlier call,
    // so this also checks that it is emptied.
    EXPECT_EQ(radio->GetDialNumber(data.TransferBuffer, 14, text), 0);
    EXPECT_EQ(text, "");
}

// Only lengths of 7, 10 and 11 are grouped; six digits and an empty text come back unchanged.
TEST(DialText, GroupsSevenTenAndElevenDigits) {
    EXPECT_EQ(FormatDialNumber("5551234"), "555-1234");
    EXPECT_EQ(FormatDialNumber("2055551234"), "205-555-1234");
    EXPECT_EQ(FormatDialNumber("18005551234"), "1-800-555-1234");
    EXPECT_EQ(FormatDialNumber("123456"), "123456");
    EXPECT_EQ(FormatDialNumber(""), "");
    EXPECT_EQ(StripDialSeparators(" 1-2 3--"), "123");
    EXPECT_EQ(SymbolsToDigits("*1#"), "E1F");
    EXPECT_EQ(DigitsToSymbols("E1F"), "*1#");
}

}  // namespace
