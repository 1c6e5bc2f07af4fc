/*
 * Lays out a heading over a fixed-pitch list, which keeps text padded with blanks in line, and one
 * OK button.
 */
#include "resources/dlg_compare.h"

#include "platform/dialog.h"

namespace {
using K = platform::ControlKind;
}

// A change of width must also move the button, centred at (320 - 44) / 2 = 138.
const platform::DialogTemplate DlgCompare{
    "DlgCompare",
    "Compare",
    320,
    200,
    false,
    {
        {IdcCompareHeading, K::Label, "", 6, 6, 308, 16},
        {IdcCompareList, K::ListBox, "", 6, 24, 308, 150, platform::FixedPitch},
        {platform::IDOK, K::DefaultButton, "OK", 138, 180, 44, 14},
    }};
