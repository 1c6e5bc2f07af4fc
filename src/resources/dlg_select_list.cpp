#include "platform/dialog.h"
#include "resources/dialogs.h"

using namespace platform;

const DialogTemplate DlgSelectList{
    "DlgSelectList",
    "Select Frequency",
    300,
    167,
    false,
    {
        {-1, ControlKind::Label, "RX Freq     Tone       Name           Location", 8, 4, 216, 8},
        {IdcImportLines,
         ControlKind::ListBox,
         "",
         6,
         14,
         220,
         126,
         MultiSelect,
         {30, 40, 72, 112, 135, 150}},
        {-1, ControlKind::Label, "In list:", 232, 16, 34, 8},
        {IdcInListCount, ControlKind::Label, "", 268, 16, 28, 8},
        {-1, ControlKind::Label, "Selected:", 232, 28, 34, 8},
        {IdcSelectedCount, ControlKind::Label, "", 268, 28, 28, 8},
        {-1, ControlKind::Label, "Available:", 232, 40, 34, 8},
        {IdcAvailableCount, ControlKind::Label, "", 268, 40, 28, 8},
        {-1, ControlKind::Label, "Starting Memory", 232, 56, 62, 8},
        {IdcStartingMemory, ControlKind::Edit, "", 232, 66, 32, 12},
        {IdcSelectAll, ControlKind::PushButton, "Select &All", 232, 88, 62, 14},
        {IdcUnselectAll, ControlKind::PushButton, "&Unselect All", 232, 106, 62, 14},
        {IdcImportToBox, ControlKind::GroupBox, "Import To", 232, 122, 62, 22, Hidden},
        {IdcGroup1, ControlKind::RadioButton, "Group 1", 236, 131, 28, 10, Hidden | GroupStart},
        {IdcGroup2, ControlKind::RadioButton, "Group 2", 264, 131, 28, 10, Hidden},
        {IdcOverwrite, ControlKind::CheckBox, "Overwrite existing memories", 6, 150, 112, 10},
        {IDOK, ControlKind::DefaultButton, "OK", 122, 148, 50, 14},
        {IDCANCEL, ControlKind::PushButton, "Cancel", 178, 148, 50, 14},
        {platform::IDHELP, ControlKind::PushButton, "Help", 234, 148, 60, 14},
    }};
