/*
 * Lays out two lists side by side, a column of ten buttons that define fields, two lines of
 * instructions and the closing buttons. Both lists share the same top and height, so that a row in
 * one can stand beside the same row in the other; the second is disabled and takes no selection.
 */
#include "platform/dialog.h"
#include "resources/dialogs.h"

using namespace platform;

// Button ids are IdcFirstDefinition plus the position, 103 to 112, and IdcDefinitions is 113, so
// an eleventh button would clash with that list. Each sits 17 units below the last, from 18 to
// 171. The ten access keys differ: Comment uses M because CTCSS Enable already has C.
const DialogTemplate DlgImportList{
    "DlgImportList",
    "Import File Data",
    231,
    290,
    false,
    {
        {-1, ControlKind::Label, "Import fields", 6, 6, 90, 8},
        {IdcImportFields, ControlKind::ListBox, "", 6, 16, 96, 190},
        {-1, ControlKind::Label, "Definitions", 106, 6, 60, 8},
        {IdcDefinitions, ControlKind::ListBox, "", 106, 16, 60, 190, Disabled},
        {IdcFirstDefinition + 0, ControlKind::PushButton, "&Rcv Freq", 172, 18, 53, 14},
        {IdcFirstDefinition + 1, ControlKind::PushButton, "&Tx Freq", 172, 35, 53, 14},
        {IdcFirstDefinition + 2, ControlKind::PushButton, "&Offset", 172, 52, 53, 14},
        {IdcFirstDefinition + 3, ControlKind::PushButton, "&CTCSS Enable", 172, 69, 53, 14},
        {IdcFirstDefinition + 4, ControlKind::PushButton, "&Skip", 172, 86, 53, 14},
        {IdcFirstDefinition + 5, ControlKind::PushButton, "Tx &Power", 172, 103, 53, 14},
        {IdcFirstDefinition + 6, ControlKind::PushButton, "&Enc Freq", 172, 120, 53, 14},
        {IdcFirstDefinition + 7, ControlKind::PushButton, "&Dec Freq", 172, 137, 53, 14},
        {IdcFirstDefinition + 8, ControlKind::PushButton, "&Name", 172, 154, 53, 14},
        {IdcFirstDefinition + 9, ControlKind::PushButton, "Co&mment", 172, 171, 53, 14},
        {-1, ControlKind::Label,
         "Select the field to define from the Import Fields list box.  Then select the Button "
         "that defines the field.   ",
         6, 214, 219, 24},
        {-1, ControlKind::Label,
         "To change a field, select that field and choose another button that defines the field.",
         6, 240, 219, 18},
        {IDOK, ControlKind::DefaultButton, "OK", 28, 268, 50, 14},
        {IDCANCEL, ControlKind::PushButton, "Cancel", 90, 268, 50, 14},
        {platform::IDHELP, ControlKind::PushButton, "Help", 152, 268, 50, 14},
    }};
