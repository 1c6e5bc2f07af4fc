/*
 * Checks the translation between the controls of the settings panel and the bytes of the radio
 * image, in both directions. BufferToPanel shows the bytes in the controls; Commit writes the
 * controls back and marks the file as modified when a byte changes. A test either sets a byte and
 * looks at the controls, or works a control and looks at the byte. Values that the panel cannot
 * show have to survive a commit, and so do the neighbouring bits in a shared byte.
 */
#include <cstring>
#include <string>

#include "model/image_map.h"
#include "model/settings_fields.h"
#include "resources/dialogs.h"
#include "shell/main_window_procedures.h"
#include "support/radio_fixture.h"

namespace {

using platform::HeadlessDialog;

class SettingsPanelTest : public RadioTest {
  protected:
    SettingsPanelTest() {
        panel = static_cast<HeadlessDialog*>(ui.createModeless(nullptr, DlgMain, [this](platform::Dialog& d, const platform::Message& m) { return DLGPROCMAIN(*radio, d, m); }, 0));
        // Registered before the reset, because with a null panel pointer both transfers do
        // nothing.
        radio->windows.panel = panel;
        radio->ResetData();
    }

    // The offset counts from the start of the image, not of the block. A reference is returned so
    // that tests can set the byte as well as read it.
    std::uint8_t& Image(int offset) { return ImageOf(data.RadioBuffer)[offset]; }
    std::string Selected(int id) const { return panel->itemText(id, panel->selection(id)); }
    void Commit() { radio->PanelToBuffer(data.RadioBuffer); }

    HeadlessDialog* panel = nullptr;
};

TEST_F(SettingsPanelTest, ANewDataSetShowsTheRadiosDefaults) {
    EXPECT_EQ(Selected(104), "4 (bright)");
    EXPECT_EQ(Selected(119), "SCT-15");
    EXPECT_EQ(Selected(120), "1");
    EXPECT_EQ(Selected(121), "100 ms");
    EXPECT_EQ(Selected(122), "Off");
    EXPECT_EQ(Selected(123), "Off");
    EXPECT_EQ(Selected(125), "M/Call");
    EXPECT_EQ(Selected(126), "V/MHz");
    EXPECT_TRUE(panel->isChecked(101));   // beep on
    EXPECT_FALSE(panel->isChecked(102));  // lock off
    EXPECT_FALSE(panel->isChecked(127));
    EXPECT_FALSE(panel->isEnabled(127));  // DTMF mode is only shown
    // One button from each of the five groups: squelch delay, auto repeater, fan, packet speed and
    // power.
    for (int on : {106, 113, 110, 117, 133}) EXPECT_TRUE(panel->isChecked(on)) << on;
    EXPECT_EQ(panel->text(124), "");

    // Writing back an untouched panel must give the same bytes, or a new data set would count as
    // changed at once.
    Commit();
    EXPECT_FALSE(radio->file.modified);
}

// One user action on one control, and the byte it leaves behind.
struct ControlCase {
    int id;
    int choice;  // list entry, check state (1/0), or ignored for a radio button
    int offset;
    // For settings that share a byte this is 0x00 or 0xff, so that a change to a neighbouring bit
    // shows in either direction.
    int before;
    int after;
};

// Found by GoogleTest through the type's namespace, so it has to stay beside ControlCase; it makes
// a failed case readable.
void PrintTo(const ControlCase& c, std::ostream* os) {
    *os << "control " << c.id << " choice " << c.choice << " byte " << c.offset;
}

class PanelControlTest : public SettingsPanelTest,
                         public ::testing::WithParamInterface<ControlCase> {};

// The kind is taken from the control itself, so the table needs no column for it; what is neither
// a list nor a check box is clicked as a radio button.
void Act(platform::HeadlessHost& ui, HeadlessDialog& panel, const ControlCase& c) {
    switch (panel.control(c.id).kind) {
        case platform::ControlKind::DropDownList:
            ui.select(panel, c.id, c.choice);
            break;
        case platform::ControlKind::CheckBox:
            // Sets the state outright, so the outcome does not depend on whether the box was
            // checked before, as a toggling click would.
            panel.setCheck(c.id, c.choice == 1);
            break;
        default:
            ui.click(panel, c.id);
            break;
    }
}

// The counterpart of Act: tells whether the control stands where that action would have put it.
bool Shows(const HeadlessDialog& panel, const ControlCase& c) {
    switch (panel.control(c.id).kind) {
        case platform::ControlKind::DropDownList:
            return panel.selection(c.id) == c.choice;
        case platform::ControlKind::CheckBox:
            return panel.isChecked(c.id) == (c.choice == 1);
        default:
            return panel.isChecked(c.id);
    }
}

// Traced for {130, 0, 1967, 0xff, 0x7f}: the power bits 6-7 hold 3, the click on Low makes them 1,
// and the six lower bits stay set, which gives 0x7f. The second half starts from 0x7f and expects
// Low to be checked.
TEST_P(PanelControlTest, WritesItsBitsKeepsTheOthersAndReadsThemBack) {
    const ControlCase& c = GetParam();
    Image(c.offset) = static_cast<std::uint8_t>(c.before);
    radio->BufferToPanel(data.RadioBuffer);
    Act(ui, *panel, c);
    // Cleared after the action, so that the flag tested below comes from the commit.
    radio->file.modified = false;

    Commit();
    EXPECT_EQ(Image(c.offset), c.after);
    // Working a control is not a change in itself: {126, 4, 1969, 4, 4} chooses the entry already
    // stored and must leave the flag down.
    EXPECT_EQ(radio->file.modified, c.before != c.after);

    // Takes the controls away from what the action left, so that the last check depends on reading
    // the byte.
    radio->ResetData();
    Image(c.offset) = static_cast<std::uint8_t>(c.after);
    radio->BufferToPanel(data.RadioBuffer);
    EXPECT_TRUE(Shows(*panel, c));
}

INSTANTIATE_TEST_SUITE_P(
    EveryControl, PanelControlTest,
    ::testing::Values(
        // Beep Tone: the bit is set when the beep is off.
        ControlCase{101, 0, 1861, 0x00, 0x01}, ControlCase{101, 1, 1861, 0xff, 0xfe},
        ControlCase{102, 1, 1964, 0x00, 0x40}, ControlCase{102, 0, 1964, 0xff, 0xbf},
        ControlCase{127, 1, 1964, 0x00, 0x08}, ControlCase{127, 0, 1964, 0xff, 0xf7},
        // Squelch delay, bit 5.
        ControlCase{106, 0, 1861, 0xff, 0xdf}, ControlCase{107, 0, 1861, 0x00, 0x20},
        // Transmit power, bits 6-7: Low 1, Medium 2, Med-High 3, High 0.
        ControlCase{130, 0, 1967, 0x00, 0x40}, ControlCase{131, 0, 1967, 0x00, 0x80},
        ControlCase{132, 0, 1967, 0x00, 0xc0}, ControlCase{133, 0, 1967, 0xff, 0x3f},
        ControlCase{130, 0, 1967, 0xff, 0x7f},
        // Auto repeater, bits 6-7: Off 0, R1 2, R2 3.
        ControlCase{113, 0, 1861, 0xff, 0x3f}, ControlCase{114, 0, 1861, 0x00, 0x80},
        ControlCase{115, 0, 1861, 0x00, 0xc0}, ControlCase{114, 0, 1861, 0xff, 0xbf},
        // Cooling fan, bit 1; packet speed, bit 4.
        ControlCase{110, 0, 1861, 0xff, 0xfd}, ControlCase{111, 0, 1861, 0x00, 0x02},
        ControlCase{117, 0, 1861, 0xff, 0xef}, ControlCase{118, 0, 1861, 0x00, 0x10},
        // Lists: the byte is the entry's index.
        ControlCase{104, 0, 1856, 3, 0}, ControlCase{119, 4, 1857, 2, 4},
        ControlCase{120, 8, 1864, 1, 8}, ControlCase{121, 3, 1865, 0, 3},
        ControlCase{122, 3, 1862, 0, 3}, ControlCase{123, 4, 1863, 0, 4},
        ControlCase{125, 7, 1968, 3, 7}, ControlCase{126, 0, 1969, 4, 0},
        ControlCase{126, 4, 1969, 4, 4}));

// With no entry selected the commit must leave the byte alone; writing the selection back would
// destroy a value that the list cannot show.
TEST_F(SettingsPanelTest, AByteBeyondTheListShowsNoEntryAndIsKept) {
    Image(1856) = 7;
    radio->BufferToPanel(data.RadioBuffer);
    EXPECT_EQ(panel->selection(104), platform::kNoSelection);
    Commit();
    EXPECT_EQ(Image(1856), 7);
    EXPECT_FALSE(radio->file.modified);
}

TEST_F(SettingsPanelTest, AnAutoRepeaterValueWithoutAButtonIsKept) {
    // 0x40 >> 6 is 1, between Off (0) and R1 (2). With none of the three buttons checked, the
    // commit keeps bits 6-7 as they are.
    Image(1861) = 0x40;  // value 1 names no setting
    radio->BufferToPanel(data.RadioBuffer);
    for (int id : {113, 114, 115}) EXPECT_FALSE(panel->isChecked(id)) << id;
    Commit();
    EXPECT_EQ(Image(1861), 0x40);
    EXPECT_FALSE(radio->file.modified);
}

TEST_F(SettingsPanelTest, TheCommentIsPaddedWithBlanksToSixteenCharacters) {
    ui.type(*panel, 124, "HOME1");
    Commit();
    // The length is given because the field has no ending zero: HOME1 is followed by 11 blanks,
    // and a comment of 16 characters fills it completely.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&Image(1872)), 16), "HOME1           ");
    EXPECT_TRUE(radio->file.modified);

    ui.type(*panel, 124, "SIXTEEN CHARS OK");
    Commit();
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&Image(1872)), 16), "SIXTEEN CHARS OK");
}

TEST_F(SettingsPanelTest, TheCommentShowsUpToAZeroByteWithoutTrailingBlanks) {
    // Copied with memcpy because the zero lies inside the data. The text ends at that zero, and
    // the two blanks before it are then dropped, which leaves "NET".
    std::memcpy(&Image(1872), "NET  \0XXXXXXXXXX", 16);
    radio->BufferToPanel(data.RadioBuffer);
    EXPECT_EQ(panel->text(124), "NET");
}

TEST_F(SettingsPanelTest, ASecondCommitWithoutChangesLeavesModifiedAlone) {
    ui.click(*panel, 131);
    panel->setCheck(101, false);
    Commit();
    EXPECT_TRUE(radio->file.modified);
    // The first commit has stored both changes, so the second compares the same controls with
    // bytes that already match.
    radio->file.modified = false;
    Commit();
    EXPECT_FALSE(radio->file.modified);
}

TEST_F(SettingsPanelTest, TheTemplateCarriesEveryControlWithItsText) {
    EXPECT_TRUE(DlgMain.child);
    EXPECT_EQ(DlgMain.width, 221);
    EXPECT_EQ(DlgMain.height, 218);
    // Labels share the id -1, so they can be told apart only by their text.
    const auto hasLabel = [](const char* text) {
        for (const auto& c : DlgMain.controls)
            if (c.id == -1 && c.text == text) return true;
        return false;
    };
    for (const PanelCheckBox& box : PanelCheckBoxes())
        EXPECT_EQ(DlgMain.control(box.id)->text, box.text);
    for (const PanelRadioGroup& group : PanelRadioGroups()) {
        EXPECT_EQ(DlgMain.control(group.groupId)->text, group.title);
        for (const PanelButton& button : group.buttons)
            EXPECT_EQ(DlgMain.control(button.id)->text, button.text);
    }
    for (const PanelList& list : PanelLists()) {
        EXPECT_TRUE(hasLabel(list.label)) << list.label;
        // Stops on a difference, since an entry's position in the list is the value stored in the
        // byte.
        ASSERT_EQ(panel->itemCount(list.id), static_cast<int>(list.entries.size()));
    }
    EXPECT_EQ(panel->itemText(120, 8), "OFF");
    EXPECT_EQ(panel->itemText(121, 3), "400 ms");
    // The same as the width of the comment field in the image.
    EXPECT_EQ(panel->control(124).textLimit, 16);
}

TEST_F(SettingsPanelTest, AClosedPanelIsNeitherReadNorWritten) {
    // The dialog itself still exists with the values of the reset; only the radio's pointer to it
    // is gone, and that alone must stop both transfers.
    radio->windows.panel = nullptr;
    Image(1856) = 1;
    radio->BufferToPanel(data.RadioBuffer);
    Commit();
    EXPECT_EQ(Image(1856), 1);
    EXPECT_FALSE(radio->file.modified);
}

}  // namespace
