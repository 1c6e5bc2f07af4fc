#include "resources/dlg_check_channels.h"

#include "platform/dialog.h"

namespace {
using K = platform::ControlKind;
}

const platform::DialogTemplate DlgCheckChannels{
    "DlgCheckChannels",
    "Check Channels",
    420,
    220,
    false,
    {
        {IdcCheckHeading, K::Label, "", 6, 6, 408, 16},
        {IdcCheckList, K::ListBox, "", 6, 24, 408, 170},
        {platform::IDOK, K::DefaultButton, "OK", 188, 200, 44, 14},
    }};
