/*
 * Describes, as constant data, a dialog for picking lines from a list and giving a starting
 * memory. Nothing runs here: the count labels, the list and the edit box are empty in the template
 * and are reached by their ids. The Import To box and its two radio buttons are marked hidden, so
 * the plain layout does without them.
 */
#include "platform/dialog.h"
#include "resources/dialogs.h"

using namespace platform;

// The list spans x 6 to 286, which leaves the column from 292 for counts and buttons. Group 1 (296
// to 324) and Group 2 (324 to 352) must stay inside the Import To box, 292 to 354.
const DialogTemplate DlgSelectList{
    "DlgSelectList",
    "Select Frequency",
    360,
    167,
    false,
    {
        {-1, ControlKind::Label, "Ch     RX Freq     Tone       Name           Location", 8, 4, 276,
         8},
        {IdcImportLines,
         ControlKind::ListBox,
         "",
         6,
         14,
         280,
         126,
         MultiSelect | LinesOnDemand,
         {18, 48, 58, 90, 130, 153, 168}},
        {-1, ControlKind::Label, "In list:", 292, 16, 34, 8},
        {IdcInListCount, ControlKind::Label, "", 328, 16, 28, 8},
        {-1, ControlKind::Label, "Selected:", 292, 28, 34, 8},
        {IdcSelectedCount, ControlKind::Label, "", 328, 28, 28, 8},
        {-1, ControlKind::Label, "Available:", 292, 40, 34, 8},
        {IdcAvailableCount, ControlKind::Label, "", 328, 40, 28, 8},
        {-1, ControlKind::Label, "Starting Memory", 292, 56, 62, 8},
        {IdcStartingMemory, ControlKind::Edit, "", 292, 66, 32, 12},
        {IdcSelectAll, ControlKind::PushButton, "Select &All", 292, 88, 62, 14},
        {IdcUnselectAll, ControlKind::PushButton, "&Unselect All", 292, 106, 62, 14},
        {IdcImportToBox, ControlKind::GroupBox, "Import To", 292, 122, 62, 22, Hidden},
        {IdcGroup1, ControlKind::RadioButton, "Group 1", 296, 131, 28, 10, Hidden | GroupStart},
        {IdcGroup2, ControlKind::RadioButton, "Group 2", 324, 131, 28, 10, Hidden},
        {IdcOverwrite, ControlKind::CheckBox, "Overwrite existing memories", 6, 150, 112, 10},
        {IDOK, ControlKind::DefaultButton, "OK", 182, 148, 50, 14},
        {IDCANCEL, ControlKind::PushButton, "Cancel", 238, 148, 50, 14},
        {platform::IDHELP, ControlKind::PushButton, "Help", 294, 148, 60, 14},
    }};
