/*
 * Holds the layouts of two dialogs as constant data: the instructions with a progress bar for a
 * transfer, and the notice that follows a completed send.
 */
#include "platform/dialog.h"
#include "resources/dialogs.h"

namespace {
using K = platform::ControlKind;
constexpr std::uint32_t Centered = platform::Centered;
}  // namespace

// The send and receive lines have ids of their own and the receive line starts hidden, so showing
// one and hiding the other turns the same template to either direction. The progress bar is
// owner-drawn and disabled: it displays, but takes no input.
const platform::DialogTemplate DlgWrite{
    "DlgWrite",
    "Send Data to Radio",
    200,
    120,
    false,
    {
        {-1, K::Label, "Turn the radio off.", 6, 8, 188, 8, Centered},
        {-1, K::Label, "Remove the display unit", 6, 20, 188, 8, Centered},
        {-1, K::Label, "Connect the cable to the main radio unit", 6, 32, 188, 8, Centered},
        {IdcSendText, K::Label, "Click OK to send data to the radio.", 6, 48, 188, 8, Centered},
        {IdcReceiveText, K::Label, "Click OK to receive data from the radio.", 6, 60, 188, 8,
         Centered | platform::Hidden},
        {IdcProgressBar, K::OwnerDraw, "", 20, 76, 160, 12, platform::Disabled | platform::Meter},
        {platform::IDOK, K::DefaultButton, "OK", 26, 98, 44, 14},
        {platform::IDCANCEL, K::PushButton, "Cancel", 78, 98, 44, 14},
        {platform::IDHELP, K::PushButton, "Help", 130, 98, 44, 14},
    }};

// There is no Cancel button here, only OK and Help.
const platform::DialogTemplate DlgWriteDone{
    "DlgWriteDone",
    "Send Data Completed",
    280,
    72,
    false,
    {
        {-1, K::Label, "The download was successful. ", 8, 8, 264, 8},
        {-1, K::Label, "Remove the cable and replace the display unit", 8, 20, 264, 8},
        {-1, K::Label, "Turn the radio on to resume normal operation and activate changes. ", 8, 32,
         264, 8},
        {platform::IDOK, K::DefaultButton, "OK", 86, 50, 50, 14},
        {platform::IDHELP, K::PushButton, "Help", 144, 50, 50, 14},
    }};
