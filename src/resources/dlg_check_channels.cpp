/*
 * Lays out a heading, a wide list box and a single OK button, with no Cancel since there is
 * nothing to choose.
 */
#include "resources/dlg_check_channels.h"

#include "platform/dialog.h"

namespace {
using K = platform::ControlKind;
}

// The button is centred by hand: (500 - 44) / 2 = 228, so a new width needs a new x.
const platform::DialogTemplate DlgCheckChannels{
    "DlgCheckChannels",
    "Check Channels",
    500,
    220,
    false,
    {
        {IdcCheckHeading, K::Label, "", 6, 6, 488, 16},
        {IdcCheckList, K::ListBox, "", 6, 24, 488, 170},
        {platform::IDOK, K::DefaultButton, "OK", 228, 200, 44, 14},
    }};
