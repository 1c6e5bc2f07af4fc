/*
 * Lays out the editor for one channel as two columns of group boxes over a row of five buttons.
 * Positions inside a box are offsets from its column's origin, so a column moves as a whole. The
 * order of entries matters for the radio buttons: Simplex and FM carry GroupStart, and Minus, Plus
 * and AM belong to the group opened before them, so each set must stay together.
 */
#include "platform/dialog.h"
#include "resources/dialogs.h"

using namespace platform;

namespace {
using K = ControlKind;
// Boxes here are 118 wide and end at 124, six units short of the right column.
constexpr int kLeft = 6;     // frequency, duplex and offset boxes
// Boxes here are 112 wide and end at 242, which leaves the same margin of 6 in the 248-unit width.
constexpr int kRight = 130;  // tone, option and comment boxes
// The lowest boxes end at 150, and the 14-unit buttons end at 172 of 178.
constexpr int kButtonY = 158;
// Buttons are 44 wide with a gap of 4. Slot 4 starts at 198 and ends at 242, level with the right
// column, so a sixth button would not fit. Slots set the order on screen, Previous, Next, OK,
// Cancel, Help, whatever the order of the entries.
constexpr int ButtonX(int slot) {
    return 6 + 48 * slot;
}
}  // namespace

// The caption is replaced with the channel's title when the dialog opens.
const DialogTemplate DlgEditMemory{
    "DlgEditMemory",
    "Edit Memory",
    248,
    178,
    false,
    {
        {-1, K::GroupBox, "Frequency", kLeft, 4, 118, 46},
        {-1, K::Label, "Receive", kLeft + 6, 17, 36, 8, RightAligned},
        {IdcReceive, K::Edit, "", kLeft + 46, 15, 62, 12},
        {-1, K::Label, "Transmit", kLeft + 6, 33, 36, 8, RightAligned},
        {IdcTransmit, K::Edit, "", kLeft + 46, 31, 62, 12},
        {106, K::GroupBox, "Transmit Offset", kLeft, 54, 118, 46},
        {IdcSimplex, K::RadioButton, "None (Simplex)", kLeft + 8, 65, 100, 10, GroupStart},
        {IdcMinus, K::RadioButton, "Minus", kLeft + 8, 76, 100, 10},
        {IdcPlus, K::RadioButton, "Plus", kLeft + 8, 87, 100, 10},
        {-1, K::GroupBox, "CTCSS", kRight, 4, 112, 62},
        {-1, K::Label, "Tone (Hz)", kRight + 8, 15, 46, 8},
        {IdcEncodeTone, K::DropDownList, "", kRight + 8, 24, 46, 100},
        {IdcToneEncode, K::CheckBox, "TX Encode", kRight + 58, 25, 50, 10},
        {IdcToneDecode, K::CheckBox, "RX Decode", kRight + 58, 50, 50, 10},
        {-1, K::Label, "Tone (Hz)", kRight + 8, 40, 46, 8},
        {IdcDecodeTone, K::DropDownList, "", kRight + 8, 49, 46, 100},
        {128, K::GroupBox, "Offset", kLeft, 104, 118, 46},
        {IdcStandardOffset, K::CheckBox, "Standard Offset", kLeft + 8, 116, 100, 10},
        {IdcOffset, K::Edit, "", kLeft + 8, 130, 56, 12},
        {IdcOffsetSpinner, K::UpDown, "", kLeft + 65, 130, 9, 12},
        {-1, K::Label, "MHz", kLeft + 78, 132, 24, 8},
        {-1, K::GroupBox, "Options", kRight, 70, 112, 42},
        {IdcSkip, K::CheckBox, "Skip on scan", kRight + 8, 82, 96, 10},
        {IdcFm, K::RadioButton, "FM", kRight + 8, 96, 36, 10, GroupStart},
        {IdcAm, K::RadioButton, "AM", kRight + 50, 96, 36, 10},
        {IdcCommentGroup, K::GroupBox, " Comment ", kRight, 116, 112, 34},
        {IdcComment, K::Edit, "", kRight + 8, 130, 96, 12},
        {IDOK, K::DefaultButton, "OK", ButtonX(2), kButtonY, 44, 14},
        {IDCANCEL, K::PushButton, "Cancel", ButtonX(3), kButtonY, 44, 14},
        {IdcNext, K::PushButton, "Next", ButtonX(1), kButtonY, 44, 14},
        {platform::IDHELP, K::PushButton, "Help", ButtonX(4), kButtonY, 44, 14},
        {IdcPrevious, K::PushButton, "Previous", ButtonX(0), kButtonY, 44, 14},
    }};
