#include "platform/dialog.h"
#include "resources/dialogs.h"

using namespace platform;

namespace {
// Two rows of buttons under the list, five slots of 43 units each.
constexpr int SlotX(int slot) {
    return 6 + 47 * slot;
}
constexpr int kRow1 = 182;
constexpr int kRow2 = 201;
}  // namespace

// The heading is in the dialog's own font: its narrow blanks bring the column names over the
// columns of the fixed-pitch list, which a fixed-pitch heading would run past.
const DialogTemplate DlgListMemory{
    "DlgListMemory",
    "Memory Channels",
    243,
    222,
    false,
    {
        {-1, ControlKind::Label, "#     Frequency   CTCSS      Skip  ", 6, 5, 200, 8},
        {IdcChannelList, ControlKind::ListBox, "", 6, 15, 231, 162, FixedPitch},
        {IdcListOk, ControlKind::PushButton, "OK", SlotX(2), kRow2, 43, 14},
        {IDCANCEL, ControlKind::PushButton, "Cancel", SlotX(3), kRow2, 43, 14},
        {IdcListEdit, ControlKind::DefaultButton, "Edit", SlotX(0), kRow1, 43, 14},
        {IdcMoveUp, ControlKind::PushButton, "Move &Up", SlotX(1), kRow1, 43, 14},
        {IdcMoveDown, ControlKind::PushButton, "Move &Down", SlotX(2), kRow1, 43, 14},
        {IdcClear, ControlKind::PushButton, "Clear", SlotX(0), kRow2, 43, 14},
        {IdcInsertBlank, ControlKind::PushButton, "Insert Blank", SlotX(3), kRow1, 43, 14},
        {IdcDelete, ControlKind::PushButton, "Delete", SlotX(4), kRow1, 43, 14},
        {platform::IDHELP, ControlKind::PushButton, "Help", SlotX(4), kRow2, 43, 14},
    }};
