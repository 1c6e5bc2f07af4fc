#include "platform/dialog.h"
#include "resources/dialogs.h"

using namespace platform;

// Wide enough for the stable names of USB serial devices (/dev/serial/by-id/usb-...).
const DialogTemplate DlgProcSetupPort{
    "DlgProcSetupPort",
    "Setup Port",
    316,
    70,
    false,
    {
        {-1, ControlKind::Label, "Serial Port", 6, 10, 42, 8, RightAligned},
        {IdcPortList, ControlKind::DropDownList, "", 52, 8, 44, 80},
        {-1, ControlKind::Label, "Device", 6, 28, 42, 8, RightAligned},
        {IdcPortDevice, ControlKind::DropDownList, "", 52, 26, 258, 80},
        {IDOK, ControlKind::DefaultButton, "OK", 52, 48, 40, 14},
        {IDCANCEL, ControlKind::PushButton, "Cancel", 100, 48, 40, 14},
    }};
