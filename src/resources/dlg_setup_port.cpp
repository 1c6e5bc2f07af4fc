#include "platform/dialog.h"
#include "resources/dialogs.h"

using namespace platform;

const DialogTemplate DlgProcSetupPort{
    "DlgProcSetupPort",
    "Setup Port",
    196,
    62,
    false,
    {
        {-1, ControlKind::Label, "Serial Port", 6, 10, 42, 8, RightAligned},
        {IdcPortList, ControlKind::DropDownList, "", 52, 8, 44, 80},
        {IdcPortDevice, ControlKind::Label, "", 102, 10, 90, 8},
        {IDOK, ControlKind::DefaultButton, "OK", 52, 38, 40, 14},
        {IDCANCEL, ControlKind::PushButton, "Cancel", 100, 38, 40, 14},
    }};
