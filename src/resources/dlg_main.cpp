/*
 * Builds the settings panel from one table: fixed positions for the switches and radio groups on
 * the left, and two small helpers that place each label and drop-down list by row on the right.
 * The controls are numbered individually, and ids do not follow their order on screen. Labels and
 * some boxes share the id -1, so they cannot be told apart by id.
 */
#include "resources/dialogs.h"

namespace {

using platform::ControlKind;
using K = ControlKind;
// Marks the first radio button of each of the five sets. A set runs until the next control with
// this style, so without it two neighbouring sets would act as one and choosing a power level
// could clear the repeater choice.
constexpr std::uint32_t Group = platform::GroupStart;

// Two columns: the switches and button groups on the left, the drop-down lists with their
// labels and the comment on the right.
constexpr int kLeft = 5;
// The left boxes end at 101, four units before the right column.
constexpr int kLeftWidth = 96;
constexpr int kRight = 105;
// The right boxes end at 217, four units short of the panel's width of 221.
constexpr int kRightWidth = 112;
constexpr int kListTop = 16;
// Row 7, the last, starts at 16 + 19 * 7 = 149. A ninth row would start at 168, below the box that
// ends at 167.
constexpr int kListPitch = 19;

// The extra 2 units lower the text to the middle of the list beside it. The label ends at x 167,
// exactly where List begins, so a longer caption has no room to spread.
platform::ControlTemplate ListLabel(int row, const char* text) {
    return {-1, K::Label, text, kRight + 4, kListTop + kListPitch * row + 2, 58, 8};
}
// The id is passed in because it cannot be worked out from the row: the ids run 104, 119 to 123,
// then 125 and 126, with 124 taken by the comment field. The height of 80 far exceeds the row
// pitch, as in Windows templates, where it includes the opened list.
platform::ControlTemplate List(int row, int id) {
    return {id, K::DropDownList, "", kRight + 62, kListTop + kListPitch * row, 48, 80};
}

}  // namespace

// The settings panel that fills the main window's client area.
const platform::DialogTemplate DlgMain{
    "DlgMain",
    "",
    221,
    218,
    true,
    {
        {-1, K::GroupBox, " Options ", kLeft, 4, kLeftWidth, 44},
        {101, K::CheckBox, "Beep Tone", kLeft + 6, 15, 70, 10},
        {102, K::CheckBox, "Lock", kLeft + 6, 26, 70, 10},
        {127, K::CheckBox, "DTMF Mode", kLeft + 6, 37, 70, 10, platform::Disabled},

        {108, K::GroupBox, " Transmit Power ", kLeft, 52, kLeftWidth, 36},
        {130, K::RadioButton, "Low", kLeft + 6, 63, 42, 10, Group},
        {131, K::RadioButton, "Medium", kLeft + 53, 63, 41, 10},
        {132, K::RadioButton, "Med-High", kLeft + 6, 75, 46, 10},
        {133, K::RadioButton, "High", kLeft + 53, 75, 41, 10},

        {112, K::GroupBox, " Auto Repeater ", kLeft, 92, kLeftWidth, 26},
        {113, K::RadioButton, "Off", kLeft + 6, 103, 26, 10, Group},
        {114, K::RadioButton, "R1", kLeft + 34, 103, 28, 10},
        {115, K::RadioButton, "R2", kLeft + 64, 103, 28, 10},

        {105, K::GroupBox, "Squelch Delay", kLeft, 122, kLeftWidth, 26},
        {106, K::RadioButton, "Long", kLeft + 6, 133, 32, 10, Group},
        {107, K::RadioButton, "Short", kLeft + 50, 133, 40, 10},

        {109, K::GroupBox, "Cooling Fan", kLeft, 152, kLeftWidth, 26},
        {110, K::RadioButton, "Auto", kLeft + 6, 163, 32, 10, Group},
        {111, K::RadioButton, "Continuous", kLeft + 38, 163, 56, 10},

        {116, K::GroupBox, "Packet Speed", kLeft, 182, kLeftWidth, 26},
        {117, K::RadioButton, "1200", kLeft + 6, 193, 32, 10, Group},
        {118, K::RadioButton, "9600", kLeft + 50, 193, 40, 10},

        {-1, K::GroupBox, " Set Mode ", kRight, 4, kRightWidth, 163},
        ListLabel(0, "Dimmer"),
        List(0, 104),
        ListLabel(1, "Scan Resume"),
        List(1, 119),
        ListLabel(2, "Mic Address"),
        List(2, 120),
        ListLabel(3, "DTMF Speed"),
        List(3, 121),
        ListLabel(4, "Auto Power Off"),
        List(4, 122),
        ListLabel(5, "Time Out Timer"),
        List(5, 123),
        ListLabel(6, "F1 Key"),
        List(6, 125),
        ListLabel(7, "F2 Key"),
        List(7, 126),

        {-1, K::GroupBox, " Comment ", kRight, 171, kRightWidth, 37},
        {124, K::Edit, "", kRight + 4, 185, kRightWidth - 8, 12},
    }};
